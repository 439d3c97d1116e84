// Reading helpers shared by the data-structure services: existence, tags and
// lengths of objects, repertory look-ups, element-catalogue attributes,
// concept types, tables and result parameters, read from the object layouts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "jeveux/jeveux.h"
#include "vb/text.h"

namespace dsread {

// A fixed text that takes literals, strings and other widths by assignment
// (cut or blank-padded), for the answers the handlers build.
template <std::size_t N>
struct Txt : FixedText<N> {
    using FixedText<N>::FixedText;
    Txt& operator=(std::string_view s) { fassign(*this, s); return *this; }
    Txt& operator=(const char* s) { fassign(*this, s); return *this; }
    Txt& operator=(const std::string& s) { fassign(*this, s); return *this; }
    template <std::size_t M>
    Txt& operator=(const FixedText<M>& t) { fassign(*this, t.view()); return *this; }
};
using Answer = Txt<32>;

// Name cut or blank-padded to n characters, followed by suffix.
std::string nm(std::string_view name, std::size_t n, std::string_view suffix = {});
bool exists(std::string_view obj);

// Optional arguments of answer.
struct AnswerArgs {
    // Member suffix of the object that must exist: when it does not, the
    // question is not asked and the answer is "unknown" (error code 1, text
    // blank).
    std::string_view needs;
    // Leave the integer answer as the caller set it instead of 0.
    bool keep_repi = false;
};

// Common frame of the question handlers: opens a store mark, sets the
// integer answer to 0 and the error code to 0, cuts or pads the object name
// to Len characters, lets ask(name, question without trailing blanks, rep)
// answer, then copies rep to repk and closes the mark. No guard around the
// mark: an error raised inside ask leaves it to the message service.
template <std::size_t Len, typename Ask>
void answer(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier, Ask&& ask,
            const AnswerArgs& a = {}) {
    jemarq();
    if (!a.keep_repi) repi = 0;
    ier = 0;
    Answer rep;
    const std::string n = nm(nomobz, Len);
    if (!a.needs.empty() && !exists(n + std::string(a.needs)))
        ier = 1;
    else
        ask(n, trim_right(questi), rep);
    fassign(repk, rep);
    jedema();
}

K24 docu(std::string_view obj);
Int ilira(std::string_view obj, std::string_view attr);
K8 genre(std::string_view obj);
// Number of name in repertory rep (0 when absent), and name of number.
Int numero(std::string_view rep, std::string_view name);
K32 nom(std::string_view rep, Int num);
// Values of a text object (or member) as fixed texts, and of an integer one.
template <std::size_t N>
std::vector<FixedText<N>> texts(std::string_view obj) {
    JvSpan<FixedText<N>> v;
    jeveuo(obj, "L", v);
    return {v.begin(), v.end()};
}
std::vector<Int> ints(std::string_view obj);
K24 text_item(std::string_view obj, Int i);
Int int_item(std::string_view obj, Int i);

// A decimal number written in a field (blanks around it); false when the
// field holds anything else.
bool read_int(std::string_view field, Int& v);

// Element catalogue.
Int nb_cell_types();
K16 element_type_name(Int te);
// Attribute of an element type: true and its value when found, false and
// "NON_DEFINI" when not.
bool te_attr(std::string_view te, std::string_view attr, K16& value);
bool te_has(std::string_view attr, std::string_view value, std::string_view te);
// Dimension code of the union of two codes.
Int dim_union(Int c1, Int c2);
bool linear_cell(std::string_view cell);

// Concept type (first item of name._TCO), blanks without one.
K24 concept_type(std::string_view name);
bool parallel_mesh(std::string_view mesh);

// Real value of a parameter in the only line of the table of a kind
// attached to a data structure.
double table_real(std::string_view sd, std::string_view kind, std::string_view para);

// Result container: type name of a type code (false when unknown).
bool result_type(std::string_view code, K16& type);
// Values of a parameter at the stored ranks, as texts (blank when absent).
std::vector<std::string> result_parameter(std::string_view result, std::string_view para);
// Parameter names of a function (from its .PROL); at most maxn.
std::vector<K8> function_parameters(std::string_view fonc, Int maxn);
// Whether the coded components dg hold component icmp.
bool has_component(const Int* dg, Int icmp);
// Whether an object exists and has values in memory or on disk.
bool has_values(std::string_view obj);

}  // namespace dsread
