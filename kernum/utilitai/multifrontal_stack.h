// Work stack of the multifrontal factorisation.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// For ns supernodes (children numbered before their parents): reorders the
// children of every supernode so that the stack peak is small (fils, frere
// rewritten), gives the processing order (seq, a postorder), the start of each
// front in the stack area (adress) and the length that area needs (lpile).
// flag, area, peak, keys and kids are work arrays (area and peak hold the
// front sizes L(L+1)/2 and the subtree peaks on return).
void mltpos(Int ns, JvSpan<const Int> parent, JvSpan<Int> fils, JvSpan<Int> frere, JvSpan<Int> adress,
            JvSpan<const Int> lfront, JvSpan<Int> seq, JvSpan<Int> flag, Int& lpile, JvSpan<Int> area,
            JvSpan<Int> peak, JvSpan<Int> keys, JvSpan<Int> kids);
