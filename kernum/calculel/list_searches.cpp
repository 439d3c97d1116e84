// Searches in lists of integers and texts; the name counter.
#include "calculel/list_searches.h"

#include <cstdio>

#include "supervis/utmess.h"

namespace {

// Texts compared after cutting or padding both to width w.
bool same_over(std::string_view a, std::string_view b, std::size_t w) {
    return feq(a.substr(0, std::min(a.size(), w)), b.substr(0, std::min(b.size(), w)));
}

Int occurrence(const TextTable& list, std::string_view text, Int m, Int n, std::size_t w) {
    Int count = 0;
    for (Int i = 1; i <= n; ++i) {
        if (same_over(list.get(i), text, w) && ++count == m) return i;
    }
    return 0;
}

void check_width(Int width) {
    ASSERT_T((width == 8) || (width == 16) || (width == 24),
             "(long .eq. 8) .or. (long .eq. 16) .or. (long .eq. 24)");
}

}  // namespace

Int indiis(const Int* list, Int value, Int m, Int n) {
    Int count = 0;
    for (Int i = 1; i <= n; ++i) {
        if (list[i - 1] == value && ++count == m) return i;
    }
    return 0;
}

Int indk16(const TextTable& list, std::string_view text, Int m, Int n) { return occurrence(list, text, m, n, 16); }
Int indk24(const TextTable& list, std::string_view text, Int m, Int n) { return occurrence(list, text, m, n, 24); }
Int indk32(const TextTable& list, std::string_view text, Int m, Int n) { return occurrence(list, text, m, n, 32); }
Int indk80(const TextTable& list, std::string_view text, Int m, Int n) { return occurrence(list, text, m, n, 80); }

Int knindi(Int width, std::string_view text, const TextTable& list, Int n) {
    check_width(width);
    return occurrence(list, text, 1, n, static_cast<std::size_t>(width));
}

void kndoub(Int width, const TextTable& list, Int n, Int& iret) {
    check_width(width);
    iret = 0;
    if (n < 2) return;
    for (Int i = 1; i <= n - 1; ++i) {
        const TextTable rest{list.p + i * list.width, list.width, static_cast<std::size_t>(n - i)};
        if (knindi(width, list.get(i), rest, n - i) > 0) {
            iret = i;
            return;
        }
    }
}

void knincl(Int width, const TextTable& list1, Int p, const TextTable& list2, Int q, Int& iret) {
    check_width(width);
    iret = 0;
    if (p <= 0) return;
    for (Int i = 1; i <= p; ++i) {
        if (knindi(width, list1.get(i), list2, q) == 0) {
            iret = i;
            return;
        }
    }
}

void gcnco2(TextOut counter) {
    ASSERT(counter.size() >= 8);
    Int value = 0;
    for (std::size_t i = 1; i < 8; ++i) {
        const char c = counter[i];
        ASSERT_T(c >= '0' && c <= '9', "compteur non numerique");
        value = 10 * value + (c - '0');
    }
    ++value;
    ASSERT(value <= 9999999);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(value));
    for (std::size_t i = 0; i < 7; ++i) counter[i + 1] = buf[i];
}
