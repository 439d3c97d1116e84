// Kernel texts: fixed-width fields padded on the right with blanks, without
// terminator. The significant length excludes trailing blanks only; two texts
// compare equal when they differ only by trailing blanks.
//
// Conventions (see docs/architecture.md):
//   - input text arguments are std::string_view; their width is size();
//   - output text arguments are TextOut (std::span<char>): the result is cut or
//     blank-padded to the caller's width (fassign);
//   - store values and fixed-width locals are FixedText<N> (K8 ... K80);
//   - tables of texts laid end to end are TextTable (1-based).
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "vb/types.h"

using TextOut = std::span<char>;

// Significant length of a text: its width less trailing blanks.
inline std::size_t lxlgut_len(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

// The text without its trailing blanks.
inline std::string_view trim_right(std::string_view s) { return s.substr(0, lxlgut_len(s)); }

// Blank-padded comparison: equal when the significant parts are equal.
inline bool feq(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

// Copies src into dst, cut to dst's width or padded with blanks.
inline void fassign(TextOut dst, std::string_view src) {
    const std::size_t n = std::min(dst.size(), src.size());
    std::copy_n(src.data(), n, dst.data());
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(n), dst.end(), ' ');
}

inline void fblank(TextOut dst) { std::fill(dst.begin(), dst.end(), ' '); }

// Text of exactly N characters, blank-padded, no terminator; the layout of one
// value of the store's text types.
template <std::size_t N>
struct FixedText : std::array<char, N> {
    FixedText() { this->fill(' '); }
    FixedText(std::string_view s) { fassign(*this, s); }  // NOLINT: implicit by design
    FixedText(const char* s) : FixedText(std::string_view(s)) {}
    FixedText(const std::string& s) : FixedText(std::string_view(s)) {}

    static constexpr std::size_t width = N;

    std::string_view view() const { return {this->data(), N}; }
    operator std::string_view() const { return view(); }
    // Significant part (without trailing blanks).
    std::string_view trimmed() const { return trim_right(view()); }
    std::string str() const { return std::string(trimmed()); }
    std::size_t lxlgut() const { return lxlgut_len(view()); }

    FixedText& operator=(std::string_view s) { fassign(*this, s); return *this; }
    // Characters i..j, 1-based and inclusive, as a view (Fortran substring).
    std::string_view sub(std::size_t i, std::size_t j) const { return view().substr(i - 1, j - i + 1); }
    TextOut sub_out(std::size_t i, std::size_t j) { return TextOut(this->data() + i - 1, j - i + 1); }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return feq(a.view(), b); }
    friend bool operator==(const FixedText& a, const char* b) { return feq(a.view(), b); }
};
static_assert(sizeof(FixedText<8>) == 8 && alignof(FixedText<8>) == 1);

using K8 = FixedText<8>;
using K16 = FixedText<16>;
using K19 = FixedText<19>;
using K24 = FixedText<24>;
using K32 = FixedText<32>;
using K80 = FixedText<80>;

// A table of n texts of one width laid end to end, indexed from 1.
struct TextTable {
    char* p = nullptr;
    std::size_t width = 0;
    std::size_t n = 0;

    TextOut operator()(Int i) const { return TextOut(p + (static_cast<std::size_t>(i) - 1) * width, width); }
    std::string_view get(Int i) const { return {p + (static_cast<std::size_t>(i) - 1) * width, width}; }
    template <std::size_t N>
    static TextTable of(FixedText<N>* first, std::size_t count) {
        // An empty table may come from an empty vector whose data() is null.
        return TextTable{first ? first->data() : nullptr, N, count};
    }
};
