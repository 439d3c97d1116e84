// Conversions of the wrappers' arguments: narrowing of integers with a range
// check, temporary 4-byte arrays, C strings to and from blank-padded texts.
#include "echange/med_conversions.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "supervis/utmess.h"
#include "utilitai/text_coding.h"

namespace med_conv {

med_int narrow(Int value) {
    ASSERT_T(value >= std::numeric_limits<med_int>::min() && value <= std::numeric_limits<med_int>::max(),
             "integer out of the range of MED integers");
    return static_cast<med_int>(value);
}

std::string c_text(std::string_view text) { return std::string(trim_right(text)); }

std::string c_names(std::string_view names, Int count, std::size_t width) {
    std::string s(static_cast<std::size_t>(count > 0 ? count : 0) * width, ' ');
    names.copy(s.data(), std::min(s.size(), names.size()));
    return s;
}

std::vector<char> c_buffer(std::size_t size) { return std::vector<char>(size + 1, '\0'); }

void from_c(const std::vector<char>& buffer, TextOut out) {
    std::size_t n = 0;
    while (n < buffer.size() && buffer[n] != '\0') ++n;
    fassign(out, std::string_view(buffer.data(), n));
}

namespace {
// The temporary array: n elements, one when n <= 0. An allocation that fails
// ends the run, naming the size.
std::vector<med_int> allocate(Int n) {
    const Int count = n > 0 ? n : 1;
    try {
        return std::vector<med_int>(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Allocation of %lld bytes for a MED integer array failed.\n",
                     static_cast<long long>(count) * static_cast<long long>(sizeof(med_int)));
        std::fflush(stderr);
        std::abort();
    }
}
}  // namespace

MedInts::MedInts(Int n) : n_(n), v_(allocate(n)) {}

MedInts::MedInts(JvSpan<const Int> values, Int n) : n_(n), v_(allocate(n)) {
    for (Int i = 1; i <= n; ++i) narrow(values(i));
    conv_int("ybo->med", n, const_cast<Int*>(values.data()), v_.data());
}

void MedInts::widen_into(JvSpan<Int> values) { conv_int("med->ybo", n_, values.data(), v_.data()); }

const med_filter* first_filter(const MedFilters& filters) {
    return static_cast<const med_filter*>(filters.data);
}

void count_result(med_int n, Int& count, Int& codret) {
    count = n;
    codret = n < 0 ? -1 : 0;
}

}  // namespace med_conv
