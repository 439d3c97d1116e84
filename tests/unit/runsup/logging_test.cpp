#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "message_capture.h"
#include "supervis/keyword_access.h"
#include "supervis/logging.h"

// Keywords of the current command seen by the information level: a test
// double of the keyword readers for this executable.
namespace {
Int gInfo = 0;                      // 0: the catalogue has no INFO
std::vector<std::string> gInfoDbg;  // values of INFO_DBG
}  // namespace

Int getexm(std::string_view, std::string_view motcle) {
    return feq(motcle, "INFO") ? (gInfo != 0 ? 1 : 0) : 1;
}
void getvis(std::string_view, std::string_view motcle, const GetvArgs<Int>& args) {
    if (feq(motcle, "INFO") && gInfo != 0) {
        if (args.scal) *args.scal = gInfo;
        if (args.nbret) *args.nbret = 1;
    } else if (args.nbret) {
        *args.nbret = 0;
    }
}
void getvtx(std::string_view, std::string_view, const GetvTextArgs& args) {
    const Int n = static_cast<Int>(gInfoDbg.size());
    const Int room = args.nbval.value_or(1);
    if (args.vect.p != nullptr)
        for (Int i = 1; i <= std::min(n, room); ++i) fassign(args.vect(i), gInfoDbg[static_cast<std::size_t>(i - 1)]);
    if (args.nbret) *args.nbret = n > room ? -n : n;
}

namespace {

class LoggingChannels : public ::testing::Test {
  protected:
    void SetUp() override { captured_messages().clear(); }
    void TearDown() override {
        unsetenv("VIMBO_LOGLEVEL_MEM");
        unsetenv("VIMBO_LOGLEVEL_MGIS");
        unsetenv("VIMBO_LOGLEVEL");
        logging_module::initialize();
    }
};

Int level_from_env(const char* value, std::string* printed = nullptr) {
    if (value)
        setenv("VIMBO_LOGLEVEL_MEM", value, 1);
    else
        unsetenv("VIMBO_LOGLEVEL_MEM");
    logging_module::initialize();
    testing::internal::CaptureStdout();
    const Int level = getlevel(logging_module::LOGLEVEL_MEM);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return level;
}

}  // namespace

TEST_F(LoggingChannels, LevelsFromTheEnvironment) {
    struct Case {
        const char* value;
        Int level;
    };
    const Case cases[] = {{"DEBUG", 10}, {"VERBOSE", 15}, {"INFO", 20}, {"WARNING", 30},
                          {"ERROR", 40}, {nullptr, 20}, {"", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        std::string printed;
        EXPECT_EQ(level_from_env(c.value, &printed), c.level);
        EXPECT_EQ(printed, "");
    }
    level_from_env("VERBOSE");
    EXPECT_TRUE(is_enabled(logging_module::LOGLEVEL_MEM, logging_module::VERBOSE));
    EXPECT_TRUE(is_enabled(logging_module::LOGLEVEL_MEM, logging_module::WARNING));
    EXPECT_FALSE(is_enabled(logging_module::LOGLEVEL_MEM, logging_module::DEBUG));
}

TEST_F(LoggingChannels, InvalidValueWarnsAndGivesError) {
    for (const char* value : {"verbose", "DEBUGGING", "20"}) {
        SCOPED_TRACE(value);
        std::string printed;
        EXPECT_EQ(level_from_env(value, &printed), logging_module::ERROR);
        const std::string eight = (std::string(value) + "        ").substr(0, 8);
        EXPECT_EQ(printed, " WARNING: expecting one of DEBUG, VERBOSE, INFO, WARNING, \"ERROR, not: " + eight + "\n");
    }
    // Determined once: the variable is not read again.
    setenv("VIMBO_LOGLEVEL_MEM", "DEBUG", 1);
    EXPECT_EQ(getlevel(logging_module::LOGLEVEL_MEM), logging_module::ERROR);
}

TEST_F(LoggingChannels, GeneralChannelIgnoresItsVariable) {
    setenv("VIMBO_LOGLEVEL", "DEBUG", 1);
    setenv("VIMBO_LOGLEVEL_MGIS", "WARNING", 1);
    logging_module::initialize();
    EXPECT_EQ(getlevel(1), logging_module::INFO);
    EXPECT_EQ(getlevel(logging_module::LOGLEVEL_MGIS), logging_module::WARNING);
    setlevel(logging_module::LOGLEVEL_MGIS, logging_module::DEBUG);
    EXPECT_TRUE(is_enabled(logging_module::LOGLEVEL_MGIS, logging_module::DEBUG));
}

TEST_F(LoggingChannels, ChannelOutOfRangeIsAnAssertion) {
    EXPECT_THROW(getlevel(4), FatalMessage);
    EXPECT_THROW(setlevel(0, 20), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 2u);
    EXPECT_EQ(captured_messages()[0].key, "DVP_1");
    EXPECT_EQ(captured_messages()[0].valk[0], "logid .gt. 0 .and. logid .le. LOGLEVEL_SIZE");
}

namespace {
class InformationLevel : public ::testing::Test {
  protected:
    void TearDown() override {
        gInfo = 0;
        gInfoDbg.clear();
        inf001() = Inf001{};
        czdbg() = Czdbg{};
    }
    static Int dbg(std::string_view area) {
        Int ifm = 0, niv = -1;
        infdbg(area, ifm, niv);
        EXPECT_EQ(ifm, 6);
        return niv;
    }
};
}  // namespace

TEST_F(InformationLevel, InfoKeywordSetsBothLevels) {
    gInfo = 0;
    infmaj();
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    EXPECT_EQ(ifm, 6);
    EXPECT_EQ(niv, 1);
    gInfo = 2;
    infmaj();
    infniv(ifm, niv);
    EXPECT_EQ(niv, 2);
    EXPECT_EQ(inf001().reference_level, 2);
}

TEST_F(InformationLevel, MuteAndRestore) {
    infmaj_ext(1);
    infmue();
    EXPECT_EQ(inf001().current_level, 0);
    infbav();
    EXPECT_EQ(inf001().current_level, 1);
    infmaj_ext(2);
    infmue();  // reference level 2: not muted
    EXPECT_EQ(inf001().current_level, 2);
    inf001().current_level = 0;
    infbav();
    EXPECT_EQ(inf001().current_level, 2);
}

TEST_F(InformationLevel, DebugListNarrowsLevelTwo) {
    gInfo = 2;
    gInfoDbg = {"CONTACT", "UNKNOWN"};
    infmaj();
    inidbg();
    EXPECT_EQ(dbg("CONTACT"), 2);
    EXPECT_EQ(dbg("MECANONLINE"), 1);
    EXPECT_EQ(dbg("PRE_CALCUL"), 1);
    EXPECT_EQ(dbg("XFEM"), 2);

    gInfoDbg.clear();
    inidbg();
    for (auto area : {"CONTACT", "MECANONLINE", "PILOTAGE", "FACTOR", "APPARIEMENT", "SOLVEUR"}) EXPECT_EQ(dbg(area), 2);

    gInfo = 1;
    gInfoDbg = {"CONTACT"};
    infmaj();
    inidbg();
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(czdbg().slot[k].lxlgut(), 0u);
    for (auto area : {"CONTACT", "MECANONLINE", "SOLVEUR", "XFEM"}) EXPECT_EQ(dbg(area), 1);
}
