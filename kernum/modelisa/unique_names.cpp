// Unique names of data structures.
#include "modelisa/unique_names.h"

#include <string>

#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace {

// Writes value right-justified with leading zeros in base `base` into dst.
void write_counter(Int value, Int base, TextOut dst) {
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t i = dst.size(); i > 0; --i) {
        dst[i - 1] = digits[value % base];
        value /= base;
    }
}

Int ipow(Int b, Int e) {
    Int r = 1;
    for (Int i = 0; i < e; ++i) r *= b;
    return r;
}

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

}  // namespace

void gnomsd(std::string_view owner, TextOut name, Int k1, Int k2) {
    ASSERT_T(k2 > k1, "k2 .gt. k1");
    ASSERT_T(k1 > 8, "k1 .gt. 8");
    ASSERT_T(k2 <= 24, "k2 .le. 24");
    const Int w = k2 - k1 + 1;
    const Int nmax = ipow(36, w);
    K8 own;
    if (lxlgut_len(owner) != 0) {
        own = owner.substr(0, std::min<std::size_t>(8, owner.size()));
    } else {
        K8 type;
        K16 command;
        getres(own, type, command);
    }
    std::copy_n(own.data(), 8, name.data());
    const TextOut counter = name.subspan(static_cast<std::size_t>(k1 - 1), static_cast<std::size_t>(w));
    const std::string_view nm(name.data(), name.size());
    auto test = [&](Int n) {
        write_counter(n, 36, counter);
        return exists(nm);
    };
    if (!test(0)) return;
    if (test(nmax - 1)) utmess("F", "MODELISA4_69", {.si = nmax - 1});
    Int n1 = 0, n = 2;
    while (test(n)) {
        n1 = n;
        n = std::min(2 * n, nmax - 1);
    }
    Int n2 = n;
    ASSERT_T(n1 >= 0, "n1 .ge. 0");
    ASSERT_T(n2 < nmax, "n2 .lt. nmaxsd");
    ASSERT_T(n1 < n2, "n1 .lt. n2");
    while (n2 != n1 + 1) {
        const Int mid = n1 + (n2 - n1) / 2;
        if (test(mid))
            n1 = mid;
        else
            n2 = mid;
    }
    write_counter(n2, 36, counter);
}

bool gnomsd_previous(TextOut name, Int k1, Int k2) {
    ASSERT_T(k2 > k1 && k1 >= 1 && std::size_t(k2) <= name.size(), "k1 .lt. k2");
    const TextOut counter = name.subspan(static_cast<std::size_t>(k1 - 1), static_cast<std::size_t>(k2 - k1 + 1));
    Int value = 0;
    for (char c : counter) {
        const Int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1);
        ASSERT_T(d >= 0, "compteur non numerique");
        value = 36 * value + d;
    }
    if (value == 0) return false;
    write_counter(value - 1, 36, counter);
    return true;
}

void gnoms2(TextOut name, Int k1, Int k2) {
    ASSERT_T(k2 > k1, "k2 .gt. k1");
    ASSERT_T(k1 > 8, "k1 .gt. 8");
    ASSERT_T(k2 <= 24, "k2 .le. 24");
    const Int w = k2 - k1 + 1;
    const Int nmax = ipow(10, std::min<Int>(w, 4));
    const TextOut counter = name.subspan(static_cast<std::size_t>(k1 - 1), static_cast<std::size_t>(w));
    for (Int n = 0; n < nmax; ++n) {
        write_counter(n, 10, counter);
        if (!exists(std::string_view(name.data(), name.size()))) return;
    }
    utmess("F", "MODELISA4_69");
}

void gnoms3(TextOut name, Int k1, Int k2, std::string_view suffix) {
    const Int w = k2 - k1 + 1;
    const Int nmax = ipow(36, w);
    const TextOut counter = name.subspan(static_cast<std::size_t>(k1 - 1), static_cast<std::size_t>(w));
    for (Int n = 0; n < nmax; ++n) {
        write_counter(n, 36, counter);
        const std::string full = std::string(name.data(), name.size()) + std::string(suffix);
        if (!exists(full)) return;
    }
    utmess("F", "MODELISA4_69", {.si = nmax});
}

void gnomsd_xx(TextOut name) {
    fassign(name, "00000000.TMP123456789012");
    gnomsd("00000000", name, 13, 24);
}
