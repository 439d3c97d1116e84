// Numbers to and from fixed-width text fields, and small text splitters.
#include "utilitai/text_coding.h"

#include "jeveux/jeveux.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conversions.h"
#include "supervis/utmess.h"

namespace {

constexpr std::string_view kDigits63 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.";

std::uint64_t magnitude(Int value) {
    // Also right for the most negative integer, whose magnitude has no Int form.
    return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

// Integer in a base, justified as codent says; signed only for base 10.
void code_integer(Int value, unsigned base, bool with_sign, std::string_view just, TextOut text,
                  std::string_view kstop) {
    const bool stop = !kstop.empty() && kstop[0] == 'F';
    ASSERT_T(kstop.empty() || kstop[0] == ' ' || stop, "kstop .eq. ' ' .or. kstop .eq. 'F'");
    fblank(text);
    const std::size_t width = text.size();
    std::string digits;
    std::uint64_t v = magnitude(value);
    do {
        digits.insert(digits.begin(), kDigits63[v % base]);
        v /= base;
    } while (v != 0);
    const bool negative = with_sign && value < 0;
    const std::size_t needed = digits.size() + (negative ? 1 : 0);
    const char code = just.empty() ? ' ' : just[0];
    if (needed > width || (code != 'D' && code != 'G')) {
        ASSERT_T(!stop, ".false.");
        std::fill(text.begin(), text.end(), '*');
        return;
    }
    const std::string written = (negative ? "-" : "") + digits;
    if (code == 'G') {
        std::copy(written.begin(), written.end(), text.begin());
    } else if (just.size() >= 2 && just[1] == '0') {
        std::fill(text.begin(), text.end(), '0');
        std::copy(digits.begin(), digits.end(), text.end() - static_cast<std::ptrdiff_t>(digits.size()));
        if (negative) text[0] = '-';
    } else {
        std::copy(written.begin(), written.end(), text.end() - static_cast<std::ptrdiff_t>(written.size()));
    }
}

void stars(TextOut text) { std::fill(text.begin(), text.end(), '*'); }

// Fortran-style output editing of one real into exactly w characters,
// right-justified; false when it does not fit.
bool edit_fixed(double value, int w, int d, std::string& out) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", d, value);
    std::string s = buf;
    if (d == 0) s += '.';  // the point is always written
    if (static_cast<int>(s.size()) > w) {
        // The zero before the point is optional.
        if (s.rfind("0.", 0) == 0)
            s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0)
            s.erase(1, 1);
    }
    if (static_cast<int>(s.size()) > w) return false;
    out = std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
    return true;
}

// Exponent part: "E+dd" for |e| < 100, else "+ddd" without the letter.
std::string exponent_text(int e) {
    char buf[16];
    if (std::abs(e) < 100)
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    else
        std::snprintf(buf, sizeof buf, "%c%03d", e < 0 ? '-' : '+', std::abs(e));
    return buf;
}

// Ew.d with scale factor 1 (one digit before the point, d after) or 0
// (0.ddd...).
bool edit_exponent(double value, int w, int d, int scale, std::string& out) {
    char buf[512];
    const int decimals = scale == 1 ? d : std::max(d - 1, 0);
    std::snprintf(buf, sizeof buf, "%.*e", decimals, std::fabs(value));
    std::string mant(buf, std::strchr(buf, 'e'));
    int e = std::atoi(std::strchr(buf, 'e') + 1);
    std::string s;
    if (scale == 1) {
        s = mant;
    } else {
        std::string digits;
        for (char c : mant)
            if (c != '.') digits += c;
        if (value == 0.0) e = -1;
        s = "0." + digits.substr(0, static_cast<std::size_t>(d));
        e += 1;
    }
    s = (std::signbit(value) ? "-" : "") + s + exponent_text(e);
    if (static_cast<int>(s.size()) > w && scale == 0) {
        const std::size_t z = s.find("0.");
        if (z != std::string::npos) s.erase(z, 1);
    }
    if (static_cast<int>(s.size()) > w) return false;
    out = std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
    return true;
}

// Gw.d: fixed form followed by 4 blanks when the magnitude, rounded to d
// digits, lies in [0.1, 10**d); the exponent form otherwise.
bool edit_general(double value, int w, int d, std::string& out) {
    if (w < 4) return false;
    int s = 0;
    if (value != 0.0) {
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*e", std::max(d - 1, 0), std::fabs(value));
        s = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    } else {
        s = 1;
    }
    if (s >= 0 && s <= d) {
        std::string f;
        if (!edit_fixed(value, w - 4, d - s, f)) return false;
        out = f + "    ";
        return true;
    }
    return edit_exponent(value, w, d, 0, out);
}

}  // namespace

void codent(Int value, std::string_view just, TextOut text, std::string_view kstop) {
    code_integer(value, 10, true, just, text, kstop);
}

void codlet(Int value, std::string_view just, TextOut text, std::string_view kstop) {
    code_integer(value, 36, false, just, text, kstop);
}

void codlet_wrap(Int value, std::string_view just, TextOut text, std::string_view kstop) {
    codlet(value, just, text, kstop);
}

void dtmcase_coder(Int value, TextOut text) {
    std::uint64_t v = magnitude(value);
    for (std::size_t i = text.size(); i > 0; --i) {
        text[i - 1] = kDigits63[v % 63];
        v /= 63;
    }
}

