// Scalar Newton solver and tolerance search.
#include "utilifor/newton_solver.h"

#include <algorithm>
#include <cmath>

#include "supervis/utmess.h"
#include "machine_constants.h"
#include "vb/text.h"

namespace scalar_newton_module {

bool is_small(double df, double f) { return std::abs(df) <= 1.0 && std::abs(f) > std::abs(df) * r8gaem(); }

double utnewt(double x, double f, double df, Int ite, Newton_state& mem, const UtnewtOpt& opt) {
    ASSERT_T(ite >= 1, "ite .ge. 1");
    if (ite == 1) {
        mem.low_set = opt.xmin.has_value();
        mem.high_set = opt.xmax.has_value();
        if (opt.xmin) {
            ASSERT_T(*opt.xmin <= x, "xmin .le. x");
            mem.low = *opt.xmin;
        }
        if (opt.xmax) {
            ASSERT_T(x <= *opt.xmax, "x .le. xmax");
            mem.high = *opt.xmax;
        }
        mem.usemin = opt.usemin.value_or(true);
        mem.usemax = opt.usemax.value_or(true);
        mem.at_low = mem.low_set && x == mem.low;
        mem.at_high = mem.high_set && x == mem.high;
        mem.f_prev = 0.0;
    }
    if (mem.at_low) ASSERT_T(mem.usemin, "mem%usemin");
    if (mem.at_high) ASSERT_T(mem.usemax, "mem%usemax");
    if (!(mem.low_set && mem.high_set)) ASSERT_T(df > 0.0, "df .gt. 0");
    if (mem.at_low) ASSERT_T(f <= 0.0, "f .le. 0");
    if (mem.at_high) ASSERT_T(f >= 0.0, "f .ge. 0");

    if (f <= 0.0) {
        mem.low = x;
        mem.low_set = true;
        mem.usemin = false;
    }
    if (f >= 0.0) {
        mem.high = x;
        mem.high_set = true;
        mem.usemax = false;
    }

    const bool both = mem.low_set && mem.high_set;
    double y;
    if (df <= 0.0) {
        y = 0.5 * (mem.low + mem.high);
    } else if (both && ite > 1 && std::abs(f) > std::abs(mem.f_prev) / 2.0) {
        y = 0.5 * (mem.low + mem.high);
    } else if (is_small(df, f)) {
        ASSERT_T(both, ".false.");
        y = 0.5 * (mem.low + mem.high);
    } else {
        y = x - f / df;
    }

    mem.f_prev = f;
    mem.at_low = false;
    mem.at_high = false;
    if (mem.low_set && y <= mem.low) {
        if (mem.usemin) {
            y = mem.low;
            mem.at_low = true;
        } else {
            y = 0.5 * (mem.low + x);
        }
    }
    if (mem.high_set && y >= mem.high) {
        if (mem.usemax) {
            y = mem.high;
            mem.at_high = true;
        } else {
            y = 0.5 * (mem.high + x);
        }
    }
    return y;
}

}  // namespace scalar_newton_module

namespace searchlist_module {

void getbounds(JvSpan<double> bounds, double value, double tol, std::string_view crit) {
    double a, b;
    if (feq(crit, "RELATIF")) {
        a = (1.0 - tol) * value;
        b = (1.0 + tol) * value;
    } else if (feq(crit, "ABSOLU")) {
        a = value - tol;
        b = value + tol;
    } else {
        ASSERT_T(false, "VIMBO_FALSE");
        return;
    }
    bounds(1) = std::min(a, b);
    bounds(2) = std::max(a, b);
}

bool almostequal(double x, double value, double tol, std::string_view crit) {
    double b[2];
    getbounds({b, 2}, value, tol, crit);
    return b[0] <= x && x <= b[1];
}

namespace {

template <typename Allowed>
void candidates(std::vector<Int>& indices, double value, JvSpan<const double> list, double tol,
                std::string_view crit, Allowed allowed) {
    double b[2];
    getbounds({b, 2}, value, tol, crit);
    indices.clear();
    for (Int i = 1; i <= list.size(); ++i)
        if (allowed(i) && b[0] <= list(i) && list(i) <= b[1]) indices.push_back(i);
}

void candidates_opt(std::vector<Int>& indices, double value, JvSpan<const double> list, double tol,
                    std::string_view crit, const SearchOpt& opt) {
    if (opt.mask)
        candidates(indices, value, list, tol, crit, [&](Int i) { return (*opt.mask)(i); });
    else
        candidates(indices, value, list, tol, crit, [](Int) { return true; });
}

}  // namespace

void searchcandidates(std::vector<Int>& indices, double value, JvSpan<const double> list, double tol,
                      std::string_view crit, JvSpan<const bool> mask) {
    candidates(indices, value, list, tol, crit, [&](Int i) { return mask(i); });
}

bool isunique(double value, JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt) {
    std::vector<Int> idx;
    candidates_opt(idx, value, list, tol, crit, opt);
    return idx.size() == 1;
}

Int getunique(double value, JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt) {
    std::vector<Int> idx;
    candidates_opt(idx, value, list, tol, crit, opt);
    return idx.size() == 1 ? idx[0] : 0;
}

bool allunique(JvSpan<const double> list, double tol, std::string_view crit, const SearchOpt& opt) {
    for (Int i = 1; i <= list.size(); ++i)
        if (!isunique(list(i), list, tol, crit, opt)) return false;
    return true;
}

}  // namespace searchlist_module
