// Memory figures of the run and the run status word.
#include <gtest/gtest.h>

#include <array>

#include "fatal_exit.h"
#include "utilitai/memory_figures.h"

TEST(MemoryFigures, UnknownNamesLeaveTheirValue) {
    std::array<double, 3> v = {-1.0, 42.0, -1.0};
    Int iret = 9;
    utgtme(3, {"VMSIZE", "XXXXXXXX", "COUR_JV "}, v, iret);
    EXPECT_EQ(iret, -1);
    EXPECT_GT(v[0], 0.0);
    EXPECT_EQ(v[1], 42.0);
    EXPECT_GE(v[2], 0.0);
    std::array<double, 2> w = {0, 0};
    utgtme(2, {"VMPEAK  ", "VMSIZE"}, w, iret);
    EXPECT_EQ(iret, 0);
    EXPECT_GE(w[0], w[1]);
}

TEST(MemoryFigures, SetThenGet) {
    std::array<double, 1> old{};
    Int iret = 0;
    utgtme(1, {"MEM_TOTA"}, old, iret);
    utptme("MEM_TOTA", 1024.0, iret);
    EXPECT_EQ(iret, 0);
    std::array<double, 1> v{};
    utgtme(1, {"MEM_TOTA"}, v, iret);
    EXPECT_DOUBLE_EQ(v[0], 1024.0);
    utptme("MEM_TOTA", old[0], iret);

    for (const char* key : {"RLQ_MEM", "MEM_MUMP", "MEM_PETS", "MEM_INIT"}) {
        utptme(key, 12.5, iret);
        EXPECT_EQ(iret, 0) << key;
        utgtme(1, {key}, v, iret);
        EXPECT_EQ(iret, 0) << key;
        EXPECT_DOUBLE_EQ(v[0], 12.5) << key;
        utptme(key, 0.0, iret);
    }
    utptme("VMSIZE", 3.0, iret);
    EXPECT_EQ(iret, 1);
}

TEST(MemoryFigures, NoNameIsAnAssertion) {
    std::array<double, 1> v{};
    Int iret = 0;
    EXPECT_FATAL(utgtme(0, {"VMSIZE"}, v, iret), "DVP_1.*nbarg .ge. 1");
}

TEST(MemoryFigures, StatusWord) {
    ststat(0);
    EXPECT_TRUE(gtstat(0));
    ststat(8);
    EXPECT_FALSE(gtstat(0));
    EXPECT_TRUE(gtstat(8));
    EXPECT_FALSE(gtstat(40));
    ststat(32);
    EXPECT_TRUE(gtstat(40));
    ststat(0);
    EXPECT_TRUE(gtstat(0));
    EXPECT_FALSE(gtstat(8));
}
