// Lexical scanner of fixed-width text lines and the small character routines
// of the lx family (justification, case, significant length, name rewriting).
#pragma once
#include <span>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Token kinds returned by lxscan.
inline constexpr Int LX_END = -1;
inline constexpr Int LX_ERROR = 0;
inline constexpr Int LX_INTEGER = 1;
inline constexpr Int LX_REAL = 2;
inline constexpr Int LX_IDENT = 3;
inline constexpr Int LX_STRING = 4;
inline constexpr Int LX_DELIM = 5;

// Builds the character classes and the delimiter classes. Called once at the
// start of a run; lxscan also builds them on its first call if needed.
void lxinit();

// Delimiter list: with room for more than 10 characters, stores the 11
// delimiters and sets count to 11; otherwise sets count to 0.
void lxdeli(TextOut list, Int& count);

// Scans one token of text (its whole width, trailing blanks included) from
// the 1-based column; column returns the first position not consumed.
// kind: -1 end, 0 error, 1 integer, 2 real, 3 identifier, 4 string, 5 delimiter.
// ival: integer value, or length of the identifier, string, erroneous text or
// delimiter (1). An identifier or string longer than cval is stored cut to
// cval's width; ival then still gives its full length.
void lxscan(std::string_view text, Int& column, Int& kind, Int& ival, double& rval, TextOut cval);

// First token of text read as an integer (ier 0) or anything else (ier 1).
void lxliis(std::string_view text, Int& ival, Int& ier);
// First token of text read as a real (ier 0) or anything else (ier 1).
void lxlir8(std::string_view text, double& rval, Int& ier);

// Removes the leading blanks and pads on the right; an all-blank text is unchanged.
void lxcadr(TextOut text);
// ASCII letters to upper case, respectively lower case, over the whole width.
void lxcaps(TextOut text);
void lxmins(TextOut text);
// Position of the last character that is not a space; 0 when there is none.
Int lxlgut(std::string_view text);
// 1-based position of the first occurrence of ch's first character; 0 when absent.
Int lxl_find(std::string_view text, std::string_view ch);
// Copies input up to its significant length into output, every character that
// is not an ASCII letter or digit replaced by '_', the rest of output blank.
void lxnoac(std::string_view input, TextOut output);
