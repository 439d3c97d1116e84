#include "utilitai/listing_lines.h"

#include "supervis/logical_units.h"
#include "utilitai/edit_descriptors.h"

FreeLine& FreeLine::text(std::string_view t) {
    if (after_number_) line_ += ' ';
    line_ += t;
    after_number_ = false;
    return *this;
}

FreeLine& FreeLine::integer(Int value) {
    line_ += ' ';
    line_ += edit_i(value, 20);
    after_number_ = true;
    return *this;
}

FreeLine& FreeLine::logical(bool value) {
    line_ += value ? " T" : " F";
    after_number_ = false;
    return *this;
}

ListingUnit::ListingUnit(Int unit) : f_(ulfile(unit)) { std::fflush(stdout); }

void ListingUnit::line(std::string_view text) const {
    std::fwrite(text.data(), 1, text.size(), f_);
    std::fputc('\n', f_);
    std::fflush(f_);
}

std::string edit_a(std::string_view text, std::size_t w) {
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}
