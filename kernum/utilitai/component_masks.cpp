// Bit-coded component masks.
#include "utilitai/component_masks.h"

#include "supervis/utmess.h"

void iscode(JvSpan<const Int> flags, JvSpan<Int> mask, Int n) {
    const Int nw = (n - 1) / 30 + 1;
    for (Int iw = 1; iw <= nw; ++iw) mask(iw) = 0;
    for (Int c = 1; c <= n; ++c) {
        const Int iw = (c - 1) / 30 + 1, bit = (c - 1) % 30 + 1;
        mask(iw) += flags(c) * (Int{1} << bit);
    }
}

void isdeco(JvSpan<const Int> mask, JvSpan<Int> flags, Int n) {
    for (Int c = 1; c <= n; ++c) {
        const Int iw = (c - 1) / 30 + 1, bit = (c - 1) % 30 + 1;
        flags(c) = (mask(iw) >> bit) & 1;
    }
}

void isgeco(JvSpan<const Int> mask1, JvSpan<const Int> mask2, Int n, Int op, JvSpan<Int> out) {
    ASSERT(n <= 320);
    ASSERT(op == 1 || op == -1);
    Int f1[320], f2[320], f3[320];
    isdeco(mask1, JvSpan<Int>{f1, n}, n);
    isdeco(mask2, JvSpan<Int>{f2, n}, n);
    for (Int c = 0; c < n; ++c) f3[c] = op == 1 ? (f1[c] + f2[c] > 0 ? 1 : 0) : (f1[c] > f2[c] ? 1 : 0);
    iscode(JvSpan<const Int>{f3, n}, out, n);
}
