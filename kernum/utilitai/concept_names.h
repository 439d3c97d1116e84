// Concept names and types: unique names of new data structures, the concept
// type marker "<name padded to 19>._TCO", the existence of reusable results
// and the values of a store object of any kind.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Next unique name: the kind character ('.', '_' or 'S') and the 7-digit
// counter "&&_NUM_CONCEPT_UNIQUE" of the global base, into name (cut or
// blank-padded).
void gcncon(std::string_view kind, TextOut name);
// For the result types that a command may fill again: the existence code of
// "<result padded to 19>.DESC" (0 when absent).
void gcucon(std::string_view result, std::string_view concept_type, Int& iret);
// Type held by the marker of name, blanks without one; with stop_on_error,
// a blank name or a missing marker is fatal.
void gettco(std::string_view name, TextOut type, bool stop_on_error = false);
// Writes the marker of name.
void settco(std::string_view name, std::string_view type);
// Values of an object of any kind: type code (-1 absent, 0 member absent or
// unlisted type, 1 R, 2 I, 3 C, 4 K8, 5 K16, 6 K24, 7 K32, 8 K80, 9 S),
// count, store address of the first value and, for a named collection, the
// member's name. member: member number of a collection; shift and length:
// window of a simple object (length 0: LONMAX).
void getcon(std::string_view name, Int member, Int shift, Int length, Int& ctype, Int& count, Int& address,
            TextOut member_name);
