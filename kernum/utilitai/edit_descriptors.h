// Fixed-form number fields of the printed listings: a real in scientific
// notation with one digit before the point (scale factor 1), d digits after
// it and a two-digit exponent (E+dd, or a sign and three digits without the
// letter), right-aligned in w columns; w stars when it does not fit.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

std::string edit_e(double value, int w, int d, char letter = 'E');
// The same with scale factor 0: a mantissa below one, "0." and d digits
// ("0.12346D+03").
std::string edit_e0(double value, int w, int d, char letter = 'E');
// An integer right-aligned in w columns (stars when it does not fit).
std::string edit_i(long long value, int w);

// Writes the title lines of the object titr (vector of K80), when it exists,
// each as prefix, one blank and the 80 characters of the line.
void write_title_lines(std::FILE* f, std::string_view titr, std::string_view prefix);
