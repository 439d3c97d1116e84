// Text, range and set helpers of the object layer.
#include "Utilities/Tools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

std::string strip(const std::string& text, const std::string& chars) {
    if (chars.empty()) return text;
    const auto first = text.find_first_not_of(chars);
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::string ljust(const std::string& text, Int length, char fill) {
    std::string out = text;
    out.resize(static_cast<std::size_t>(length), fill);
    return out;
}

std::string toUpper(const std::string& text) { return strToupper(text); }

std::string toLower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string strToupper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string remove_brackets(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '[')
            out += '_';
        else if (c != ']')
            out += c;
    }
    return out;
}

std::vector<std::string> split(const std::string& text) {
    static const char* ws = " \t\n\v\f\r";
    std::vector<std::string> words;
    std::size_t pos = text.find_first_not_of(ws);
    while (pos != std::string::npos) {
        const std::size_t end = text.find_first_of(ws, pos);
        words.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? end : text.find_first_not_of(ws, end);
    }
    return words;
}

std::string to_string(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

void vectorStringToFStrArray(char* array, int width, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char* slot = array + i * static_cast<std::size_t>(width);
        const std::size_t n = std::min(texts[i].size(), static_cast<std::size_t>(width));
        std::memcpy(slot, texts[i].data(), n);
        std::memset(slot + n, ' ', static_cast<std::size_t>(width) - n);
    }
}

char* vectorStringAsFStrArray(const std::vector<std::string>& texts, int width) {
    const std::size_t size = texts.size() * static_cast<std::size_t>(width);
    auto* array = static_cast<char*>(std::malloc(size + 1));
    std::memset(array, ' ', size);
    array[size] = '\0';
    vectorStringToFStrArray(array, width, texts);
    return array;
}

namespace {
template <typename T>
std::vector<T> make_range(T a, T b) {
    const T length = b - a + 1;
    if (length < 0) throw std::length_error("irange: negative length");
    std::vector<T> out(static_cast<std::size_t>(length));
    for (T i = 0; i < length; ++i) out[static_cast<std::size_t>(i)] = a + i;
    return out;
}
}  // namespace

std::vector<int> irange(int a, int b) { return make_range(a, b); }
std::vector<Int> irange(Int a, Int b) { return make_range(a, b); }

template <typename T>
std::vector<T> unique(const std::vector<T>& values) {
    std::set<T> s(values.begin(), values.end());
    return std::vector<T>(s.begin(), s.end());
}
template std::vector<Int> unique(const std::vector<Int>&);
template std::vector<std::string> unique(const std::vector<std::string>&);

std::vector<Int> concatenate(const std::vector<std::vector<Int>>& vectors) {
    std::vector<Int> out;
    for (const auto& v : vectors) out.insert(out.end(), v.begin(), v.end());
    return out;
}

std::vector<Int> set_union(const std::vector<Int>& a, const std::vector<Int>& b) { return unique(concatenate({a, b})); }

std::vector<Int> set_difference(const std::vector<Int>& a, const std::vector<Int>& b) {
    const std::set<Int> remove(b.begin(), b.end());
    std::vector<Int> out;
    for (Int v : a)
        if (!remove.count(v)) out.push_back(v);
    return out;
}

std::vector<int> decodeIntegerToVector(Int value) {
    const auto bits = static_cast<std::uint64_t>(value);
    std::vector<int> out;
    for (int i = 0; i < 64; ++i)
        if ((bits >> i) & 1u) out.push_back(i);
    return out;
}
