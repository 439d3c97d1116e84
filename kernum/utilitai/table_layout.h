// Layout helpers shared by the table writers: names of the objects of a
// table, classification of type codes and the missing-value markers.
#pragma once
#include <algorithm>
#include <string_view>

#include "machine_constants.h"
#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

namespace table_layout {

enum class Kind { I, R, C, K8, K16, K24, K32, K80, None };

inline Kind kind_of(std::string_view code) {
    const char c0 = code.size() > 0 ? code[0] : ' ';
    const char c1 = code.size() > 1 ? code[1] : ' ';
    const char c2 = code.size() > 2 ? code[2] : ' ';
    if (c0 == 'I') return Kind::I;
    if (c0 == 'R') return Kind::R;
    if (c0 == 'C') return Kind::C;
    if (c0 == 'K' && c1 == '8') return c2 == '0' ? Kind::K80 : Kind::K8;
    if (c0 == 'K' && c1 == '3' && c2 == '2') return Kind::K32;
    if (c0 == 'K' && c1 == '2' && c2 == '4') return Kind::K24;
    if (c0 == 'K' && c1 == '1' && c2 == '6') return Kind::K16;
    return Kind::None;
}
inline bool is_text(Kind k) { return k == Kind::K8 || k == Kind::K16 || k == Kind::K24 || k == Kind::K32 || k == Kind::K80; }
inline Int text_width(Kind k) {
    switch (k) {
        case Kind::K8: return 8;
        case Kind::K16: return 16;
        case Kind::K24: return 24;
        case Kind::K32: return 32;
        case Kind::K80: return 80;
        default: return 0;
    }
}
// Store type of the value vector.
inline std::string_view store_type(Kind k) {
    switch (k) {
        case Kind::I: return "I";
        case Kind::R: return "R";
        case Kind::C: return "C";
        case Kind::K8: return "K8";
        case Kind::K16: return "K16";
        case Kind::K24: return "K24";
        case Kind::K32: return "K32";
        case Kind::K80: return "K80";
        default: return "";
    }
}
// Family index of a type: 0 integers, 1 reals, 2 complexes, 3 texts, -1 none.
inline int family(Kind k) {
    if (k == Kind::I) return 0;
    if (k == Kind::R) return 1;
    if (k == Kind::C) return 2;
    if (is_text(k)) return 3;
    return -1;
}

inline K19 table_name(std::string_view nomta) { return K19(nomta.substr(0, std::min<std::size_t>(nomta.size(), 19))); }
inline K24 object(const K19& t, std::string_view suffix) {
    K24 r;
    fassign(r.sub_out(1, 19), t.view());
    fassign(r.sub_out(20, 24), suffix);
    return r;
}
// Value vector (N.nnnn) and presence vector (N17LG.nnnn) of column k.
K24 value_vector(const K19& t, Int k);
K24 presence_vector(const K19& t, Int k);

inline bool missing_int(Int v) { return v == ismaem(); }
inline bool missing_real(double v) { return v == r8vide(); }
inline bool missing_complex(Complex v) { return v.real() == r8vide() && v.imag() == r8vide(); }
inline bool missing_text(std::string_view v) { return v.size() >= 7 && v.substr(0, 7) == "???????"; }

// Stores value number cnt of the family of kind k (texts cut or padded to
// the column width) into item line of the value vector at address a.
void store_cell(Kind k, Int a, Int line, Int cnt, JvSpan<const Int> vi, JvSpan<const double> vr,
                JvSpan<const Complex> vc, TextTable vk);

// Checks common to the writers: the table exists (UTILITAI4_64) and its
// characters 18 and 19 are blank (UTILITAI4_68).
void check_table(const K19& t);
// Position (1-based) of the first column named name among the n columns of
// .TBLP (all 24 characters compared); 0 when absent.
Int find_column(const K24* tblp, Int n, std::string_view name);

}  // namespace table_layout
