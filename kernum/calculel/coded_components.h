// Coded components: a set of components of a physical quantity held as nec
// integers, 30 components per integer, component i at bit (i-1) mod 30 + 1 of
// integer (i-1)/30 + 1; bit 0 and bits 31 to 63 are never set.
#pragma once
#include "vb/text.h"
#include "vb/types.h"

// Number of components one coded integer holds.
inline constexpr Int kCmpPerCodedInt = 30;

// True when the bit of component icmp (1-based) is set in the coded set dg.
bool exisdg(const Int* dg, Int icmp);
// Number of set bits among components 1 to icmp of one coded integer.
Int rgcmpg(Int icode, Int icmp);
// Coded integers needed for ncmp components.
constexpr Int nec_for(Int ncmp) { return ncmp <= 0 ? 0 : (ncmp - 1) / kCmpPerCodedInt + 1; }
// Sets the bit of component icmp in the coded set dg.
void setdg(Int* dg, Int icmp);

// Coded integer l of point k of local mode `mode`; modeloc is the first value
// of the contiguous collection of local modes and loncum its LONCUM vector.
Int entcod(const Int* modeloc, const Int* loncum, Int nec, Int mode, Int k, Int l);

// Number of coded integers of quantity gd (of its line quantity for the
// quantities of elementary vectors and matrices).
Int nbec(Int gd);
// Number of components of quantity gd (of its line quantity likewise).
Int nbcmp(Int gd);
// nec of the quantity of local mode `mode` and, for a mode whose points are
// alike, its coded integers in dg(1..nec); otherwise dg(1) = 0.
void dgmode(Int mode, const Int* modeloc, const Int* loncum, Int& nec, Int* dg);
// Number of scalar values of local mode `mode` (its item 3).
Int digdel(Int mode);
// Scalar type of the values of quantity gd.
K8 scalai(Int gd);

// Changes the scalar type of a constant field by zone or a cell field to type
// ("R", "C", ...): its quantity becomes the variant of the same five first
// characters with that suffix. A nodal field (whose quantity its numbering
// holds) must already be of that type. Works under the caller's mark.
void sdchgd(std::string_view champ, std::string_view type);

// Creates the numbering prof (19 characters) of a nodal field on base "G" or
// "V": nb_equa equations on the nodes of mesh, for quantity gran; any
// numbering of that name is destroyed first. Works under the caller's mark.
void crprno(std::string_view prof, std::string_view base, std::string_view mesh, std::string_view gran, Int nb_equa);
