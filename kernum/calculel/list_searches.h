// Searches in lists of integers and of blank-padded texts, and the counter
// that makes names of new objects unique.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Index (1-based) of the m-th entry of list(1..n) equal to the value; 0 when
// there are fewer than m.
Int indiis(const Int* list, Int value, Int m, Int n);
// The same for texts compared over 16, 24, 32 or 80 characters (entries of
// any width, cut or blank-padded to the routine's width).
Int indk16(const TextTable& list, std::string_view text, Int m, Int n);
Int indk24(const TextTable& list, std::string_view text, Int m, Int n);
Int indk32(const TextTable& list, std::string_view text, Int m, Int n);
Int indk80(const TextTable& list, std::string_view text, Int m, Int n);

// First occurrence of the text in list(1..n) compared over width (8, 16 or 24).
Int knindi(Int width, std::string_view text, const TextTable& list, Int n);
// First entry of list(1..n) that occurs again later in the list (0 if none).
void kndoub(Int width, const TextTable& list, Int n, Int& iret);
// First entry of list1(1..p) that is not in list2(1..q) (0 if none).
void knincl(Int width, const TextTable& list1, Int p, const TextTable& list2, Int q, Int& iret);

// Increments the 7-digit decimal counter held in characters 2 to 8.
void gcnco2(TextOut counter);
