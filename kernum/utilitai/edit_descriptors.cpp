#include "utilitai/edit_descriptors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "jeveux/jeveux.h"

namespace {

// Exponent field: the letter, a sign and two digits, or a sign and three
// digits without the letter.
std::string exponent_field(int exp, char letter) {
    char ebuf[16];
    if (std::abs(exp) <= 99)
        std::snprintf(ebuf, sizeof ebuf, "%c%c%02d", letter, exp < 0 ? '-' : '+', std::abs(exp));
    else
        std::snprintf(ebuf, sizeof ebuf, "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
    return ebuf;
}

std::string right_in(const std::string& out, int w) {
    if (int(out.size()) > w) return std::string(std::size_t(w), '*');
    return std::string(std::size_t(w) - out.size(), ' ') + out;
}

}  // namespace

std::string edit_e(double value, int w, int d, char letter) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d, value);
    std::string s(buf);
    const std::size_t epos = s.find('E');
    return right_in(s.substr(0, epos) + exponent_field(std::atoi(s.c_str() + epos + 1), letter), w);
}

std::string edit_e0(double value, int w, int d, char letter) {
    if (value == 0.0) return right_in("0." + std::string(std::size_t(d), '0') + letter + "+00", w);
    // d significant digits, then the point moved before the first one.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d - 1, value);
    const std::string s(buf);
    const std::size_t epos = s.find('E');
    std::string digits;
    for (std::size_t i = 0; i < epos; ++i)
        if (s[i] >= '0' && s[i] <= '9') digits += s[i];
    const int exp = std::atoi(s.c_str() + epos + 1) + 1;
    return right_in(std::string(value < 0 ? "-" : "") + "0." + digits + exponent_field(exp, letter), w);
}

std::string edit_i(long long value, int w) {
    const std::string s = std::to_string(value);
    if (int(s.size()) > w) return std::string(std::size_t(w), '*');
    return std::string(std::size_t(w) - s.size(), ' ') + s;
}

void write_title_lines(std::FILE* f, std::string_view titr, std::string_view prefix) {
    Int iret = 0;
    jeexin(titr, iret);
    if (iret == 0) return;
    JvSpan<K80> lines;
    jeveuo(titr, "L", lines);
    Int n = 0;
    jelira(titr, "LONUTI", n);
    for (Int i = 1; i <= n; ++i)
        std::fprintf(f, "%.*s %.*s\n", int(prefix.size()), prefix.data(), 80, lines(i).data());
}
