// Store addresses of one Gauss family of a reference element, as the
// element-reference objects hold them (weights, shape values, derivatives).
#pragma once
#include <string>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"

struct Family {
    Int ndim = 0, nno = 0, npg = 0, ipoids = 0, ivf = 0, idfde = 0;
};

// Addresses of one family in the element-reference objects.
inline Family family(const std::string& el, const std::string& fam) {
    K24 names[2];
    Int nbobj = 0, ii = 0, ir = 0;
    jni002(el, 3, TextTable::of(names, 2), nbobj);
    jeveuo(names[0].view(), "L", ii);
    jeveuo(names[1].view(), "L", ir);
    K8 fapg[kMaxFamilies];
    elraca(el, {.fapg = fapg});
    Family f;
    f.ndim = zi(ii);
    f.nno = zi(ii + 2);
    Int start = ir;
    for (Int k = 1; !feq(fapg[k - 1].view(), fam); ++k)
        start += zi(ii + 3 + k) * (f.ndim + f.nno * (f.ndim * f.ndim + f.ndim + 2) + 1) + 2;
    for (Int k = 1; k <= zi(ii + 1); ++k)
        if (feq(fapg[k - 1].view(), fam)) f.npg = zi(ii + 3 + k);
    f.ipoids = start;
    f.ivf = start + f.npg * (1 + f.ndim);
    f.idfde = f.ivf + f.npg * f.nno;
    return f;
}

