// Tensor helpers of behaviour laws.
#include "utilitai/tensor_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "machine_constants.h"

namespace {
TensorDims gTdim;

// Euclidean norm accumulated with scaling (scale 1, sum 0 at the start).
template <typename F>
double scaled_norm(Int n, F x) {
    double scale = 1.0, sum = 0.0;
    for (Int i = 1; i <= n; ++i) {
        const double v = x(i);
        if (v == 0.0) continue;
        const double av = std::abs(v);
        if (av > scale) {
            sum = 1.0 + sum * (scale / av) * (scale / av);
            scale = av;
        } else {
            sum += (v / scale) * (v / scale);
        }
    }
    return scale * std::sqrt(sum);
}

}  // namespace

TensorDims& tdim() { return gTdim; }

void lcdevi(JvSpan<const double> a, JvSpan<double> d) {
    const Int ndt = gTdim.ndt, ndi = gTdim.ndi;
    double tr = 0.0;
    for (Int i = 1; i <= ndi; ++i) tr += a(i);
    tr /= 3.0;
    double tmp[6] = {0, 0, 0, 0, 0, 0};
    for (Int i = 1; i <= ndt; ++i) tmp[i - 1] = a(i);
    for (Int i = 1; i <= ndi; ++i) tmp[i - 1] -= tr;
    for (Int i = 1; i <= 6; ++i) d(i) = tmp[i - 1];
}

double lcnrts(JvSpan<const double> s) {
    double q = 0.0;
    for (Int i = 1; i <= gTdim.ndt; ++i) q += s(i) * s(i);
    return std::sqrt(1.5 * q);
}

double lcnrte(JvSpan<const double> e) {
    double q = 0.0;
    for (Int i = 1; i <= gTdim.ndt; ++i) q += e(i) * e(i);
    return std::sqrt(0.66666666666666 * q);
}

double lciv2s(JvSpan<const double> s) {
    double d[6];
    lcdevi(s, {d, 6});
    return lcnrts({d, 6});
}

double lciv2e(JvSpan<const double> e) {
    double d[6];
    lcdevi(e, {d, 6});
    return lcnrte({d, 6});
}

void lcdete(JvSpan<const double> a, double& det) {
    if (gTdim.ndt == 6)
        det = a(1) * a(2) * a(3) + 0.7071067811865475 * a(4) * a(5) * a(6) -
              (a(3) * a(4) * a(4) + a(2) * a(5) * a(5) + a(1) * a(6) * a(6)) / 2.0;
    else if (gTdim.ndt == 4)
        det = a(1) * a(2) * a(3) - a(3) * a(4) * a(4) / 2.0;
}

void lcprte(JvSpan<const double> a, JvSpan<const double> b, JvSpan<double> m) {
    ColMajor<double> mm{m.data(), 6, 6};
    for (Int i = 1; i <= gTdim.ndt; ++i)
        for (Int j = 1; j <= gTdim.ndt; ++j) mm(i, j) = a(i) * b(j);
}

void lcsomh(JvSpan<const double> a, double s, JvSpan<double> b) {
    for (Int i = 1; i <= gTdim.ndt; ++i) b(i) = a(i);
    for (Int i = 1; i <= gTdim.ndi; ++i) b(i) += s;
}

void lceqvn(Int n, JvSpan<const double> a, JvSpan<double> b) {
    for (Int i = 1; i <= n; ++i) b(i) = a(i);
}

void lcqeqv(TextOut r, JvSpan<const double> a, JvSpan<const double> b) {
    for (Int i = 1; i <= gTdim.ndt; ++i)
        if (!(std::abs(a(i) - b(i)) <= 1.0e-9)) {
            fassign(r, "NON");
            return;
        }
    fassign(r, "OUI");
}

