// The bridge's calls into the registered options object and message log.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include "message_bridge.h"
#include "shared_variables.h"

namespace py = pybind11;

namespace {
// An options object that records the bridge's calls, registered for one test.
class RecordingOptions : public ::testing::Test {
  protected:
    py::object options;
    PyObject* saved = nullptr;
    void SetUp() override {
        py::dict ns;
        py::exec(R"(
class Options:
    def __init__(self):
        self.calls = []
    def print_header(self, part):
        self.calls.append(("print_header", part))
    def checksd(self, sd, typ):
        self.calls.append(("checksd", sd, typ))
        return 3
    def testresu_print(self, *args, **kwargs):
        self.calls.append(("testresu_print", args, kwargs))
options = Options()
)",
                 ns);
        options = ns["options"];
        saved = get_sh_params();
        register_sh_params(options.ptr());
    }
    void TearDown() override { register_sh_params(saved); }
    py::object call(int i) { return options.attr("calls")[py::int_(i)]; }
};
}  // namespace

TEST_F(RecordingOptions, HeaderAndCheckOfADataStructure) {
    prhead(1);
    EXPECT_EQ(cheksd("MA      ", "MAILLAGE"), 3);
    EXPECT_EQ(call(0).cast<py::tuple>()[1].cast<int>(), 1);
    auto c = call(1).cast<py::tuple>();
    EXPECT_EQ(c[1].cast<std::string>(), "MA      ");
    EXPECT_EQ(c[2].cast<std::string>(), "MAILLAGE");
}

TEST_F(RecordingOptions, ResultCheckLinesByValueType) {
    testresu_print("REF_LABEL       ", "LEGEND          ", 1, 0, 1, 1e-6, 1, 2.0, 2.5, 0, 0, {}, {}, 1.0);
    testresu_print("REF", "LEG", 0, 1, 0, 0.0, 2, 0.0, 0.0, 7, 8, {}, {}, 0.5);
    testresu_print("REF", "LEG", 0, 0, 0, 0.0, 3, 0.0, 0.0, 0, 0, {1.0, 2.0}, {3.0, -1.0}, 1.0);
    auto real = call(0).cast<py::tuple>();
    auto args = real[1].cast<py::tuple>();
    EXPECT_EQ(args[0].cast<std::string>(), "REF_LABEL       ");
    EXPECT_EQ(args[2].cast<int>(), 1);
    EXPECT_DOUBLE_EQ(args[5].cast<double>(), 1e-6);
    auto kw = real[2].cast<py::dict>();
    EXPECT_DOUBLE_EQ(kw["ref"].cast<double>(), 2.0);
    EXPECT_DOUBLE_EQ(kw["val"].cast<double>(), 2.5);
    EXPECT_FALSE(kw.contains("compare"));
    auto integer = call(1).cast<py::tuple>()[2].cast<py::dict>();
    EXPECT_EQ(integer["ref"].cast<Int>(), 7);
    EXPECT_EQ(integer["val"].cast<Int>(), 8);
    EXPECT_DOUBLE_EQ(integer["compare"].cast<double>(), 0.5);
    auto cplx = call(2).cast<py::tuple>()[2].cast<py::dict>();
    EXPECT_DOUBLE_EQ(cplx["val"].attr("real").cast<double>(), 3.0);
    EXPECT_DOUBLE_EQ(cplx["val"].attr("imag").cast<double>(), -1.0);
    EXPECT_DOUBLE_EQ(cplx["ref"].attr("imag").cast<double>(), 2.0);
}

TEST(MessageBridge, AlarmsAndCountersOfTheLog) {
    py::object log = py::module_::import("code_vimbo.testing").attr("LOG");
    const Int before = gtalrm();
    utalrm("OFF", "ALARM_9   ");
    EXPECT_TRUE(log.attr("disabled").contains("ALARM_9"));
    utalrm("ON", "ALARM_9");
    EXPECT_FALSE(log.attr("disabled").contains("ALARM_9"));
    const Int one = 1;
    const double zero = 0.0;
    utprin("A ", 1, "ALARM_9                 ", 0, nullptr, 256, 1, &one, 1, &zero, " ");
    EXPECT_EQ(gtalrm(), before + 1);
    EXPECT_EQ(chkmsg(0), log.attr("check_counter")(0).cast<Int>());
}

TEST(MessageBridgeDeathTest, FailingMessageLogEndsTheRun) {
    EXPECT_EXIT(
        {
            register_sh_msglog(Py_None);
            utprin("I ", 1, "K_1", 0, nullptr, 256, 0, nullptr, 0, nullptr, " ");
        },
        ::testing::ExitedWithCode(6), "");
}

TEST(MessageBridge, StoreStatusFlag) {
    const int saved = get_sh_jeveux_status();
    register_sh_jeveux_status(1);
    EXPECT_EQ(isjvup(), 1);
    xfini();
    EXPECT_EQ(isjvup(), 0);
    EXPECT_EQ(get_sh_jeveux_status(), 0);
    register_sh_jeveux_status(saved);
}
