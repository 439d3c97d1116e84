#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "message_capture.h"
#include "python_helpers.h"
#include "run_options.h"
#include "supervis/support_services.h"
#include "supervis/timers.h"

// Reductions over the processes, as a test double: this executable's
// vbmpi_info (run_heading_test.cpp) makes this process rank 1 of 2; the other
// process brings the values below for each of the three vectors in turn.
namespace {
const double kOtherProcess[3] = {3.0, 1.0, 4.0};
int gReduction = 0;
}  // namespace

void vbmpi_comm_vect(std::string_view op, std::string_view type, const VbmpiValues& v) {
    ASSERT_EQ(op, "MPI_MAX");
    ASSERT_EQ(type, "R");
    ASSERT_EQ(v.nbval.value_or(0), 2);
    v.vr[0] = std::max(v.vr[0], kOtherProcess[gReduction++ % 3]);
}

namespace {

class Timers : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_options();
        reset_tpmax();
        captured_messages().clear();
        mestp1() = Mestp1{};
    }
    void TearDown() override {
        mestp1() = Mestp1{};
        captured_messages().clear();
    }
};

std::array<double, 7> values_of(std::string_view name) {
    std::array<double, 7> v;
    v.fill(-1.0);
    uttcpr(name, 7, v.data());
    return v;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST_F(Timers, SlotZeroOnlyGivesTheRemainingTime) {
    std::array<double, 7> v;
    v.fill(-7.0);
    uttcp0(0, "INIT", 7, v.data());
    EXPECT_GT(v[0], 86400.0 - 3600.0);
    EXPECT_LE(v[0], 86400.0);
    for (int k = 1; k < 7; ++k) EXPECT_EQ(v[static_cast<std::size_t>(k)], -7.0);

    EXPECT_THROW(uttcp0(201, "INIT", 7, v.data()), FatalMessage);
    EXPECT_THROW(uttcp0(3, "STOP", 7, v.data()), FatalMessage);
    EXPECT_EQ(take_keys(), (std::vector<std::string>{"UTILITAI5_54", "UTILITAI5_57"}));
}

TEST_F(Timers, MeasuresAccumulateAndInitResets) {
    uttcpu("CPU.MEMD.1", "INIT", "3#Dechargement");
    for (int round = 0; round < 3; ++round) {
        uttcpu("CPU.MEMD.1", "DEBUT", " ");
        auto during = values_of("CPU.MEMD.1");
        EXPECT_GT(during[0], 0.0);
        for (int k = 1; k < 7; ++k) EXPECT_EQ(during[static_cast<std::size_t>(k)], 0.0);
        volatile double x = 0.0;
        for (int i = 0; i < 200000; ++i) x = x + 1.0;
        uttcpu("CPU.MEMD.1", "FIN", " ");
    }
    auto v = values_of("CPU.MEMD.1");
    EXPECT_EQ(v[1], 3.0);
    EXPECT_DOUBLE_EQ(v[2], v[4] + v[5]);
    EXPECT_GE(v[6], 0.0);
    EXPECT_DOUBLE_EQ(v[3], v[6] / 3.0);

    uttcpu("CPU.MEMD.1", "INIT", "3#Dechargement");
    v = values_of("CPU.MEMD.1");
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[6], 0.0);
    EXPECT_TRUE(take_keys().empty());
}

TEST_F(Timers, ActionsOutOfOrderAreFatal) {
    uttcpu("TEST.ORDER", "INIT", "9#Ordre");
    EXPECT_THROW(uttcpu("TEST.ORDER", "FIN", " "), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_56");
    EXPECT_EQ(captured_messages()[0].valk, (std::vector<std::string>{"FIN", "INIT "}));
    captured_messages().clear();

    uttcpu("TEST.ORDER", "DEBUT", " ");
    EXPECT_THROW(uttcpu("TEST.ORDER", "DEBUT", " "), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].valk, (std::vector<std::string>{"DEBUT", "DEBUT"}));
}

TEST_F(Timers, UnregisteredNamesAreIgnored) {
    uttcpu("TEST.NEVER", "DEBUT", " ");
    uttcpu("TEST.NEVER", "FIN", " ");
    auto v = values_of("TEST.NEVER");
    for (double x : v) EXPECT_EQ(x, -1.0);
    EXPECT_TRUE(take_keys().empty());
}

