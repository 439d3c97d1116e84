// Numbers to and from fixed-width texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "sys_support.h"
#include "utilitai/text_coding.h"

namespace {
std::string coded(void (*f)(Int, std::string_view, TextOut, std::string_view), Int v, const char* just,
                  std::size_t width) {
    std::string s(width, '?');
    f(v, just, TextOut(s.data(), s.size()), " ");
    return s;
}
}  // namespace

TEST(TextCoding, Codent) {
    struct Case {
        Int value;
        const char* just;
        std::size_t width;
        const char* text;
    } cases[] = {{0, "G", 3, "0  "},       {-5, "D", 4, "  -5"},   {12345, "D", 4, "****"},
                 {-123, "D", 3, "***"},    {7, "D0", 4, "0007"},   {-12, "D0", 5, "-0012"},
                 {-12, "G", 5, "-12  "},   {42, "X", 4, "****"},   {INT64_MIN, "D", 20, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(coded(codent, c.value, c.just, c.width), c.text) << c.value << c.just;
}

TEST(TextCoding, CodletAndBase63) {
    EXPECT_EQ(coded(codlet, 35, "D0", 2), "0Z");
    EXPECT_EQ(coded(codlet, -35, "D0", 2), "0Z");
    EXPECT_EQ(coded(codlet_wrap, 36, "G", 3), "10 ");
    EXPECT_EQ(coded(codlet, 36 * 36, "D", 2), "**");
    std::string s(3, '?');
    dtmcase_coder(63, s);
    EXPECT_EQ(s, "010");
    dtmcase_coder(62, s);
    EXPECT_EQ(s, "00.");
    dtmcase_coder(-(63 * 63 * 63 + 1), s);  // the leading digit is dropped
    EXPECT_EQ(s, "001");
}

TEST(TextCoding, StopCodeMakesOverflowFatal) {
    std::string s(2, ' ');
    EXPECT_FATAL_MESSAGE(codent(123, "D", s, "F"), "DVP_1(.|\n)*\\.false\\.");
    EXPECT_FATAL_MESSAGE(codent(1, "D", s, "X"), "DVP_1(.|\n)*kstop \\.eq\\. ' ' \\.or\\. kstop \\.eq\\. 'F'");
}

TEST(TextCoding, Codree) {
    struct Case {
        double value;
        const char* style;
        std::size_t width;
        const char* text;
    } cases[] = {
        {1.5, "E", 10, "1.500E+00 "},      {-1.5, "E", 10, "-1.50E+00 "},  {1.5, "E", 1, "*"},
        {1.5, "F", 6, "1.500 "},           {-2.25, "F", 7, "-2.250 "},     {0.5, "F", 6, "0.500 "},
        {123.0, "F", 5, "123. "},          {1.5, "X", 6, "******"},        {1.0, "E", 5, "*****"},
        {1.5, "G", 12, "1.50000     "},    {1.5e20, "G", 12, ".150000E+21 "},
        // A three-digit exponent loses the last mantissa digit to its letter.
        {1.25e-100, "E", 11, "1.250E-100 "},
    };
    for (const auto& c : cases) {
        std::string s(c.width, '?');
        codree(c.value, c.style, s);
        EXPECT_EQ(s, c.text) << c.value << c.style << c.width;
    }
}

TEST(TextCoding, IsNumeric) {
    for (const char* t : {"12", "1.5E3", "-0.5", "  7  ", "+3.", ".5", "1.5D-2", "2-3"}) EXPECT_TRUE(is_numeric(t)) << t;
    for (const char* t : {"12A", "A", "", "   ", "1.5E", "-", "."}) EXPECT_FALSE(is_numeric(t)) << t;
}

TEST(TextCoding, NodeAndCellNames) {
    EXPECT_EQ(int_to_char8(12).view(), "12      ");
    EXPECT_EQ(char8_to_int("N12"), 12);
    EXPECT_EQ(char8_to_int("M12"), 12);
    EXPECT_EQ(char8_to_int("12"), 12);
    EXPECT_EQ(char8_to_int("        "), 0);
    EXPECT_EQ(char8_to_int(int_to_char8(1234567).view()), 1234567);
    EXPECT_FATAL_MESSAGE(char8_to_int("X12"), "DVP_1(.|\n)*\\.false\\.");
}

TEST(TextCoding, SplitsAndIntegerCopies) {
    K8 grandeur, type;
    K16 a("x"), b("y");
    fsplit("SIEF_ELGA", grandeur, type);
    EXPECT_EQ(grandeur.trimmed(), "SIEF");
    EXPECT_EQ(type.trimmed(), "ELGA_R");
    fsplit("DEPL_NOEU_C", grandeur, type);
    EXPECT_EQ(type.trimmed(), "NOEU_C");
    EXPECT_FATAL_MESSAGE(fsplit("DEPLA_NOEU", grandeur, type), "DVP_1(.|\n)*I \\.eq\\. 5");
    EXPECT_FATAL_MESSAGE(fsplit("DEPL_NOEU_C_X", grandeur, type), "DVP_1(.|\n)*K \\.eq\\. 0");

    split_string("AB:CD", ':', a, b);
    EXPECT_EQ(a.trimmed(), "AB");
    EXPECT_EQ(b.trimmed(), "CD");
    split_string("AB:CD", ';', a, b);
    EXPECT_EQ(a.trimmed(), "AB:CD");
    EXPECT_EQ(b.lxlgut(), 0u);

    Int wide[3] = {1, -2, 3};
    Int4 narrow[3] = {9, 9, 9};
    conv_int("ybo->med", 2, wide, narrow);
    EXPECT_EQ(narrow[0], 1);
    EXPECT_EQ(narrow[1], -2);
    EXPECT_EQ(narrow[2], 9);
    conv_int("med->ybo", 0, wide, narrow);
    EXPECT_EQ(wide[0], 1);
    narrow[0] = 5;
    conv_int("med->ybo", 1, wide, narrow);
    EXPECT_EQ(wide[0], 5);
    EXPECT_FATAL_MESSAGE(conv_int("other", 1, wide, narrow), "DVP_1(.|\n)*\\.false\\.");
}
