// Scalar Newton solver safeguarded by a narrowing bracket (for the root of an
// increasing function), and search of the entries of a list of reals equal to
// a value within a tolerance. Callers write `using namespace
// scalar_newton_module;` / `using namespace searchlist_module;`.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "vb/types.h"
#include "vb/views.h"

namespace scalar_newton_module {

// Kept by the caller between the iterations of one solve; zero at creation.
struct Newton_state {
    bool low_set = false;
    bool high_set = false;
    bool at_low = false;
    bool at_high = false;
    bool usemin = false;
    bool usemax = false;
    double low = 0.0;
    double high = 0.0;
    double f_prev = 0.0;
};

// Optional arguments of utnewt, read only when ite is 1.
struct UtnewtOpt {
    std::optional<double> xmin;
    std::optional<double> xmax;
    std::optional<bool> usemin;  // default true
    std::optional<bool> usemax;  // default true
};

// Next iterate from the current one x, f(x) and f'(x); ite counts from 1.
double utnewt(double x, double f, double df, Int ite, Newton_state& mem, const UtnewtOpt& opt = {});
// True when the Newton step f/df would exceed the kernel's range.
bool is_small(double df, double f);

}  // namespace scalar_newton_module

namespace searchlist_module {

// Criterion: "RELATIF" or "ABSOLU".
void getbounds(JvSpan<double> bounds, double value, double tol, std::string_view crit);
bool almostequal(double x, double value, double tol, std::string_view crit);
// 1-based indices i, increasing, with mask(i) and list(i) within the bounds of value.
void searchcandidates(std::vector<Int>& indices, double value, JvSpan<const double> list, double tol,
                      std::string_view crit, JvSpan<const bool> mask);

struct SearchOpt {
    std::optional<JvSpan<const bool>> mask;  // absent: every entry allowed
};
bool isunique(double value, JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt = {});
// Index of the only candidate, 0 when there is none or more than one.
Int getunique(double value, JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt = {});
bool allunique(JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt = {});

}  // namespace searchlist_module
