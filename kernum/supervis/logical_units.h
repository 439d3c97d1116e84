// Logical units: the process-wide table of 100 associations between unit
// numbers and files, and the numbered streams behind them. Unit 6 is the
// standard output; "MESSAGE", "RESULTAT" and "ERREUR" all answer unit 6.
// Letters: type A text, B binary, L free; access N new, O old, A append;
// state O open, F closed, R reserved; modifiable flag O or N ("R" asks for a
// reservation in ulopen).
#pragma once
#include <cstdio>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Sets every entry to its initial state (unit -1) and the count to 0.
void ulinit();
// Unit of a named output: 6 for "MESSAGE", "RESULTAT", "ERREUR"; else the
// first entry with that name; 0 when none.
Int iunifi(std::string_view name);
// A free unit number among 99 down to 70; -1 after alarm UTILITAI5_10.
Int ulnume();
// unit > 0: associates and opens; unit < 0: dissociates and closes -unit; 0: nothing.
void ulopen(Int unit, std::string_view fichie, std::string_view name, std::string_view acces,
            std::string_view autor);
// As ulopen for a binary file that another library opens itself: records
// type B, never opens, positions or closes.
void ulaffe(Int unit, std::string_view fichie, std::string_view name, std::string_view acces,
            std::string_view autor);
// Defines an association of any type; text ones and dissociations go to ulopen.
void uldefi(Int unit, std::string_view fichie, std::string_view name, std::string_view type,
            std::string_view acces, std::string_view autor);
// True when the unit is associated, or after associating it when "fort.<unit>" exists.
bool ulexis(Int unit);
// 1-based position of the first open entry of the unit and its name; 0 and "?" when none.
Int ulisop(Int unit, TextOut name);
// File name and state letter of the first entry of the unit; blank and F when none.
void ulisog(Int unit, TextOut fname, char& state);
// Type letter of the first entry of the unit (A when none; the unit must exist).
void ultype(Int unit, char& type);
// Unit of the first typed entry whose file name equals fname, with its access
// and type letters; -1 (and ?, ?) when none.
Int ulnomf(std::string_view fname, char& access, char& type);
// Positions an open unit for the access mode; ierr 0 when done.
void ulposi(Int unit, std::string_view acces, Int& ierr);
// Prints the table on unit iunit.
void ulimpr(Int iunit);
// End of run: closes and releases every entry except units 6 and 8.
void ulclos();
// Closes the unit's stream (fatal UTILITAI_77 on failure); the table is not touched.
void fclose(Int unit);

// Stream of a unit, for the routines that write or read it. Unit 6 is the
// standard output; a unit with no open stream is connected to "fort.<unit>"
// (created when absent), as a first write on an unconnected unit does.
std::FILE* ulfile(Int unit);
// Whether the unit has an open stream (unit 6 always has).
bool ulisopen(Int unit);
