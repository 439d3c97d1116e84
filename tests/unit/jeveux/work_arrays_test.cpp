// Heap work arrays counted in the store's budget.
#include "store_fixture.h"
#include "utilitai/memory_figures.h"

using namespace jv;

class WorkArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvtest::ensure_store();
        check_vimbo_allocate(2);
        check_vimbo_allocate(0);
    }
};

TEST_F(WorkArrayTest, CountedWordsAndInitialValues) {
    DynMemory& m = jvs().mem;
    const double cur0 = m.curdyn;
    JvSpan<bool> l;
    vb_allocate(1000, l);
    EXPECT_EQ(m.curdyn - cur0, 1000.0);
    EXPECT_FALSE(l(1000));
    JvSpan<Int4> s;
    vb_allocate(3, s);
    EXPECT_EQ(m.curdyn - cur0, 1001.0);
    EXPECT_EQ(s(3), 0);
    JvSpan<K80> k;
    vb_allocate(2, k);
    EXPECT_EQ(m.curdyn - cur0, 1021.0);
    EXPECT_EQ(k(2).view(), std::string(80, ' '));
    vb_deallocate(k);
    EXPECT_TRUE(k.empty());
    EXPECT_EQ(m.curdyn - cur0, 1001.0);
    vb_deallocate(k);  // null: nothing
    EXPECT_EQ(m.curdyn - cur0, 1001.0);
    JvSpan<Int4> s2;
    vb_allocate(3, s2);
    vb_deallocate(l);
    // Two S vectors of 3 left: released together, 24 div 8 = 3 words.
    EXPECT_EQ(m.curdyn - cur0, 2.0);
    check_vimbo_allocate(2);
    EXPECT_EQ(m.curdyn - cur0, -1.0);
    EXPECT_FATAL(
        {
            JvSpan<double> r;
            vb_allocate(0, r);
        },
        "UTILITAI_78");
}

TEST_F(WorkArrayTest, SlotReuseLeftoverAndLimit) {
    DynMemory& m = jvs().mem;
    const double cur0 = m.curdyn;
    JvSpan<double> r;
    vb_allocate(10, r);
    double* first = r.data();
    r(10) = 1.0;
    vb_deallocate(r);
    EXPECT_EQ(m.curdyn, cur0);
    EXPECT_EQ(m.cuvtrav, 0.0);
    vb_allocate(1000, r);
    (void)first;
    // Left at the end of the command: alarm, and released.
    check_vimbo_allocate(1);
    EXPECT_EQ(m.curdyn, cur0 - 0.0);
    EXPECT_FATAL(
        {
            std::vector<JvSpan<Int>> v(1001);
            for (auto& x : v) vb_allocate(1, x);
        },
        "DVP_7");
    EXPECT_FATAL(
        {
            // Fits exactly: nothing is unloaded.
            const Int passes = jvs().mem.nunload;
            jvs().mem.limitdyn = jvs().mem.curdyn + 10;
            JvSpan<double> fit;
            vb_allocate(10, fit);
            if (jvs().mem.nunload != passes) std::_Exit(0);
            // Far beyond any limit, even after unloading.
            JvSpan<double> big;
            vb_allocate(Int(1) << 40, big);
        },
        "JEVEUX_62");
}

TEST_F(WorkArrayTest, MemoryLimitAdjustedOncePerRun) {
    // The store was started (first adjustment done): the limit stays and the
    // total becomes the process peak plus the limit.
    double v[3] = {0, 0, 0};
    Int iret = 0;
    utgtme(3, {"LIMIT_JV", "MEM_INIT", "VMPEAK"}, std::span<double>(v, 3), iret);
    ASSERT_EQ(iret, 0);
    if (v[2] <= 0) GTEST_SKIP() << "process memory not measurable";
    EXPECT_GE(v[1], 1.0);
    adjust_memlimit(false);
    double w[3] = {0, 0, 0};
    utgtme(3, {"LIMIT_JV", "MEM_TOTA", "VMPEAK"}, std::span<double>(w, 3), iret);
    EXPECT_NEAR(w[0], v[0], 1e-9);
    EXPECT_NEAR(w[1], w[2] + w[0], 1.0);
}
