// Titles of concepts and sub-titles of printed fields: lines of 80
// characters stored as "<concept padded to 19>.TITR" (or an object the
// caller names), from the keyword "TITRE"/"SOUS_TITRE", a default title of
// the caller or built-in templates whose &-variables are expanded.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Optional arguments of the title routines.
struct TitleArgs {
    std::optional<std::string_view> nomsym;     // symbolic name of the field
    std::optional<std::string_view> def_title;  // default title (one line)
    std::optional<Int> ldef_title;              // its significant length
};

// Title of the current command's result (base "G", appended to an existing one).
void titre(const TitleArgs& a = {});
// Sub-title of a printed field (base "V", replacing an existing one).
void titre2(std::string_view nomcon, std::string_view nomcha, std::string_view nomobj, std::string_view motfac,
            Int iocc, std::string_view formr, Int iordr, const TitleArgs& a = {});
// The common entry: level "T" (title), "S" or "E" (sub-titles); mode "C"
// appends to an existing title object; formr is the format of reals.
void titrea(std::string_view level, std::string_view nomcon, std::string_view nomcha, std::string_view nomobj,
            std::string_view mode, std::string_view motfac, Int iocc, std::string_view base,
            std::string_view formr, Int iordr, const TitleArgs& a = {});
// Fills the input buffer ("&&TITRE .TAMPON.ENTREE", "&&TITRE .LONGUEUR")
// with the built-in template of the level and the concept; returns the count.
void titred(std::string_view level, std::string_view nomcon, std::string_view nomcha, Int& count);
// Lays the count input lines out into 80-column lines (expanding the
// &-variables when count is positive) and stores the title object.
void titre1(std::string_view mode, std::string_view nomobj, std::string_view base, Int count, TextTable lines,
            JvSpan<const Int> lengths, std::string_view formr, Int iordr, const TitleArgs& a = {});
// Expands the variable after the "&" at (line, column) of the input lines
// into the output lines at (out_line, out_column); both positions advance.
void titreb(TextTable lines, Int& line, Int& column, Int count, TextTable out, Int& out_line, Int& out_column,
            std::string_view formr, Int iordr, const TitleArgs& a = {});
// Reads the parameter list of a variable: up to maxpar fields of 24 characters.
void titrec(TextTable lines, Int& line, Int& column, Int count, Int maxpar, TextTable params, Int& npar);
