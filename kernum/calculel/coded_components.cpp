// Coded components of physical quantities.
#include "calculel/coded_components.h"

#include <cstdio>

#include "supervis/utmess.h"
#include "vb/text.h"

namespace {

void bit_of(Int icmp, Int& iec, Int& bit) {
    iec = (icmp - 1) / kCmpPerCodedInt + 1;
    bit = icmp - kCmpPerCodedInt * (iec - 1);
}

// A number written right-aligned in 8 characters, as the messages show it.
K8 num8(Int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8lld", static_cast<long long>(v));
    return K8(buf);
}

}  // namespace

bool exisdg(const Int* dg, Int icmp) {
    Int iec = 0, bit = 0;
    bit_of(icmp, iec, bit);
    if (bit < 0 || bit >= 64) return false;
    return (static_cast<std::uint64_t>(dg[iec - 1]) >> bit) & 1u;
}

Int rgcmpg(Int icode, Int icmp) {
    Int rank = 0;
    for (Int i = 1; i <= icmp; ++i)
        if (exisdg(&icode, i)) ++rank;
    return rank;
}

void setdg(Int* dg, Int icmp) {
    Int iec = 0, bit = 0;
    bit_of(icmp, iec, bit);
    ASSERT(icmp >= 1);
    dg[iec - 1] |= Int{1} << bit;
}

Int entcod(const Int* modeloc, const Int* loncum, Int nec, Int mode, Int k, Int l) {
    auto member = [&](Int m) { return modeloc + (loncum[m - 1] - 1); };  // word 1 at [0]
    const Int* w = member(mode);
    const Int code = w[0];
    Int worked = mode;
    if (code == 4 || code == 5) {
        const Int m1 = w[3];
        if (code == 5) {
            const Int m2 = w[4];
            if (m1 != m2) utmess("F", "CALCULEL2_46", {.valk = {num8(m1), num8(m2)}});
        }
        const Int code1 = member(m1)[0];
        if (code1 > 3)
            utmess("F", "CALCULEL2_47", {.valk = {num8(mode), num8(code), num8(m1), num8(code1)}});
        worked = m1;
    }
    const Int* v = member(worked);
    const Int np = v[3];
    if (np > 10000) {
        const Int n = np - 10000;
        if (n < k) utmess("F", "CALCULEL2_48", {.valk = {num8(worked), num8(n), num8(k)}});
        return v[4 + (k - 1) * nec + l - 1];
    }
    return v[4 + l - 1];
}
