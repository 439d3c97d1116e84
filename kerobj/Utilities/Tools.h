// Text, range and set helpers of the object layer.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vb/types.h"

// Texts.
std::string strip(const std::string& text, const std::string& chars = " \t");
std::string ljust(const std::string& text, Int length, char fill);
std::string toUpper(const std::string& text);
std::string toLower(const std::string& text);
std::string strToupper(std::string text);
std::string remove_brackets(const std::string& text);
std::vector<std::string> split(const std::string& text);
std::string to_string(int value, int width);

// Fixed-width text arrays: slot i (from 0) holds the first `width` characters
// of text i, blank-padded; no terminator between slots.
void vectorStringToFStrArray(char* array, int width, const std::vector<std::string>& texts);
// A new array of count x width characters followed by a zero byte; release
// it with std::free.
char* vectorStringAsFStrArray(const std::vector<std::string>& texts, int width);

// Integer ranges a, a+1, ..., b; b = a - 1 gives an empty vector, b < a - 1 throws std::length_error.
std::vector<int> irange(int a, int b);
std::vector<Int> irange(Int a, Int b);

// Sets of indices.
template <typename T>
std::vector<T> unique(const std::vector<T>& values);
std::vector<Int> concatenate(const std::vector<std::vector<Int>>& vectors);
std::vector<Int> set_union(const std::vector<Int>& a, const std::vector<Int>& b);
std::vector<Int> set_difference(const std::vector<Int>& a, const std::vector<Int>& b);
// Positions 0 ... 63 of the bits set in value, in increasing order.
std::vector<int> decodeIntegerToVector(Int value);

// One object per distinct name (getName), in increasing order of the names;
// among entries that share a name, the one of the greatest key.
template <typename T>
std::vector<std::shared_ptr<T>> unique(const std::map<Int, std::shared_ptr<T>>& objects) {
    std::map<std::string, std::shared_ptr<T>> byName;
    for (const auto& [key, obj] : objects) byName[obj->getName()] = obj;
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [name, obj] : byName) out.push_back(obj);
    return out;
}
