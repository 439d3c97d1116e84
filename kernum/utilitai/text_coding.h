// Numbers to and from fixed-width, blank-padded text fields, and small text
// splitters. Results fill the whole field, blank-padded, unless said otherwise.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Decimal text of value in text. just: "D" right-justified with leading
// blanks, "D0" with leading zeros (the sign then goes first), "G"
// left-justified. Overflow or another code: the field is filled with "*",
// or, with kstop "F", a fatal assertion. kstop must be blank or "F".
void codent(Int value, std::string_view just, TextOut text, std::string_view kstop = " ");
// The same in base 36 (0-9, A-Z) on the absolute value, without sign.
void codlet(Int value, std::string_view just, TextOut text, std::string_view kstop = " ");
void codlet_wrap(Int value, std::string_view just, TextOut text, std::string_view kstop = " ");
// Base 63 (0-9, A-Z, a-z, '.') of the absolute value over every position of
// text; digits beyond the width are dropped.
void dtmcase_coder(Int value, TextOut text);
// The value written in style "E" (scientific, one digit before the point),
// "F" (fixed) or "G" (general) in the first width-1 positions of text; the
// last position stays blank. Impossible formats give stars.
void codree(double value, std::string_view style, TextOut text);
// True when the text, up to its last non-blank character, reads as a real.
bool is_numeric(std::string_view text);
// Node or cell number to its 8-character name (decimal, left-justified), and
// back: a blank name gives 0; "N12", "M12" and "12" give 12; anything else
// that does not read as a number is fatal.
K8 int_to_char8(Int number);
Int char8_to_int(std::string_view name);
// The same for a node (kind "NOEUD") or cell ("MAILLE") of mesh: when the mesh
// keeps names (names_kept), the name in, or the number of the name in (0 when
// absent), its repertory .NOMNOE or .NOMMAI; otherwise as above. Any other
// kind is an assertion failure.
K8 int_to_char8(Int number, bool names_kept, std::string_view mesh, std::string_view kind);
Int char8_to_int(std::string_view name, bool names_kept, std::string_view mesh, std::string_view kind);
// Field name "QQQQ_TYPE[_S]" into its quantity (4) and type (8, "_R" added
// when the name has no scalar suffix).
void fsplit(std::string_view name, TextOut quantity, TextOut type);
// Parts of text (80 characters at most) before and after the first sep.
void split_string(std::string_view text, char sep, TextOut first);
void split_string(std::string_view text, char sep, TextOut first, TextOut rest);
// Copies n integers between the kernel's 8-byte and the MED library's 4-byte
// integers: "ybo->med" narrows wide into narrow, "med->ybo" widens.
void conv_int(std::string_view direction, Int n, Int* wide, Int4* narrow);
