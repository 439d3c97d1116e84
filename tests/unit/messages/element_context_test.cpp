// Messages issued while an element routine runs go on with the element context.
#include <gtest/gtest.h>
#include <pybind11/pybind11.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Supervis/Exceptions.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {
Int gDriverStatus = 0;
std::vector<std::string> gContextLetters;
// false: the context adds nothing and leaves the message continued.
bool gContextEndsMessage = true;
}  // namespace

// Stand-in element driver of this test: its status, and the end of a message
// with the element context (issued through the engine, with the letter alone).
Int calcul_status() { return gDriverStatus; }
void temess(std::string_view typ) {
    gContextLetters.emplace_back(typ);
    if (!gContextEndsMessage) return;
    const K256 text("cell M1");
    const Int i = 0;
    const double r = 0.0;
    utmess_core(typ, "CALCUL_49", {&text, 1}, {&i, 1}, {&r, 1}, 0, " ");
}

namespace {
std::vector<std::pair<std::string, std::string>> logged() {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto item : py::module_::import("code_vimbo.testing").attr("LOG").attr("history")) {
        auto t = item.cast<py::tuple>();
        out.emplace_back(t[0].cast<std::string>(), t[1].cast<std::string>());
    }
    return out;
}
}  // namespace

TEST(ElementContext, ErrorAndFatalAreContinuedWithTheCell) {
    py::module_::import("code_vimbo.testing").attr("LOG").attr("clear")();
    gDriverStatus = 3;
    gContextLetters.clear();
    utmess("E", "ELEM_1");
    utmess("I", "ELEM_2");
    try {
        utmess("F", "ELEM_3", {.sk = "x"});
        ADD_FAILURE() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "ELEM_3");
    }
    gDriverStatus = 0;
    using P = std::pair<std::string, std::string>;
    const auto h = logged();
    ASSERT_GE(h.size(), 5u);
    EXPECT_EQ(h[0], P("E+", "ELEM_1"));
    EXPECT_EQ(h[1], P("E", "CALCUL_49"));
    EXPECT_EQ(h[2], P("I", "ELEM_2"));
    EXPECT_EQ(h[3], P("F+", "ELEM_3"));
    EXPECT_EQ(h[4], P("F", "CALCUL_49"));
    EXPECT_EQ(gContextLetters, (std::vector<std::string>{"E", "F"}));
}

// With the element context ending the message, a failed check raises DVP_1.
TEST(ElementContext, FailedAssertionRaisesWhenTheContextEndsTheMessage) {
    gDriverStatus = 3;
    const Int family = -1;
    try {
        ASSERT(family > 0);
        ADD_FAILURE() << "continued past the check";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "DVP_1");
        EXPECT_EQ(e.valk().at(0), "family > 0");
    }
    gDriverStatus = 0;
}

// A failed check inside an element routine whose fatal message is continued
// and that nothing ends: no exception was raised, so the run ends with code 6
// instead of going on with the index the check refused.
TEST(ElementContextDeathTest, FailedAssertionLeftContinuedEndsTheRunWithCode6) {
    EXPECT_EXIT(
        {
            gDriverStatus = 3;
            gContextEndsMessage = false;
            const Int family = -1;
            ASSERT(family > 0);
            std::fprintf(stderr, "continued past the check\n");
            std::_Exit(42);
        },
        ::testing::ExitedWithCode(6), "DVP_1 .*element_context_test.cpp [0-9]+ : family > 0");
}
