// Tables: named parameters (columns), each of one value type, and lines.
// Objects of a table N (19 characters, characters 18 and 19 blank):
//   N.TBBA  K8  the base letter;  N.TBNP  I  [columns, lines];
//   N.TBLP  K24 four items per column: name, type code, value vector,
//           presence vector;
//   value vector of column k: N + ".nnnn"; presence vector: N(1:17) + "LG.nnnn"
//   (presence 1: the cell has a value, 0: missing).
// Type codes: I, R (R8), C, K8, K16, K24, K32, K80.
// Missing-value markers of the line writers: ismaem() for integers, r8vide()
// for reals (both parts for complexes), a text beginning with "???????".
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// ------------------------------------------------------------------ creation and copy
void tbcrsd(std::string_view nomta, std::string_view base);
void tbcrsv(std::string_view nomta, std::string_view base, Int nbpar, TextTable nompar, TextTable typpar,
            Int nblign);
void tbcopi(std::string_view base, std::string_view source, std::string_view target);

// ------------------------------------------------------------------ columns and lines
void tbajpa(std::string_view nomta, Int nbpar, TextTable nompar, TextTable typpar);
// Writes one line (nume = 0: appends). The values of each type are taken in
// the order of the names of that type.
void tbajli(std::string_view nomta, Int nbpar, TextTable nompar, JvSpan<const Int> vi, JvSpan<const double> vr,
            JvSpan<const Complex> vc, TextTable vk, Int nume);
void tbadap(std::string_view nomta, Int nbpar, TextTable nompar, JvSpan<const Int> vi, JvSpan<const double> vr,
            JvSpan<const Complex> vc, TextTable vk);
// Puts one value of a line being assembled into the caller's typed arrays.
void tbajva(std::string_view nomta, Int nbpara, std::string_view nompar, Int vi, JvSpan<Int> livi, double vr,
            JvSpan<double> livr, Complex vc, JvSpan<Complex> livc, std::string_view vk, TextTable livk);
void tbajvi(std::string_view nomta, Int nbpara, std::string_view nompar, Int vi, JvSpan<Int> livi);
void tbajvr(std::string_view nomta, Int nbpara, std::string_view nompar, double vr, JvSpan<double> livr);
void tbajvk(std::string_view nomta, Int nbpara, std::string_view nompar, std::string_view vk, TextTable livk);

// ------------------------------------------------------------------ cells
// Fills one column at the given lines (llign(1) == -1: lines 1..nbval);
// action "A" adds the column first.
void tbajco(std::string_view nomta, std::string_view para, std::string_view type, Int nbval, JvSpan<const Int> vi,
            JvSpan<const double> vr, JvSpan<const Complex> vc, TextTable vk, std::string_view action,
            JvSpan<const Int> llign);
// Reads (mode "L") or writes ("E") one cell.
void tbacce(std::string_view nomta, Int numeli, std::string_view para, std::string_view mode, Int& vi, double& vr,
            Complex& vc, TextOut vk);
// Columns in increasing order of name with their types (counted work arrays
// allocated only when the table has columns; the caller releases them).
void tbgetlistpara(std::string_view nomta, Int& nb_para, JvSpan<K24>& v_list_para, JvSpan<K24>& v_type_para,
                   Int& nb_line);
void tbsuppressalllines(std::string_view nomta);

// ------------------------------------------------------------------ tables of a data structure
void ltcrsd(std::string_view ds, std::string_view base);
struct LtnotbOpt {
    Int* code = nullptr;  // 0 found, 1 no list of tables, 2 a new name registered
};
void ltnotb(std::string_view ds, std::string_view kind, TextOut table, const LtnotbOpt& opt = {});

// ------------------------------------------------------------------ printing
// Prints the table on the unit in the format "EXCEL", "AGRAF" or "VIMBO"
// (markers, titles and body); nparpg must be 0; formar is the number format
// of reals ("1PE12.5"). The two-entry format "TABLEAU" is not printed by
// this routine.
void tbimpr(std::string_view table, std::string_view format, Int unit, Int nparim, TextTable lipaim, Int nparpg,
            std::string_view formar);
// The body alone: a header record (and a types record for "VIMBO") and one
// record per line.
void tbimex(std::string_view table, Int unit, Int nparim, TextTable lipaim, std::string_view format,
            std::string_view formar);

// ------------------------------------------------------------------ characteristic quantities of a study
// Creates the model's list of tables (global base) and its table of kind
// "CARA_ETUDE" (columns GRANDEUR K8, VALE R) from the keywords LONGUEUR,
// PRESSION, TEMPERATURE of occurrence 1 of motfac.
void cetucr(std::string_view motfac, std::string_view modele);
// Reads the three quantities (length, pressure, temperature; -1.0 when not
// found once). code: 0 read, 1 the model has no list of tables, 2 a quantity
// not found exactly once.
void cetule(std::string_view modele, double& length, double& pressure, double& temperature, Int& code);
