// Bit-coded component masks: n components packed 30 per 8-byte integer,
// (n-1)/30 + 1 integers; component c in integer (c-1)/30 + 1 at bit
// ((c-1) mod 30) + 1 (bit 0 is never used). Flags are 0 or 1, one per component.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// Packs n flags into a mask.
void iscode(JvSpan<const Int> flags, JvSpan<Int> mask, Int n);
// Unpacks a mask of n components into flags.
void isdeco(JvSpan<const Int> mask, JvSpan<Int> flags, Int n);
// Combines two masks of n components (at most 320): op 1, present in either;
// op -1, present in mask 1 and absent from mask 2.
void isgeco(JvSpan<const Int> mask1, JvSpan<const Int> mask2, Int n, Int op, JvSpan<Int> out);
