// Conversions between kernel texts, C texts and Python values.
#include "sys_support.h"
// (Python.h first)
#include <cmath>
#include <cstring>

#include "conversions.h"

using namespace vbtest;

TEST(TextConversions, TrailingBlanksWidthsAndCuts) {
    char* s = MakeCStrFromFStr("AB  ", 4);
    EXPECT_STREQ(s, "AB");
    FreeStr(s);
    s = MakeCStrFromFStr("    ", 4);
    EXPECT_STREQ(s, "");
    FreeStr(s);
    s = MakeCStrFromFStr("", 0);
    EXPECT_STREQ(s, "");
    FreeStr(s);
    // Only the blank counts as trailing.
    EXPECT_EQ(FStrlen("A\t  ", 4), 2u);
    EXPECT_EQ(FStrlen("    ", 4), 0u);

    char field[5] = "xxxx";
    CopyCStrToFStr(field, "ABCDEF", 4);
    EXPECT_EQ(std::string(field, 4), "ABCD");
    CopyCStrToFStr(field, "AB", 4);
    EXPECT_EQ(std::string(field, 4), "AB  ");

    s = MakeFStrFromCStr("XY", 5);
    EXPECT_STREQ(s, "XY   ");
    FreeStr(s);
    s = MakeTabFStr(3, 4);
    SetTabFStr(s, 1, "ABCDEFG", 4);
    SetTabFStr(s, 2, "Z", 4);
    EXPECT_STREQ(s, "    ABCDZ   ");
    FreeStr(s);
}

TEST(TextConversions, CorruptedLengthWarnsAndReadsNothing) {
    testing::internal::CaptureStdout();
    const STRING_SIZE huge = static_cast<STRING_SIZE>(1) << 40;
    EXPECT_EQ(FStrlen("AB", huge), 0u);
    char* s = MakeCStrFromFStr("AB", huge);
    EXPECT_STREQ(s, "");
    FreeStr(s);
    _check_string_length(10);
    const std::string out = testing::internal::GetCapturedStdout();
    // Two warnings (the third length is sound), each naming size_t and 8 bytes.
    const std::string warning = "The string length seems corrupted. The value of STRING_SIZE is probably bad : size_t (8 bytes)";
    const auto first = out.find(warning);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find(warning, first + 1), std::string::npos);
    EXPECT_EQ(out.find(warning, out.find(warning, first + 1) + 1), std::string::npos);
}

TEST(TextConversions, IntegerIntoEightCharacters) {
    struct Case {
        Int value;
        const char* text;
    } cases[] = {{42, "42      "}, {-1234567, "-1234567"}, {0, "0       "}, {99999999, "99999999"},
                 {123456789, "********"}, {-12345678, "********"}};
    for (const auto& c : cases) {
        char field[8];
        int_to_string_conversion(c.value, field);
        EXPECT_EQ(std::string(field, 8), c.text) << c.value;
    }
}

TEST(PythonConversions, TuplesOfNumbersAndTexts) {
    PyObject* t = py_eval("(1, 2.5)");
    double r[2] = {0, 0};
    convr8(2, t, r);
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[1], 2.5);
    Py_DECREF(t);

    t = py_eval("(7, -3, True)");
    Int i[3] = {0, 0, 0};
    convert(3, t, i);
    EXPECT_EQ(i[0], 7);
    EXPECT_EQ(i[1], -3);
    EXPECT_EQ(i[2], 1);
    Py_DECREF(t);

    t = py_eval("('AB', 'CDEFGHIJ')");
    char table[8];
    convertxt(2, t, table, 4);
    EXPECT_EQ(std::string(table, 8), "AB  CDEF");
    Py_DECREF(t);

    t = py_eval("['X', 'YZ']");
    converltx(2, t, table, 4);
    EXPECT_EQ(std::string(table, 8), "X   YZ  ");
    Py_DECREF(t);

    // n = 0 reads nothing, not even the type of the object.
    PyObject* not_a_tuple = py_eval("42");
    convert(0, not_a_tuple, i);
    convertxt(0, not_a_tuple, table, 4);
    Py_DECREF(not_a_tuple);
}

