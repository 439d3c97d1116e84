#include <gtest/gtest.h>

#include <vector>

#include "calculel/coded_components.h"
#include "calculel/list_searches.h"

TEST(ListSearches, Occurrences) {
    const Int l[] = {5, 7, 5, 5};
    EXPECT_EQ(indiis(l, 5, 3, 4), 4);
    EXPECT_EQ(indiis(l, 5, 4, 4), 0);
    EXPECT_EQ(indiis(l, 7, 1, 0), 0);
    K24 t[3] = {"MECA", "DEPL", "DEPL"};
    const TextTable tt = TextTable::of(t, 3);
    EXPECT_EQ(indk16(tt, "DEPL", 1, 3), 2);
    EXPECT_EQ(indk16(tt, "DEPL", 2, 3), 3);
    EXPECT_EQ(indk24(tt, "DEPL    ", 3, 3), 0);
    EXPECT_EQ(indk80(tt, "MECA", 1, 3), 1);
    EXPECT_EQ(indk32(tt, "MEC", 1, 3), 0);
    // Comparison over the routine's width: characters beyond 16 do not count.
    K24 longs[1] = {"ABCDEFGHIJKLMNOPXX"};
    EXPECT_EQ(indk16(TextTable::of(longs, 1), "ABCDEFGHIJKLMNOPYY", 1, 1), 1);
    EXPECT_EQ(indk24(TextTable::of(longs, 1), "ABCDEFGHIJKLMNOPYY", 1, 1), 0);
}

TEST(ListSearches, DoublesInclusionAndWidth) {
    K8 a[3] = {"A", "B", "A"};
    Int iret = -1;
    kndoub(8, TextTable::of(a, 3), 3, iret);
    EXPECT_EQ(iret, 1);
    kndoub(8, TextTable::of(a, 3), 1, iret);
    EXPECT_EQ(iret, 0);
    K8 b[2] = {"B", "A"};
    knincl(8, TextTable::of(a, 3), 3, TextTable::of(b, 2), 2, iret);
    EXPECT_EQ(iret, 0);
    knincl(8, TextTable::of(b, 2), 0, TextTable::of(a, 1), 1, iret);
    EXPECT_EQ(iret, 0);
    knincl(8, TextTable::of(b, 2), 2, TextTable::of(a, 1), 1, iret);
    EXPECT_EQ(iret, 1);
    EXPECT_EQ(knindi(16, "B", TextTable::of(a, 3), 3), 2);
    EXPECT_ANY_THROW(knindi(32, "B", TextTable::of(a, 3), 3));
}

TEST(ListSearches, NameCounter) {
    K8 c("X0000009");
    gcnco2(c);
    EXPECT_EQ(c.view(), "X0000010");
    K8 bad("X00A0009");
    EXPECT_ANY_THROW(gcnco2(bad));
}

TEST(CodedComponents, BitsAndRanks) {
    Int dg[2] = {0, 0};
    setdg(dg, 30);
    setdg(dg, 31);
    setdg(dg, 60);
    EXPECT_EQ(dg[0], Int{1} << 30);
    EXPECT_EQ(dg[1], (Int{1} << 1) | (Int{1} << 30));
    EXPECT_TRUE(exisdg(dg, 30));
    EXPECT_TRUE(exisdg(dg, 31));
    EXPECT_FALSE(exisdg(dg, 29));
    EXPECT_FALSE(exisdg(dg, 0));
    Int all = 0;
    for (Int i = 1; i <= 30; ++i) setdg(&all, i);
    EXPECT_EQ(all, 2147483646);
    const Int code = (1 << 1) | (1 << 3) | (1 << 4);  // components 1, 3, 4
    EXPECT_EQ(rgcmpg(code, 0), 0);
    EXPECT_EQ(rgcmpg(code, 3), 2);
    EXPECT_EQ(rgcmpg(code, 2), 1);  // absent: count of those below
    EXPECT_EQ(rgcmpg(code, 4), 3);
    EXPECT_EQ(nec_for(30), 1);
    EXPECT_EQ(nec_for(31), 2);
}

TEST(CodedComponents, Entcod) {
    // mode 1: type 2, 3 points alike, nec 1; mode 2: type 2, 2 points each its own;
    // mode 3: vector over mode 2; mode 4: matrix with differing row/column modes.
    std::vector<Int> v = {2, 1, 9, 3, 14,  2, 1, 5, 10002, 6, 8,  4, 1, 5, 2,  5, 1, 25, 1, 2};
    const Int loncum[] = {1, 6, 12, 16, 21};
    EXPECT_EQ(entcod(v.data(), loncum, 1, 1, 1, 1), 14);
    EXPECT_EQ(entcod(v.data(), loncum, 1, 1, 7, 1), 14);
    EXPECT_EQ(entcod(v.data(), loncum, 1, 2, 2, 1), 8);
    EXPECT_EQ(entcod(v.data(), loncum, 1, 3, 1, 1), 6);
    EXPECT_ANY_THROW(entcod(v.data(), loncum, 1, 2, 3, 1));
    EXPECT_ANY_THROW(entcod(v.data(), loncum, 1, 4, 1, 1));
}
