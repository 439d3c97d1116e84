#include "utilitai/edit_descriptors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "jeveux/jeveux.h"

std::string edit_e(double value, int w, int d, char letter) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", d, value);
    std::string s(buf);
    const std::size_t epos = s.find('E');
    std::string mant = s.substr(0, epos);
    const int exp = std::atoi(s.c_str() + epos + 1);
    char ebuf[16];
    if (std::abs(exp) <= 99)
        std::snprintf(ebuf, sizeof ebuf, "%c%c%02d", letter, exp < 0 ? '-' : '+', std::abs(exp));
    else
        std::snprintf(ebuf, sizeof ebuf, "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
    std::string out = mant + ebuf;
    if (int(out.size()) > w) return std::string(std::size_t(w), '*');
    return std::string(std::size_t(w) - out.size(), ' ') + out;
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
