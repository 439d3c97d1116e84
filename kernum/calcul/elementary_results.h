// Lists of elementary results: the .RELR of an elementary matrix or vector
// (MATR_ELEM, VECT_ELEM) names, in the order of their computation, the
// elementary results (RESUELEM) and nodal fields that assembly walks.
#pragma once
#include <string_view>

#include "vb/types.h"

// Creates matvec.RELR (10 slots, none used) on base when it does not exist,
// then appends resuel when it is not blank and exists as an elementary
// result or a nodal field (the list grows by 10 slots when full).
void reajre(std::string_view matvec, std::string_view resuel, std::string_view base);
// Replaces any elementary vector vectElem by an empty one of the model.
void maveElemCreate(std::string_view base, std::string_view vectElem, std::string_view model);
// Multiplies every computed value of the elementary result resuel by coef.
void multResuElem(std::string_view resuel, double coef);

// Reference of an elementary vector: vect.RERR (re)created on base with the
// model name (not blank).
void vemare(std::string_view base, std::string_view vect, std::string_view model);
