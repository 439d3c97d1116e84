// Kernel routines that the built-in modules call.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Next unique concept name: the kind character ('.', '_' or 'S') and a 7-digit
// counter kept in the global base, written into name (cut or blank-padded).
void gcncon(std::string_view kind, TextOut name);

// Values of a store object of any kind: member `member` of a collection, or
// the simple object itself (values from its first one plus shift; length,
// when not 0, replaces its length). type: -1 absent, 0 absent member or
// unlisted value type, 1 R, 2 I, 3 C, 4 K8, 5 K16, 6 K24, 7 K32, 8 K80, 9 S.
// address is an address into the typed array of that type (zr, zi, zc, zk8
// ... zi4); nomcol receives the member's name in a named collection.
void getcon(std::string_view nomres, Int member, Int shift, Int length, Int& type, Int& count, Int& address,
            TextOut nomcol);

// Sizes of a result ("LIST_RESULTAT": field names, variables, storage
// indexes in use) or of a collection ("LIST_COLLECTION": members), into
// sizes(1..3).
void tailsd(std::string_view kind, std::string_view name, JvSpan<Int> sizes);

// Writes the user-error line on the unit named "ERREUR".
void impers();
// Writes text as one line on the unit that bears the name.
void affich(std::string_view code, std::string_view text);
