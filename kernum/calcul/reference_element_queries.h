// Reference elements of the current element type, and the Gauss-point data
// of its local families, for element routines.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Main reference element of the current element type ("XXXXXXXX" when it
// has none). An element routine must be running.
void elref1(TextOut elrefe);

// The ntrou reference elements of element type nomte into lielrf
// (capacity dim).
void elref2(std::string_view nomte, Int dim, K8* lielrf, Int& ntrou);

// Optional arguments of elrefe_info: elrefe (blank or absent: the main
// reference element) and the answers wanted; addresses point into the
// reference element's precomputed reals.
struct ElrefeInfoArgs {
    std::string_view elrefe;
    Int* ndim = nullptr;
    Int* nno = nullptr;
    Int* nnos = nullptr;
    Int* npg = nullptr;
    Int* jpoids = nullptr;  // weights
    Int* jcoopg = nullptr;  // point coordinates
    Int* jvf = nullptr;     // shape functions at the points
    Int* jdfde = nullptr;   // first derivatives
    Int* jdfd2 = nullptr;   // second derivatives
    Int* jgano = nullptr;   // Gauss-to-node matrix
};

// Dimensions, counts and addresses of local family fami of the current
// element type on a reference element. An element routine must be running.
void elrefe_info(std::string_view fami, const ElrefeInfoArgs& args = {});

// The answers of elrefe_info for the main reference element (nno, jvf,
// jdfde, jgano) and for its linear counterpart (nnol, jvfl, jdfdel, jganol).
void elrefv(std::string_view fami, Int& ndim, Int& nnol, Int& nno, Int& nnos, Int& npg, Int& jpoids, Int& jvfl,
            Int& jvf, Int& jdfdel, Int& jdfde, Int& jganol, Int& jgano);

// The local families of the current element type's material list: nfpg
// names into fpg (capacity nbfmax).
void fmater(Int nbfmax, Int& nfpg, K8* fpg);