TEST(PythonConversions, ComplexValues) {
    struct Case {
        const char* expr;
        double re, im;
    } cases[] = {{"('RI', 1.0, -1.0)", 1.0, -1.0},
                 {"3", 3.0, 0.0},
                 {"2.5", 2.5, 0.0},
                 {"complex(1, 2)", 1.0, 2.0},
                 {"('MP', 2.0, 90.0)", 2.0 * std::cos(M_PI * (90.0 / 180.0)), 2.0}};
    for (const auto& c : cases) {
        PyObject* o = py_eval(c.expr);
        double pair[2] = {-9, -9};
        conv_un_c8(o, pair);
        EXPECT_EQ(pair[0], c.re) << c.expr;
        EXPECT_EQ(pair[1], c.im) << c.expr;
        Py_DECREF(o);
    }
    // The polar form keeps the rounding of cos(pi/2): about 1.2e-16, not 0.
    PyObject* o = py_eval("('MP', 2.0, 90.0)");
    double pair[2];
    conv_un_c8(o, pair);
    EXPECT_GT(pair[0], 1e-16);
    EXPECT_LT(pair[0], 2e-16);
    Py_DECREF(o);

    PyObject* t = py_eval("(1, ('RI', 0.5, 0.25))");
    double pairs[4];
    convc8(2, t, pairs);
    EXPECT_EQ(pairs[0], 1.0);
    EXPECT_EQ(pairs[1], 0.0);
    EXPECT_EQ(pairs[2], 0.5);
    EXPECT_EQ(pairs[3], 0.25);
    Py_DECREF(t);
}

TEST(PythonConversions, WrongTypesAbort) {
    double r[2];
    Int i[1];
    char table[8];
    EXPECT_SYSTEM_ABORT(convr8(2, py_eval("(1.0,)"), r), "TypeError: Expecting a PyFloat");
    EXPECT_SYSTEM_ABORT(convr8(1, py_eval("('x',)"), r), "TypeError: Expecting a PyFloat");
    EXPECT_SYSTEM_ABORT(convert(1, py_eval("(1.5,)"), i), "TypeError: Expecting a PyLong");
    EXPECT_SYSTEM_ABORT(convert(1, py_eval("[1]"), i), "tup : \\[1\\](.|\n)*devrait etre un tuple");
    EXPECT_SYSTEM_ABORT(convertxt(1, py_eval("(3,)"), table, 4), "s : 3(.|\n)*devrait etre une string");
    EXPECT_SYSTEM_ABORT(convertxt(2, py_eval("('A',)"), table, 4), "devrait etre une string");
    EXPECT_SYSTEM_ABORT(converltx(1, py_eval("('A',)"), table, 4), "devrait etre une liste");
    EXPECT_SYSTEM_ABORT(convc8(1, py_eval("[1]"), r), "devrait etre un tuple");
    EXPECT_SYSTEM_ABORT(conv_un_c8(py_eval("'x'"), r), "erreur dans la partie Python");
    EXPECT_SYSTEM_ABORT(conv_un_c8(py_eval("('RI', 'a', 1.0)"), r), "erreur dans la partie Python");
}

TEST(PythonConversions, KernelArraysIntoPython) {
    const char table[] = "AB  CD  ";
    const Int lengths[] = {2, 4};
    PyObject* t = MakeTupleString(2, table, 4, lengths);
    ASSERT_NE(t, nullptr);
    PyObject* main = PyImport_AddModule("__main__");
    PyModule_AddObject(main, "T", t);
    EXPECT_EQ(py_str("T"), "('AB', 'CD')");
    const Int partial[] = {1, 0};
    PyModule_AddObject(main, "T", MakeTupleString(2, table, 4, partial));
    EXPECT_EQ(py_str("T"), "('A', '')");
    PyModule_AddObject(main, "T", MakeListString(2, table, 4));
    EXPECT_EQ(py_str("T"), "['AB', 'CD']");
    const Int ints[] = {1, -2};
    PyModule_AddObject(main, "T", MakeTupleInt(2, ints));
    EXPECT_EQ(py_str("T"), "(1, -2)");
    PyModule_AddObject(main, "T", MakeListInt(2, ints));
    EXPECT_EQ(py_str("T"), "[1, -2]");
    const double reals[] = {0.5, 2.0};
    PyModule_AddObject(main, "T", MakeTupleFloat(2, reals));
    EXPECT_EQ(py_str("T"), "(0.5, 2.0)");
    PyModule_AddObject(main, "T", MakeListFloat(2, reals));
    EXPECT_EQ(py_str("T"), "[0.5, 2.0]");
}
