// Listings of data structures for developers and for users who ask for a
// debugging print: the store objects whose names hold a text at a position
// (names, attributes, contents), one object or collection, and the values of
// one data structure of a known kind.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Lists on the unit the objects of base (one letter; blank or empty: every
// open base) whose names hold fragment at position (1..24; 0: every object).
// level 0: the sorted names; 1 or more: the attributes and/or contents of
// each object (of a collection's first 10 members only at level 1); -1:
// checks perm ("OUI" or "NON"); below -1: the count alone.
struct UtimsdOpt {
    std::optional<std::string_view> perm;
};
void utimsd(Int unit, Int level, bool attributes, bool contents, std::string_view fragment, Int position,
            std::string_view base, const UtimsdOpt& opt = {});
// One object of kind "X" (collection) or "S" (simple object), after a line
// of 80 dashes.
void utimob(Int unit, std::string_view name, Int level, bool attributes, bool contents, std::string_view kind);
void utimos(Int unit, std::string_view name, bool attributes, bool contents);
void utimco(Int unit, std::string_view name, Int level, bool attributes, bool contents);

// The contents of the objects of one data structure, on every process of the
// current communicator in rank order (every process must call it).
struct DebugPrintOpt {
    std::optional<Int> unit;  // 6 when absent
};
void debug_print(std::string_view name, const DebugPrintOpt& opt = {});

// The values of one data structure under a title, on a unit 1..100: kind
// "TABLE"; "CHAMP", "CHAMP_GD", "CHAMP_S" (an elementary result is only
// named); "CARTE"; "MATRICE". The printers of fields, maps and assembled
// matrices are not in this kernel yet: asking for one that exists fails.
void imprsd(std::string_view kind, std::string_view name, Int unit, std::string_view title);