TEST_F(Timers, PrintingByDetailLevel) {
    mestp1().detail_level = 1;
    uttcpg("INIT", " ");
    for (const char* name : {"CPU.RESO.1", "CPU.RESO.2", "CPU.CALC.3"}) {
        uttcpu(name, "DEBUT", " ");
        uttcpu(name, "FIN", " ");
    }
    testing::internal::CaptureStdout();
    uttcpg("IMPR", "CUMU");
    uttcpg("IMPR", "INCR");
    auto lines = lines_of(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 1u) << "level 1: principal timers only, no increments";
    EXPECT_EQ(lines[0].substr(0, 58),
              "#1      Resolution des systemes lineaires                 ");
    EXPECT_EQ(lines[0].substr(58, 27), "CPU (USER+SYST/SYST/ELAPS):");
    EXPECT_EQ(lines[0].size(), 58u + 27u + 30u);

    mestp1().detail_level = 3;
    testing::internal::CaptureStdout();
    uttcpg("IMPR", "INCR");
    uttcpg("IMPR", "INCR");
    lines = lines_of(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 6u) << "three timers measured, printed twice; the others never completed a measure";
    EXPECT_EQ(lines[2].substr(0, 58),
              "#2.1.1  Routines te00ij                                   ");
    // Second increment print without a measure in between: zeros.
    EXPECT_EQ(lines[5].substr(85), "      0.00      0.00      0.00");

    mestp1().detail_level = 0;
    uttcpg("INIT", " ");  // predefined timers disabled: nothing reset
    EXPECT_EQ(values_of("CPU.RESO.1")[1], 1.0);
    testing::internal::CaptureStdout();
    uttcpg("IMPR", "CUMU");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Timers, LongNameMustHoldALevel) {
    uttcpu("TEST.BADNAME", "INIT", "#Pas de niveau");
    uttcpu("TEST.BADNAME", "DEBUT", " ");
    uttcpu("TEST.BADNAME", "FIN", " ");
    testing::internal::CaptureStdout();
    EXPECT_THROW(uttcpi("TEST.BADNAME", 6, "CUMU"), FatalMessage);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "DVP_1");
    EXPECT_EQ(captured_messages()[0].valk[0], "i1 .gt. 1 .and. i1 .le. 8");
}

TEST_F(Timers, PredefinedList) {
    std::array<K24, 30> names;
    std::array<K80, 30> longNames;
    std::array<FixedText<1>, 30> kinds;
    Int n = -1;
    uttcpl(30, n, TextTable::of(names.data(), 30), TextTable::of(longNames.data(), 30),
           TextTable::of(kinds.data(), 30));
    EXPECT_EQ(n, 0);
    mestp1().detail_level = 2;
    uttcpl(30, n, TextTable::of(names.data(), 30), TextTable::of(longNames.data(), 30),
           TextTable::of(kinds.data(), 30));
    ASSERT_EQ(n, 14);
    EXPECT_EQ(names[7].str(), "CPU.CALC.3");
    EXPECT_EQ(longNames[7].str(), "2.1.1#Routines te00ij");
    EXPECT_EQ(kinds[7].str(), "S");
    EXPECT_EQ(names[13].str(), "CPU.CMPI.1");
    EXPECT_EQ(kinds[13].str(), "P");
    EXPECT_THROW(uttcpl(10, n, TextTable::of(names.data(), 10), TextTable::of(longNames.data(), 10),
                        TextTable::of(kinds.data(), 10)),
                 FatalMessage);
}

TEST_F(Timers, MeanAndDeviation) {
    const double x[] = {1.0, 2.0, 3.0, 4.0};
    double mean = 0.0, dev = 0.0;
    stati1(4, x, mean, dev);
    EXPECT_DOUBLE_EQ(mean, 2.5);
    EXPECT_DOUBLE_EQ(dev, std::sqrt(1.25));
    EXPECT_THROW(stati1(0, x, mean, dev), FatalMessage);
    EXPECT_EQ(captured_messages().back().valk[0], "nval .ge. 1");
}

TEST_F(Timers, AverageOverProcesses) {
    mestp1().detail_level = 1;
    mestp1().average = 1;
    gReduction = 0;
    uttcpu("TEST.AVERAGE", "INIT", "5#Moyenne");
    uttcpu("TEST.AVERAGE", "DEBUT", " ");
    uttcpu("TEST.AVERAGE", "FIN", " ");
    testing::internal::CaptureStdout();
    uttcpi("TEST.AVERAGE", 6, "CUMU");
    uttcpi("TEST.UNKNOWN", 6, "CUMU");  // prints nothing but takes part in the reductions
    auto lines = lines_of(testing::internal::GetCapturedStdout());
    EXPECT_EQ(gReduction, 6);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 58), "#5          (MOYENNE    DIFF. PROCS)                      ");
    EXPECT_EQ(lines[2].substr(0, 58), "#5          (ECART-TYPE DIFF. PROCS)                      ");
    // Elapsed: this process almost 0, the other 4 s.
    EXPECT_EQ(lines[1].substr(105), "      2.00");
    EXPECT_EQ(lines[2].substr(105), "      2.00");
}
