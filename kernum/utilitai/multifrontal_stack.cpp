// Work stack of the multifrontal factorisation.
#include "utilitai/multifrontal_stack.h"

#include <algorithm>

#include "utilitai/vector_helpers.h"

namespace {

// Sorts keys increasingly with the companion items; equal keys keep their order.
void sort_keys_with(JvSpan<Int> keys, JvSpan<Int> items, Int n) {
    for (Int k = 2; k <= n; ++k) {
        const Int key = keys(k), item = items(k);
        Int j = k;
        while (j > 1 && keys(j - 1) > key) {
            keys(j) = keys(j - 1);
            items(j) = items(j - 1);
            --j;
        }
        keys(j) = key;
        items(j) = item;
    }
}

}  // namespace

void mltpos(Int ns, JvSpan<const Int> parent, JvSpan<Int> fils, JvSpan<Int> frere, JvSpan<Int> adress,
            JvSpan<const Int> lfront, JvSpan<Int> seq, JvSpan<Int> flag, Int& lpile, JvSpan<Int> area,
            JvSpan<Int> peak, JvSpan<Int> keys, JvSpan<Int> kids) {
    lpile = 1;
    if (ns <= 0) return;
    for (Int s = 1; s <= ns; ++s) area(s) = lfront(s) * (lfront(s) + 1) / 2;

    // Subtree peaks, children before parents.
    for (Int s = 1; s <= ns; ++s) {
        if (fils(s) == 0) {
            peak(s) = area(s);
            continue;
        }
        Int m = 0, sum = 0;
        for (Int c = fils(s); c != 0; c = frere(c)) {
            sum += area(c);
            keys(++m) = sum + peak(c);
        }
        const Int k = blimax(m, keys, 1);
        peak(s) = std::max(keys(k), area(s) + sum);
    }

    // Children by decreasing peak - area.
    for (Int s = 1; s <= ns; ++s) {
        if (fils(s) == 0) continue;
        Int m = 0;
        for (Int c = fils(s); c != 0; c = frere(c)) {
            ++m;
            kids(m) = c;
            keys(m) = peak(c) - area(c);
        }
        sort_keys_with(keys, kids, m);
        fils(s) = kids(m);
        for (Int k = m; k >= 2; --k) frere(kids(k)) = kids(k - 1);
        frere(kids(1)) = 0;
    }

    // Postorder: every node after its children, siblings in their order.
    for (Int s = 1; s <= ns; ++s) flag(s) = 0;
    Int nseq = 0;
    for (Int r = 1; r <= ns; ++r) {
        if (parent(r) != 0) continue;
        Int node = r;
        while (fils(node) != 0) node = fils(node);
        for (;;) {
            seq(++nseq) = node;
            flag(node) = 1;
            if (node == r) break;
            if (frere(node) != 0) {
                node = frere(node);
                while (fils(node) != 0 && flag(fils(node)) == 0) node = fils(node);
            } else {
                node = parent(node);
            }
        }
    }

    // Positions in the stack area.
    Int free = 1;
    for (Int k = 1; k <= nseq; ++k) {
        const Int s = seq(k), a = area(s);
        lpile = std::max(lpile, free + a - 1);
        if (fils(s) == 0) {
            adress(s) = free;
            free += a;
        } else {
            adress(s) = adress(fils(s));
            free = adress(s) + a;
        }
    }
}
