// Text of exactly N characters, laid out like one value of the store's text
// types K8 ... K80: N bytes, no terminator, blank-padded on the right.
#pragma once
#include <string>
#include <string_view>

#include "vb/text.h"

template <std::size_t N>
struct JeveuxString : FixedText<N> {
    JeveuxString() = default;
    // The first N characters of the text, or the text padded with blanks.
    JeveuxString(std::string_view text) : FixedText<N>(text) {}  // NOLINT: implicit by design
    JeveuxString(const char* text) : FixedText<N>(std::string_view(text)) {}
    JeveuxString(const std::string& text) : FixedText<N>(std::string_view(text)) {}
    JeveuxString(const FixedText<N>& text) : FixedText<N>(text) {}

    JeveuxString& operator=(std::string_view text) {
        fassign(*this, text);
        return *this;
    }

    // The N characters, as they stand.
    std::string toString() const { return std::string(this->data(), N); }
    const char* c_str() const { return this->data(); }

    // The N characters without trailing blanks, tabs, form feeds, vertical
    // tabs, line feeds and carriage returns.
    std::string rstrip() const {
        std::size_t n = N;
        while (n > 0) {
            const char c = (*this)[n - 1];
            if (c != ' ' && c != '\t' && c != '\f' && c != '\v' && c != '\n' && c != '\r') break;
            --n;
        }
        return std::string(this->data(), n);
    }

    // Comparison over the N characters with the text made into an item the
    // same way (cut or blank-padded); a NUL found in both at one place ends
    // the comparison as equal.
    friend bool operator==(const JeveuxString& a, const JeveuxString& b) {
        for (std::size_t i = 0; i < N; ++i) {
            if (a[i] != b[i]) return false;
            if (a[i] == '\0') return true;
        }
        return true;
    }
    friend bool operator==(const JeveuxString& a, std::string_view b) { return a == JeveuxString(b); }
    friend bool operator==(const JeveuxString& a, const std::string& b) { return a == JeveuxString(b); }
    friend bool operator==(const JeveuxString& a, const char* b) { return a == JeveuxString(b); }
    friend bool operator<(const JeveuxString& a, const JeveuxString& b) { return a.view() < b.view(); }
};

static_assert(sizeof(JeveuxString<8>) == 8 && sizeof(JeveuxString<80>) == 80);
static_assert(alignof(JeveuxString<24>) == 1);

using JeveuxChar8 = JeveuxString<8>;
using JeveuxChar16 = JeveuxString<16>;
using JeveuxChar24 = JeveuxString<24>;
using JeveuxChar32 = JeveuxString<32>;
using JeveuxChar80 = JeveuxString<80>;
