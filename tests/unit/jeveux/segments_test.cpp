// Segments: sizes, statuses, the memory limit, moves inside the zone.
#include <cstring>

#include "store_fixture.h"

using namespace jv;

class SegmentTest : public ::testing::Test {
protected:
    void SetUp() override { jvtest::ensure_store(); }
};

TEST_F(SegmentTest, ValueWordsAndRecordRounding) {
    struct Case { Int reclen; Int bytes; char type; Int eltlen; Int words; };
    const Case cases[] = {
        {2, (2 * 1024 - 3) * 8, 'I', 8, 2 * 1024},      // rounded to a whole record
        {2, (2 * 1024 - 7) * 8, 'I', 8, 2 * 1024 - 7},  // not rounded
        {1, (1024 - 3) * 8, 'I', 8, 1024 - 3},          // records of one kilo-word: never
        {1, 240, 'K', 24, 33},                          // K24 x 10: room for the shift
        {1, 80, 'R', 8, 10},
        {1, 0, 'K', 24, 3},
    };
    JvClass& c = cl(2);
    const Int reclen0 = c.reclen;
    for (const Case& k : cases) {
        c.reclen = k.reclen;
        Int index = 0, pos = 0, handle = 0;
        jjalls(k.bytes, 2, 'V', k.type, k.eltlen, "INIT", rk_none, index, pos, handle);
        EXPECT_EQ(seg_nvals(pos), k.words) << k.bytes;
        EXPECT_EQ(seg_head(pos), istat_x);
        EXPECT_EQ(seg_trail(pos), istat_x);
        const char* v = reinterpret_cast<const char*>(spos_ptr(pos));
        if (k.words > 0) {
            EXPECT_EQ(v[0], k.type == 'K' ? ' ' : '\0');
        }
        jjlidy(handle, pos);
    }
    c.reclen = reclen0;
    Int index = 0, pos = 0, handle = 0;
    EXPECT_FATAL(jjalls(0, 2, 'V', 'I', 8, "INIT", rk_i, index, pos, handle), "lso .ne. 0");
    EXPECT_FATAL(jjalls(0, 2, 'V', 'K', 8, "INIT", rk_k8, index, pos, handle), "lso .ne. 0");
}

TEST_F(SegmentTest, ExactFitUnloadsNothingAndOverLimitFails) {
    DynMemory& m = jvs().mem;
    const double limit0 = m.limitdyn;
    const Int passes0 = m.nunload;
    m.limitdyn = m.curdyn + 10 + 8;
    Int index = 0, pos = 0, handle = 0;
    jjalls(80, 2, 'V', 'R', 8, "INIT", rk_r, index, pos, handle);
    EXPECT_EQ(m.nunload, passes0);
    EXPECT_EQ(m.curdyn, m.limitdyn);
    jjlidy(handle, pos);
    EXPECT_FATAL(
        {
            Int out[3];
            jjalls(Int(1) << 43, 2, 'V', 'R', 8, "INIT", rk_r, out[0], out[1], out[2]);
        },
        "JEVEUX_62");
    m.limitdyn = limit0;
}

TEST_F(SegmentTest, StatusesMarksAndOwnership) {
    jemarq();
    Int index = 0, pos = 0, handle = 0;
    jjalls(16, 2, 'V', 'I', 8, "INIT", rk_i, index, pos, handle);
    Int mark[2] = {0, 0};
    const double inuse0 = jvs().mem.inuse;
    jjecrs(pos, 2, 7, 0, 'L', mark);
    EXPECT_EQ(seg_head(pos), istat_u);
    EXPECT_EQ(seg_trail(pos), istat_a);
    EXPECT_EQ(jvs().mem.inuse - inuse0, double(seg_size(pos)));
    EXPECT_EQ(mark[0], 1);
    EXPECT_GT(mark[1], 0);
    jjecrs(pos, 2, 7, 0, 'E', mark);  // A -> D
    EXPECT_EQ(seg_trail(pos), istat_d);
    // Taken over by the level of the run: leaves the object list.
    const Int entry = mark[1];
    jvs().mk.ipgc = -1;
    jjecrs(pos, 2, 7, 0, 'L', mark);
    jvs().mk.ipgc = 1;
    EXPECT_EQ(mark[0], -1);
    EXPECT_EQ(mark[1], 0);
    EXPECT_EQ(reinterpret_cast<Int*>(spos_ptr(jvs().mk.objlistpos))[entry - 1], 0);
    // Released D segment read again: keeps D.
    seg_head(pos) = istat_x;
    jvs().mem.inuse -= double(seg_size(pos));
    mark[0] = mark[1] = 0;
    jvs().mk.ipgc = -2;
    jjecrs(pos, 2, 7, 0, 'L', mark);
    jvs().mk.ipgc = 1;
    EXPECT_EQ(seg_trail(pos), istat_d);
    EXPECT_EQ(mark[0], -2);
    EXPECT_EQ(mark[1], 0);
    Int h = 0, t = 0;
    jjlirs(pos, 2, 7, h, t);
    EXPECT_EQ(h, istat_u);
    EXPECT_FATAL(jjlirs(pos, 2, 8, h, t), "JEVEUX1_54");
    EXPECT_FATAL(jjlirs(pos, 1, 7, h, t), "JEVEUX1_55");
    jjlidy(handle, pos);
    jedema();
}

TEST_F(SegmentTest, ZoneMoves) {
    Int index = 0, pos = 0, handle = 0;
    jjalls(64, 2, 'V', 'K', 8, "INIT", rk_none, index, pos, handle);
    char* v = reinterpret_cast<char*>(spos_ptr(pos));
    std::memcpy(v + 8, "ABCDEFGHIJKLMNOP", 16);
    const Int b = (reinterpret_cast<std::intptr_t>(v) - zorigin()) + 1;
    jxdeps(b + 8, b + 16, 16);  // overlapping, upwards
    EXPECT_EQ(std::string_view(v + 16, 16), "ABCDEFGHIJKLMNOP");
    jxdeps(b + 16, b + 3, 16);  // overlapping, downwards, bytes
    EXPECT_EQ(std::string_view(v + 3, 16), "ABCDEFGHIJKLMNOP");
    jjlidy(handle, pos);
    Int tab[3] = {9, 9, 9};
    jedisp(3, tab);
    EXPECT_GT(tab[0], 0);
    EXPECT_EQ(tab[1], 0);
    EXPECT_EQ(tab[2], 0);
}