void codree(double value, std::string_view style, TextOut text) {
    const int len = static_cast<int>(text.size());
    if (len < 1) return;
    if (len == 1) {
        text[0] = '*';
        return;
    }
    const int w = len - 1;
    const char st = style.empty() ? ' ' : style[0];
    int d = -1;
    if (st == 'E') {
        d = w - 6;
    } else if (st == 'G') {
        d = w - 5;
    } else if (st == 'F') {
        int g = 0;
        if (value != 0.0 && std::isfinite(value)) g = std::max(static_cast<int>(std::log10(std::fabs(value))) + 1, 0);
        d = w - g - 1;
    }
    if (value < 0.0) d -= 1;
    std::string out;
    bool ok = d >= 0;
    if (ok) {
        if (st == 'E')
            ok = edit_exponent(value, w, d, 1, out);
        else if (st == 'G')
            ok = edit_general(value, w, d, out);
        else if (st == 'F')
            ok = edit_fixed(value, w, d, out);
        else
            ok = false;
    }
    if (!ok) {
        stars(text);
        return;
    }
    fassign(text, out);
    if (st == 'E' && out.find('E') == std::string::npos) {
        // A three-digit exponent is written without its letter: put it back
        // in place of the last digit of the mantissa.
        const std::size_t sign = out.find_last_of("+-");
        if (sign != std::string::npos && sign > 0) text[sign - 1] = 'E';
    }
}

bool is_numeric(std::string_view text) {
    const std::string_view t = trim_right(text);
    std::string s;
    for (char c : t)
        if (c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    const std::string_view body = std::string_view(s).substr(i);
    if (body == "INF" || body == "INFINITY" || body == "NAN") return true;
    std::size_t ndig = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++ndig;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++ndig;
    }
    if (ndig == 0) return false;
    if (i == s.size()) return true;
    // Exponent: a letter E, D or Q with an optional sign, or a sign alone.
    if (s[i] == 'E' || s[i] == 'D' || s[i] == 'Q') {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    } else if (s[i] == '+' || s[i] == '-') {
        ++i;
    } else {
        return false;
    }
    std::size_t nexp = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++nexp;
    return nexp > 0 && i == s.size();
}

K8 int_to_char8(Int number) {
    K8 name;
    int_to_string_conversion(number, name.data());
    return name;
}

namespace {
// Name repertory of a mesh for a kind of entity.
std::string mesh_names(std::string_view mesh, std::string_view kind) {
    ASSERT_T(feq(kind, "NOEUD") || feq(kind, "MAILLE"), "kind .eq. 'NOEUD' .or. kind .eq. 'MAILLE'");
    return std::string(K8(mesh).view()) + (feq(kind, "NOEUD") ? ".NOMNOE" : ".NOMMAI");
}
}  // namespace

K8 int_to_char8(Int number, bool names_kept, std::string_view mesh, std::string_view kind) {
    const std::string rep = mesh_names(mesh, kind);
    if (!names_kept) return int_to_char8(number);
    K8 name;
    jenuno(jexnum(rep, number), name);
    return name;
}

Int char8_to_int(std::string_view name, bool names_kept, std::string_view mesh, std::string_view kind) {
    const std::string rep = mesh_names(mesh, kind);
    if (!names_kept) return char8_to_int(name);
    Int number = 0;
    jenonu(jexnom(rep, K8(name)), number);
    return number;
}

Int char8_to_int(std::string_view name) {
    const K8 n(name);
    if (n.lxlgut() == 0) return 0;
    const std::string_view digits = (n[0] == 'M' || n[0] == 'N') ? n.sub(2, 8) : n.view();
    ASSERT_T(is_numeric(digits), ".false.");
    std::string s;
    for (char c : digits)
        if (c != ' ') s += c;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    ASSERT_T(end != nullptr && *end == '\0', ".false.");
    return static_cast<Int>(v);
}

void fsplit(std::string_view name, TextOut quantity, TextOut type) {
    fblank(quantity);
    fblank(type);
    const FixedText<16> nom(name);
    const std::string_view v = nom.view();
    const std::size_t i = v.find('_');
    ASSERT_T(i == 4, "I .eq. 5");
    fassign(quantity, v.substr(0, 4));
    const std::string_view rest = trim_right(v.substr(5));
    const std::size_t j = rest.find('_');
    if (j == std::string_view::npos) {
        fassign(type, std::string(rest) + "_R");
    } else {
        ASSERT_T(rest.find('_', j + 1) == std::string_view::npos, "K .eq. 0");
        fassign(type, rest);
    }
}

void split_string(std::string_view text, char sep, TextOut first) {
    const K80 work(text);
    const std::size_t k = work.view().find(sep);
    fassign(first, k == std::string_view::npos ? work.view() : work.view().substr(0, k));
}

void split_string(std::string_view text, char sep, TextOut first, TextOut rest) {
    split_string(text, sep, first);
    const K80 work(text);
    const std::size_t k = work.view().find(sep);
    fassign(rest, k == std::string_view::npos ? std::string_view() : work.view().substr(k + 1));
}

void conv_int(std::string_view direction, Int n, Int* wide, Int4* narrow) {
    if (direction == "ybo->med") {
        for (Int i = 0; i < n; ++i) narrow[i] = static_cast<Int4>(wide[i]);
    } else if (direction == "med->ybo") {
        for (Int i = 0; i < n; ++i) wide[i] = narrow[i];
    } else {
        ASSERT_T(false, ".false.");
    }
}
