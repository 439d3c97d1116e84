// Table-driven lexical scanner over eleven character classes, and the small
// character routines of the same family.
#include "utilitai/lexical_scanner.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

// Character classes.
constexpr int kDigit = 1;
constexpr int kLetter = 2;
constexpr int kSign = 3;
constexpr int kPoint = 4;
constexpr int kExpo = 5;
constexpr int kQuote = 6;
constexpr int kUnder = 7;
constexpr int kBlank = 8;
constexpr int kOther = 9;
constexpr int kEnd = 10;
constexpr int kDelim = 11;

constexpr std::string_view kDelimiters = "=():;,%&*/!";
constexpr Int kDelimRoom = 15;

// Class table: one class number per byte value, then the delimiter list.
struct Lxcc01 {
    std::array<int, 256> cclass{};
    std::array<char, kDelimRoom> delim{};
};
// Class numbers by role and the number of delimiters in use.
struct Lxcn01 {
    int digit = kDigit, letter = kLetter, sign = kSign, point = kPoint, expo = kExpo, quote = kQuote,
        under = kUnder, blank = kBlank, other = kOther, end = kEnd;
    Int nbdeli = 0;
};

Lxcc01 lxcc01;
Lxcn01 lxcn01;
bool lxInitialised = false;

// Transition table: 13 states by 11 columns. Positive: next state; 0:
// erroneous token; negative: end of a token (see lxscan).
constexpr int neweta[13][11] = {
    /* 1 start        */ {3, 12, 2, 13, 12, 9, 0, 1, 0, -6, -15},
    /* 2 sign         */ {3, -7, -7, 4, -7, 0, 0, -7, 0, -7, -7},
    /* 3 int digits   */ {3, 0, -1, 4, 0, 0, 0, -1, 0, -1, -1},
    /* 4 point        */ {5, 0, -2, 0, 6, 0, 0, -2, 0, -2, -2},
    /* 5 fraction     */ {5, 0, -2, 0, 6, 0, 0, -2, 0, -2, -2},
    /* 6 exp letter   */ {8, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 7 exp sign     */ {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 8 exp digits   */ {8, 0, -2, 0, 0, 0, 0, -2, 0, -2, -2},
    /* 9 open quote   */ {10, 10, 10, 10, 10, 11, 10, 10, 10, 0, 10},
    /* 10 in string   */ {10, 10, 10, 10, 10, 11, 10, 10, 10, 0, 10},
    /* 11 quote       */ {0, 0, 0, 0, 0, 10, 0, -4, 0, -4, -4},
    /* 12 identifier  */ {12, 12, -3, -3, 12, 0, 12, -3, 0, -3, -3},
    /* 13 lead point  */ {5, -5, 0, 0, -5, 0, 0, 0, 0, 0, 0},
};

constexpr int kExpMin = -78;
constexpr int kExpMax = 75;
constexpr Int kIntMax = std::numeric_limits<Int>::max();

int class_of(std::string_view text, Int pos) {
    if (pos > static_cast<Int>(text.size())) return kEnd;
    return lxcc01.cclass[static_cast<unsigned char>(text[static_cast<std::size_t>(pos - 1)])];
}

// a * 10 + d, saturated at the largest 8-byte integer.
Int times_ten_plus(Int a, int d) {
    if (a > (kIntMax - d) / 10) return kIntMax;
    return a * 10 + d;
}

// 10 to an integer power, by repeated squaring (1 / 10^|n| for n < 0).
double power_of_ten(int n) {
    double result = 1.0, base = 10.0;
    unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
    while (m != 0) {
        if (m & 1u) result *= base;
        base *= base;
        m >>= 1u;
    }
    return n < 0 ? 1.0 / result : result;
}

void put_char(TextOut cval, Int count, char c) {
    if (count >= 1 && count <= static_cast<Int>(cval.size())) cval[static_cast<std::size_t>(count - 1)] = c;
}

std::array<char, 256> build_case_table(bool upper) {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<char>(i);
    for (char c = 'a'; c <= 'z'; ++c) {
        const char u = static_cast<char>(c - 'a' + 'A');
        if (upper)
            t[static_cast<unsigned char>(c)] = u;
        else
            t[static_cast<unsigned char>(u)] = c;
    }
    return t;
}

bool is_alnum_ascii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

void lxdeli(TextOut list, Int& count) {
    if (list.size() > 10) {
        count = static_cast<Int>(kDelimiters.size());
        for (std::size_t i = 0; i < kDelimiters.size() && i < list.size(); ++i) list[i] = kDelimiters[i];
    } else {
        count = 0;
    }
}

void lxinit() {
    auto& cc = lxcc01.cclass;
    cc.fill(lxcn01.other);
    for (char c = '0'; c <= '9'; ++c) cc[static_cast<unsigned char>(c)] = lxcn01.digit;
    for (char c = 'A'; c <= 'Z'; ++c) cc[static_cast<unsigned char>(c)] = lxcn01.letter;
    for (char c = 'a'; c <= 'z'; ++c) cc[static_cast<unsigned char>(c)] = lxcn01.letter;
    for (char c : std::string_view("DEde")) cc[static_cast<unsigned char>(c)] = lxcn01.expo;
    cc['+'] = lxcn01.sign;
    cc['-'] = lxcn01.sign;
    cc['.'] = lxcn01.point;
    cc['\''] = lxcn01.quote;
    cc['_'] = lxcn01.under;
    cc[' '] = lxcn01.blank;
    cc['\t'] = lxcn01.blank;
    lxcc01.delim.fill(' ');
    lxdeli(TextOut(lxcc01.delim.data(), lxcc01.delim.size()), lxcn01.nbdeli);
    // A delimiter takes its own class number (11, 12, ...) only if it was "other".
    for (Int i = 1; i <= lxcn01.nbdeli; ++i) {
        const auto c = static_cast<unsigned char>(lxcc01.delim[static_cast<std::size_t>(i - 1)]);
        if (cc[c] == lxcn01.other) cc[c] = kDelim + static_cast<int>(i) - 1;
    }
    lxInitialised = true;
}

void lxscan(std::string_view text, Int& column, Int& kind, Int& ival, double& rval, TextOut cval) {
    if (!lxInitialised) lxinit();
    const Int width = static_cast<Int>(text.size());
    ival = 0;
    bool negative = false;
    double fraction = 0.0, divisor = 1.0;
    Int exponent = 0;
    bool expNegative = false;
    Int count = 0;
    Int start = column;
    Int pos = column;
    int state = 1;

    for (;;) {
        const int cls = class_of(text, pos);
        const int col = cls >= kDelim ? kDelim : cls;
        const int entry = neweta[state - 1][col - 1];
        const char c = pos <= width ? text[static_cast<std::size_t>(pos - 1)] : ' ';

        if (entry > 0) {
            state = entry;
            switch (state) {
                case 1: start = pos + 1; break;
                case 2: negative = (c == '-'); break;
                case 3: ival = times_ten_plus(ival, c - '0'); break;
                case 4:
                case 9:
                case 13: fraction = 0.0; divisor = 1.0; exponent = 0; break;
                case 5: divisor *= 10.0; fraction += (c - '0') / divisor; break;
                case 6: expNegative = false; break;
                case 7: expNegative = (c == '-'); break;
                case 8: exponent = times_ten_plus(exponent, c - '0'); break;
                case 10:
                case 12: ++count; put_char(cval, count, c); break;
                default: break;
            }
            ++pos;
            continue;
        }

        if (entry == 0) {
            // Erroneous token: from the start column through the offending
            // character and on to the next blank, delimiter or end of text.
            Int stop = pos <= width ? pos + 1 : pos;
            while (stop <= width) {
                const int k = class_of(text, stop);
                if (k == kBlank || k >= kDelim) break;
                ++stop;
            }
            count = stop - start;
            fassign(cval, text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
            kind = LX_ERROR;
            ival = count;
            column = stop;
            return;
        }

        switch (entry) {
            case -1:
                kind = LX_INTEGER;
                if (negative) ival = -ival;
                break;
            case -2: {
                kind = LX_REAL;
                const Int e = expNegative ? -exponent : exponent;
                double value;
                if (e < kExpMin)
                    value = 0.0;
                else if (e > kExpMax)
                    value = 1.0e75;
                else
                    value = power_of_ten(static_cast<int>(e)) * (fraction + static_cast<double>(ival));
                rval = negative ? -value : value;
                ival = 0;
                break;
            }
            case -3: kind = LX_IDENT; ival = count; break;
            case -4: kind = LX_STRING; ival = count; break;
            case -5: kind = LX_DELIM; ival = 1; fassign(cval, "."); break;
            case -6: kind = LX_END; ival = 0; break;
            case -7: kind = LX_DELIM; ival = 1; fassign(cval, negative ? "-" : "+"); break;
            case -15:
                kind = LX_DELIM;
                ival = 1;
                fassign(cval, std::string_view(&text[static_cast<std::size_t>(pos - 1)], 1));
                ++pos;
                break;
            default: break;
        }
        column = pos;
        return;
    }
}

void lxliis(std::string_view text, Int& ival, Int& ier) {
    K80 scratch;
    Int column = 1, kind = 0;
    double rval = 0.0;
    lxscan(text, column, kind, ival, rval, scratch);
    ier = kind == LX_INTEGER ? 0 : 1;
}

void lxlir8(std::string_view text, double& rval, Int& ier) {
    K80 scratch;
    Int column = 1, kind = 0, ival = 0;
    lxscan(text, column, kind, ival, rval, scratch);
    ier = kind == LX_REAL ? 0 : 1;
}

void lxcadr(TextOut text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    if (first == 0 || first == text.size()) return;
    std::size_t j = 0;
    for (std::size_t i = first; i < text.size(); ++i) text[j++] = text[i];
    for (; j < text.size(); ++j) text[j] = ' ';
}

void lxcaps(TextOut text) {
    static const std::array<char, 256> table = build_case_table(true);
    for (char& c : text) c = table[static_cast<unsigned char>(c)];
}

void lxmins(TextOut text) {
    static const std::array<char, 256> table = build_case_table(false);
    for (char& c : text) c = table[static_cast<unsigned char>(c)];
}

Int lxlgut(std::string_view text) { return static_cast<Int>(lxlgut_len(text)); }

Int lxl_find(std::string_view text, std::string_view ch) {
    if (text.empty() || ch.empty()) return 0;
    const auto p = text.find(ch[0]);
    return p == std::string_view::npos ? 0 : static_cast<Int>(p) + 1;
}

void lxnoac(std::string_view input, TextOut output) {
    const std::size_t n = std::min(lxlgut_len(input), output.size());
    for (std::size_t i = 0; i < n; ++i) output[i] = is_alnum_ascii(input[i]) ? input[i] : '_';
    for (std::size_t i = n; i < output.size(); ++i) output[i] = ' ';
}
