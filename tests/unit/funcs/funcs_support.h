// Test support for functions and tables (the store is started by the
// folder's run environment): builders of small functions, and the
// messages the kernel reported (kind, key, arguments) read from the message log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "function_builders.h"
#include "jeveux/jeveux.h"
#include "utilitai/functions.h"

namespace ftest {

struct Logged {
    std::string kind, key;
    std::vector<std::string> texts;
    std::vector<Int> ints;
    std::vector<double> reals;
};
// Messages received by the message log since the last clear_log().
std::vector<Logged> logged();
void clear_log();
// Keys only, "kind key" each (kind without blanks).
std::vector<std::string> logged_keys();

// A real function of one variable on the global base.
using vbtest::make_function;
// A two-variable function: members (x, y) for each parameter value.
void make_nappe(std::string_view name, std::string_view param, const std::vector<double>& pvals,
                std::string_view var, const std::vector<std::vector<double>>& xs,
                const std::vector<std::vector<double>>& ys, std::string_view interp = "LIN LIN",
                std::string_view prol = "EE");
// Destroys every object of the function (or table) name.
void destroy(std::string_view name);

// Evaluates name at the given (names, values).
double eval(std::string_view name, const std::vector<std::string>& names, const std::vector<double>& values,
            Int& ier, std::string_view mode = " ");

// Fixture of the function tests: a store, an empty cache and an empty
// message log before each test; the functions named by names() destroyed
// (and the cache emptied) after it.
class FunctionTest : public ::testing::Test {
protected:
    virtual std::vector<std::string> names() const = 0;
    void SetUp() override;
    void TearDown() override;
};

}  // namespace ftest
