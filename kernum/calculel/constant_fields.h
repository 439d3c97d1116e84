// Constant fields by zone (CARTE): the values of one quantity zone by zone
// (whole mesh, a group of cells, a list of cells, late cells of a LIGREL).
// Objects under the field's 19 characters: .NOMA (mesh), .DESC (quantity,
// room for zones, zones written, code and entity of each zone, coded
// components of each zone), .VALE (the values of each zone, compacted in the
// quantity's order), .NOLI (LIGREL of a zone on late cells), .LIMA (cell
// lists), the edit buffers .NCMP/.VALV, and the expanded pointers .PTMA/.PTMS.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Creates an empty field on base "G" or "V" with room for one zone, for the
// quantity on the mesh; an unknown quantity stops with CALCULEL_3.
void alcart(std::string_view base, std::string_view carte, std::string_view mesh, std::string_view quantity);
// Raises the room for zones to ngdmxn (larger than the current room),
// keeping every zone written. .LIMA is left to the zone writer.
void agcart(Int ngdmxn, std::string_view carte);

// Optional arguments of the zone writer. The fast mode (rapide "OUI") takes
// the addresses the caller holds; jdesc, jnoli, jvale, jlima0, jlimac and
// lontav are updated when the objects grow. In that mode the members of
// .LIMA are made through LONCUM alone: the caller sets NUTIOC at the end.
struct NocartOpt {
    std::optional<std::string_view> groupma;  // code 2
    std::optional<std::string_view> mode;     // code 3: "NUM" or "NOM"
    std::optional<Int> nma;                   // codes 3 and -3
    std::optional<TextTable> limano;          // cell names (code 3, "NOM")
    std::optional<JvSpan<const Int>> limanu;  // cell numbers (code 3 "NUM"; code -3: negative)
    std::optional<std::string_view> ligrel;   // codes -1 and -3
    std::optional<std::string_view> rapide;
    Int* jdesc = nullptr;
    Int* jnoma = nullptr;
    Int* jncmp = nullptr;
    Int* jnoli = nullptr;
    Int* jvale = nullptr;
    Int* jvalv = nullptr;
    Int* jnocmp = nullptr;
    std::optional<Int> ncmpmx;
    std::optional<Int> nec;
    std::optional<std::string_view> ctype;
    Int* jlima0 = nullptr;
    Int* jlimac = nullptr;
    Int* lontav = nullptr;
};
// Appends zone nedit + 1 with the ncmp components and values of the edit
// buffers: code 1 all cells, 2 the group groupma, 3 the nma cells of the
// list, -1 the late cells of ligrel, -3 the listed late cells of ligrel.
void nocart(std::string_view carte, Int code, Int ncmp, const NocartOpt& opt = {});
// The zone writer without the fast mode, for the object layer.
void nocart_c(std::string_view carte, Int code, Int ncmp, const NocartOpt& opt = {});

// Codes the components of the first ncmp buffer names into dg (zone k) and
// copies their values from .VALV (address jvalv) into the zone's slots of
// .VALE (address jvale) in the quantity's order; jnocmp: the quantity's
// names. Unknown or repeated names stop with CALCULEL6_68 .. 71, VIDE_1.
void editgd(Int ncmp, Int k, Int* dg, Int ncmpmx, std::string_view ctype, Int jnocmp, Int jncmp, Int jvalv,
            Int jvale);

// Arguments of mecact: one scalar (ncmp <= 1, name licmp) or the vectors of
// ncmp values (names licmp_list).
struct MecactOpt {
    std::optional<Int> si;
    std::optional<double> sr;
    std::optional<Complex> sc;
    std::optional<std::string_view> sk;
    std::optional<TextTable> licmp_list;
    std::optional<JvSpan<const Int>> vi;
    std::optional<JvSpan<const double>> vr;
    std::optional<JvSpan<const Complex>> vc;
    std::optional<TextTable> vk;
};
// Creates the field with one zone on the whole mesh of the support (kind
// "MAILLA", "MODELE" or "LIGREL"), without edit buffers.
void mecact(std::string_view base, std::string_view carte, std::string_view support_kind, std::string_view support,
            std::string_view quantity, Int ncmp, std::string_view licmp, const MecactOpt& opt);

// ------------------------------------------------------------------ expansion
// .PTMA (cells of the mesh) and .PTMS (late cells of ligrel): the last zone
// that covers each cell, 0 for none. Existing pointers are kept. iret = 0.
void etenca(std::string_view carte, std::string_view ligrel, Int& iret);
// .PTMA only: for each cell of the mesh the last zone that covers it (0:
// none); iret = 1 when a zone on late cells was skipped. An existing .PTMA is kept.
void etenc2(std::string_view carte, Int& iret);

// Merges the zones component by component on an extended cell numbering
// (.NUMT, .VALP, .DGP), then compacts the field (cmpcar).
void expcar(std::string_view carte);
void tecart(std::string_view carte);
// Compaction of the merged form into one zone per distinct cell content.
void cmpcar(std::string_view carte);
// Merges one zone (first value at address iad1, coded integers dg1) into one
// extended cell (values from address iad2, coded integers dg2).
void mecumu(std::string_view scal, Int ncmp, Int iad1, Int iad2, Int nec, const Int* dg1, Int* dg2);
// Address and length of the cells of a zone of code 2 (group ient of the
// mesh) or +-3 (member ient of .LIMA).
void melima(std::string_view carte, std::string_view mesh, Int code, Int ient, Int& jlima, Int& nbma);
// True when two cells hold the same components and values.
bool meiden(std::string_view scal, Int ncmp, Int i1, Int i2, Int nec, const Int* dg1, const Int* dg2);

// The mesh of a LIGREL, and the name of its coordinate field.
K8 mailla(std::string_view ligrel);
K19 mecoor(std::string_view ligrel);
