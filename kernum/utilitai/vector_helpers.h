// Small vector helpers: fills, dense products and quadratic forms, scans,
// searches, comparison of reals with a tolerance, conversions. Arrays are
// 1-based; full matrices are stored by columns; a packed symmetric matrix
// holds its upper triangle by columns ((i, j), i <= j, at j(j-1)/2 + i).
// Accumulation code: "ZERO" starts the result from zero, anything else adds.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Fills.
void r8inir(Int n, double s, JvSpan<double> x, Int inc);
void vecini(Int n, double s, JvSpan<double> x);
void vecint(Int n, Int s, JvSpan<Int> x);
struct VecincOpt {
    Int inc = 1;
};
void vecinc(Int n, Complex s, JvSpan<Complex> x, const VecincOpt& opt = {});
void vecink(Int n, std::string_view s, TextTable x);
void pscvec(Int n, double a, JvSpan<const double> x, JvSpan<double> y);
void zlscal(Int n, Complex a, JvSpan<Complex> x, Int inc);

// Products and quadratic forms.
void pmavec(std::string_view cumul, Int n, JvSpan<const double> a, JvSpan<const double> x, JvSpan<double> y);
void pmrvec(std::string_view cumul, Int m, Int n, JvSpan<const double> a, JvSpan<const double> x,
            JvSpan<double> y);
void pmtvec(std::string_view cumul, Int n, JvSpan<const double> a, JvSpan<const double> x, JvSpan<double> y);
void vtmv(Int n, JvSpan<const double> v, JvSpan<const double> m, double& r);
void utvtsv(std::string_view cumul, Int n, JvSpan<const double> s, JvSpan<const double> v, double& r);
void norm_frobenius(Int n, JvSpan<const double> v, double& r);

// Scans and searches.
Int maxint(Int n, JvSpan<const Int> list);
Int somint(Int n, JvSpan<const Int> list);
// Storage position of the first largest value; 0 when n <= 0.
Int blimax(Int n, JvSpan<const Int> list, Int inc);
double sgmxve(Int n, JvSpan<const double> v);
double rminsp(double x1, double x2, double x3, double x4, double x5);
struct InListeEntierOpt {
    Int* pos = nullptr;  // 1-based index of the first occurrence, 0 when absent
};
bool in_liste_entier(Int value, JvSpan<const Int> list, const InListeEntierOpt& opt = {});
void utremt(std::string_view word, TextTable list, Int n, Int& pos);

// Comparison and conversions.
bool compr8(double a, std::string_view rel, double b, double eps, Int crit);
Int bool_to_int(bool l);
namespace vb {
// Smallest integer not below x (named apart from the C library's ceil).
Int ceil(double x);
}  // namespace vb
void veri32();