void lcicma(JvSpan<const double> a, Int lda, Int, Int nr, Int nc, Int ia, Int ja, JvSpan<double> b, Int ldb, Int,
            Int ib, Int jb) {
    for (Int j = 0; j < nc; ++j)
        for (Int i = 0; i < nr; ++i) b((jb + j - 1) * ldb + ib + i) = a((ja + j - 1) * lda + ia + i);
}

namespace {

enum class Form { stiffness, compliance };

void elastic_matrix(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> c,
                    Form form) {
    ColMajor<double> cm{c.data(), 6, 6};
    for (Int k = 1; k <= 36; ++k) c(k) = 0.0;
    const Int ndt = gTdim.ndt, ndi = gTdim.ndi;
    auto starts = [&](std::string_view word) { return mod.substr(0, word.size()) == word; };
    if (kind.substr(0, 8) == "ISOTROPE") {
        const double e = mat(1, 1), nu = mat(2, 1);
        if (starts("3D") || starts("D_PLAN") || starts("C_PLAN") || starts("AXIS")) {
            if (form == Form::stiffness) {
                const double f = e / (1.0 + nu) / (1.0 - 2.0 * nu);
                for (Int i = 1; i <= ndi; ++i)
                    for (Int j = 1; j <= ndi; ++j) cm(i, j) = i == j ? (1.0 - nu) * f : nu * f;
                for (Int i = ndi + 1; i <= ndt; ++i) cm(i, i) = e / (1.0 + nu);
            } else {
                for (Int i = 1; i <= ndi; ++i)
                    for (Int j = 1; j <= ndi; ++j) cm(i, j) = i == j ? 1.0 / e : -nu / e;
                for (Int i = ndi + 1; i <= ndt; ++i) cm(i, i) = (1.0 + nu) / e;
            }
        } else if (starts("1D")) {
            cm(1, 1) = form == Form::stiffness ? e : 1.0 / e;
        }
    } else if (kind.substr(0, 8) == "ORTHOTRO") {
        const Int off = form == Form::stiffness ? 0 : 36;
        for (Int k = 1; k <= 36; ++k) c(k) = mat(off + k, 1);
    }
}

}  // namespace

void lcopli(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> c) {
    elastic_matrix(kind, mod, mat, c, Form::stiffness);
}

void lcopil(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> s) {
    elastic_matrix(kind, mod, mat, s, Form::compliance);
}

void rslpli(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> c, Int nmat,
            JvSpan<const double> vind) {
    lcopli(kind, mod, mat, c);
    const double f = (1.0 - vind(2)) / (1.0 - mat(3, 2));
    ColMajor<double> cm{c.data(), 6, 6};
    for (Int i = 1; i <= gTdim.ndt; ++i)
        for (Int j = 1; j <= gTdim.ndt; ++j) cm(i, j) *= f;
}

void lcverr(JvSpan<const double> dy, JvSpan<const double> ddy, Int nr, Int kind, JvSpan<double> err) {
    const double eps = r8prem();
    auto rel = [&](Int i) { return std::abs(dy(i)) < eps ? std::abs(ddy(i)) : std::abs(ddy(i) / dy(i)); };
    if (kind == 0) {
        double emax = 0.0;
        for (Int i = 1; i <= nr; ++i) {
            const double e = rel(i);
            emax = i == 1 ? e : std::max(emax, e);
            if (i >= 2) err(i) = e;
        }
        err(1) = emax;
    } else if (kind == 1) {
        const double ny = scaled_norm(nr, [&](Int i) { return dy(i); });
        const double nd = scaled_norm(nr, [&](Int i) { return ddy(i); });
        err(1) = ny == 0.0 ? nd : nd / ny;
    } else if (kind == 2) {
        std::vector<double> e(static_cast<std::size_t>(std::max<Int>(nr, 0)));
        for (Int i = 1; i <= nr; ++i) e[i - 1] = rel(i);
        err(1) = scaled_norm(nr, [&](Int i) { return e[i - 1]; });
    }
}
