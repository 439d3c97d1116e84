// Unique names of data structures: a pattern with a counter written in a
// fixed range of characters, the first free counter value being taken.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Base-36 counter in characters k1..k2 (8 < k1 < k2 <= 24) of name (24
// characters, in/out), characters 1-8 = owner (blank: the current result).
void gnomsd(std::string_view owner, TextOut name, Int k1, Int k2);
// Steps the base-36 counter of characters k1..k2 of name back by one; false
// (name unchanged) when it is already zero.
bool gnomsd_previous(TextOut name, Int k1, Int k2);
// Decimal counter, linear search over at most 10000 values.
void gnoms2(TextOut name, Int k1, Int k2);
// Base-36 counter; the object tested is name followed by suffix.
void gnoms3(TextOut name, Int k1, Int k2, std::string_view suffix);
// A free name "00000000.TMP" followed by 12 base-36 digits.
void gnomsd_xx(TextOut name);
