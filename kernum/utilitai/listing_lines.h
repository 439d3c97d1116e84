// Lines of the kernel's diagnostic listings written on a logical unit.
//
// Free-format lines: one blank opens the line, texts follow one another
// without separator, an integer takes one blank and 20 right-aligned
// columns, a logical one blank and T or F, and a text that follows a number
// one blank. Fixed-format lines are built by the caller (edit_descriptors.h)
// and written as they stand.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "vb/types.h"

class FreeLine {
  public:
    FreeLine& text(std::string_view t);
    FreeLine& integer(Int value);
    FreeLine& logical(bool value);
    const std::string& str() const { return line_; }

  private:
    std::string line_{" "};
    bool after_number_ = false;
};

// Output on a logical unit, line by line: standard output is flushed before
// the first line (so that Python's output keeps its place) and the unit's
// stream after every line.
class ListingUnit {
  public:
    explicit ListingUnit(Int unit);
    void line(std::string_view text) const;
    void line(const FreeLine& l) const { line(l.str()); }
    void empty() const { line(std::string_view{}); }

  private:
    std::FILE* f_;
};

// A text cut to w columns or preceded by blanks up to w columns.
std::string edit_a(std::string_view text, std::size_t w);
