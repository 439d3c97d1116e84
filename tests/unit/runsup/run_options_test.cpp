#include <gtest/gtest.h>

#include <cstdlib>

#include "python_helpers.h"
#include "run_options.h"

namespace {

class RunOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_options();
        reset_tpmax();
        ASSERT_TRUE(run_python(
            "import code_vimbo.testing as _t\n"
            "O = _t.OPTIONS\n"
            "O.set_option('flag', True)\n"
            "O.set_option('real', 1.5)\n"
            "O.set_option('count', 2048)\n"
            "O.set_option('text20', 'ABCDEFGHIJKLMNOPQRST')\n"
            "O.set_option('text3', 'abc')\n"
            "tpmax_reads = 0\n"
            "_get = O.get_option\n"
            "def _counting_get(name):\n"
            "    global tpmax_reads\n"
            "    if name == 'tpmax':\n"
            "        tpmax_reads += 1\n"
            "    return _get(name)\n"
            "O.get_option = _counting_get\n"
            "def _sub_tpmax(seconds):\n"
            "    O.set_option('tpmax', O._values['tpmax'] - seconds)\n"
            "O.sub_tpmax = _sub_tpmax\n"));
    }
    void TearDown() override {
        reset_tpmax();
        fresh_options();
    }
};

}  // namespace

TEST_F(RunOptions, IntegerReader) {
    Int v = -1, iret = -1;
    gtopti("flag    ", v, iret);  // kernel text: trailing blanks are not part of the name
    EXPECT_EQ(v, 1);
    EXPECT_EQ(iret, 0);
    gtopti("real", v, iret);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(iret, 4);
    gtopti("text3", v, iret);
    EXPECT_EQ(iret, 4);
    gtopti("numthreads", v, iret);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(iret, 0);
}

TEST_F(RunOptions, RealReader) {
    double v = -1.0;
    Int iret = -1;
    gtoptr("count", v, iret);
    EXPECT_EQ(v, 2048.0);
    EXPECT_EQ(iret, 0);
    gtoptr("real", v, iret);
    EXPECT_EQ(v, 1.5);
    gtoptr("text3", v, iret);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(iret, 4);
}

TEST_F(RunOptions, TextReader) {
    K16 field;
    Int iret = -1;
    gtoptk("text20", field, iret);
    EXPECT_EQ(field.view(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(iret, 1);
    gtoptk("text3", field, iret);
    EXPECT_EQ(field.view(), "abc             ");
    EXPECT_EQ(iret, 0);
    gtoptk("count", field, iret);
    EXPECT_EQ(iret, 4);
    EXPECT_EQ(field.view(), "abc             ");  // untouched

    int code = -1;
    char* s = vimboc_getopt_string("text3", &code);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(code, 0);
    std::free(s);
    EXPECT_EQ(vimboc_getopt_string("flag", &code), nullptr);
    EXPECT_EQ(code, 4);
}

TEST_F(RunOptions, TimeLimitIsReadOnceUntilLowered) {
    ASSERT_TRUE(run_python("O.set_option('tpmax', 1000.0)"));
    EXPECT_EQ(get_tpmax(), 1000.0);
    EXPECT_EQ(get_tpmax(), 1000.0);
    EXPECT_EQ(python_long("tpmax_reads"), 1);
    rdtmax(100.0);
    EXPECT_EQ(get_tpmax(), 900.0);
    EXPECT_EQ(python_long("tpmax_reads"), 2);
}

TEST_F(RunOptions, TimeLimitThatIsNotANumber) {
    ASSERT_TRUE(run_python("O.set_option('tpmax', 'soon')"));
    EXPECT_EQ(get_tpmax(), -1.0);
    EXPECT_EQ(get_tpmax(), -1.0);
    EXPECT_EQ(python_long("tpmax_reads"), 2);  // nothing cached
}

TEST_F(RunOptions, FailingOptionsObjectEndsTheRun) {
    EXPECT_EXIT(
        {
            run_python("def _boom(name):\n    raise RuntimeError('no')\nO.get_option = _boom\n");
            Int v = 0;
            Int iret = 0;
            gtopti("memory", v, iret);
        },
        ::testing::ExitedWithCode(6), "");
}
