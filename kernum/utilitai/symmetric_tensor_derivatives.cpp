// Spectral derivatives and principal stress of symmetric tensors.
#include "utilitai/symmetric_tensor_derivatives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRac2 = 1.4142135623730951;

bool same(double lambda, double t) {
    return lambda == 0.0 ? std::abs(t) <= 1.0e-12 : std::abs(lambda - t) <= 1.0e-12 * std::abs(lambda);
}

// Mandel components of na (x) na and of (na (x) nb + nb (x) na)/sqrt(2).
void dyad6(const double* a, double* out) {
    out[0] = a[0] * a[0];
    out[1] = a[1] * a[1];
    out[2] = a[2] * a[2];
    out[3] = kRac2 * a[0] * a[1];
    out[4] = kRac2 * a[0] * a[2];
    out[5] = kRac2 * a[1] * a[2];
}
void sym6(const double* a, const double* b, double* out) {
    out[0] = kRac2 * a[0] * b[0];
    out[1] = kRac2 * a[1] * b[1];
    out[2] = kRac2 * a[2] * b[2];
    out[3] = a[0] * b[1] + a[1] * b[0];
    out[4] = a[0] * b[2] + a[2] * b[0];
    out[5] = a[1] * b[2] + a[2] * b[1];
}
void dyad3(const double* a, double* out) {
    out[0] = a[0] * a[0];
    out[1] = a[1] * a[1];
    out[2] = kRac2 * a[0] * a[1];
}
void sym3(const double* a, const double* b, double* out) {
    out[0] = kRac2 * a[0] * b[0];
    out[1] = kRac2 * a[1] * b[1];
    out[2] = a[0] * b[1] + a[1] * b[0];
}

void add_outer(ColMajor<double> d, Int n, double coef, const double* u) {
    for (Int p = 1; p <= n; ++p)
        for (Int q = 1; q <= n; ++q) d(p, q) += coef * u[p - 1] * u[q - 1];
}

// Derivative of the part g (positive: g = max(l, 0), negative: min(l, 0)).
void part_derivative(Int n, JvSpan<const double> t, JvSpan<double> dv, bool positive) {
    auto g = [positive](double l) { return positive ? std::max(l, 0.0) : std::min(l, 0.0); };
    auto h = [positive](double l) { return (positive ? l > 0.0 : l < 0.0) ? 1.0 : 0.0; };
    for (Int k = 1; k <= n * n; ++k) dv(k) = 0.0;
    ColMajor<double> d{dv.data(), n, n};
    if (n == 1) {
        d(1, 1) = h(t(1));
        return;
    }
    if (n == 6) {
        const double m[3][3] = {{t(1), t(4) / kRac2, t(5) / kRac2},
                                {t(4) / kRac2, t(2), t(6) / kRac2},
                                {t(5) / kRac2, t(6) / kRac2, t(3)}};
        double lam[3], vec[3][3];
        sym3_eigen(m, lam, vec);
        double nv[3][3];  // nv[a] = eigenvector a
        const bool canonical = same(lam[0], t(1)) && same(lam[1], t(2)) && same(lam[2], t(3));
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < 3; ++i) nv[a][i] = canonical ? (i == a ? 1.0 : 0.0) : vec[i][a];
        const double w = 1.0e-6 * std::max({std::abs(lam[0]), std::abs(lam[1]), std::abs(lam[2])});
        if (std::abs(lam[0] - lam[1]) < 1.0e-12) lam[0] += w, lam[1] -= w;
        if (std::abs(lam[0] - lam[2]) < 1.0e-12) lam[0] += w, lam[2] -= w;
        if (std::abs(lam[1] - lam[2]) < 1.0e-12) lam[1] += w, lam[2] -= w;
        double u[6];
        for (int a = 0; a < 3; ++a) {
            dyad6(nv[a], u);
            add_outer(d, 6, h(lam[a]), u);
        }
        bool close = false;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                if (std::abs(lam[a] - lam[b]) <= 1.0e-12) {
                    close = true;
                    continue;
                }
                sym6(nv[a], nv[b], u);
                add_outer(d, 6, (g(lam[a]) - g(lam[b])) / (lam[a] - lam[b]), u);
            }
        if (close)
            for (Int p = 1; p <= 6; ++p)
                for (Int q = 1; q <= 6; ++q) d(p, q) = p == q ? 1.0 : 0.0;
        return;
    }
    if (n == 3) {
        // Eigenpairs of the in-plane tensor, largest first.
        const double a11 = t(1), a22 = t(2), a12 = t(3) / kRac2;
        const double mean = 0.5 * (a11 + a22), rad = std::hypot(0.5 * (a11 - a22), a12);
        double lam[2] = {mean + rad, mean - rad};
        double nv[2][2];
        if (rad == 0.0) {
            nv[0][0] = 1.0, nv[0][1] = 0.0, nv[1][0] = 0.0, nv[1][1] = 1.0;
        } else {
            const double phi = 0.5 * std::atan2(2.0 * a12, a11 - a22);
            nv[0][0] = std::cos(phi), nv[0][1] = std::sin(phi);
            nv[1][0] = -std::sin(phi), nv[1][1] = std::cos(phi);
        }
        if (same(lam[0], std::max(a11, a22)) && same(lam[1], std::min(a11, a22))) {
            if (a11 >= a22)
                nv[0][0] = 1.0, nv[0][1] = 0.0, nv[1][0] = 0.0, nv[1][1] = 1.0;
            else
                nv[0][0] = 0.0, nv[0][1] = -1.0, nv[1][0] = 1.0, nv[1][1] = 0.0;
        }
        if (std::abs(lam[0] - lam[1]) < 1.0e-12) {
            const double w = 1.0e-6 * std::max(std::abs(lam[0]), std::abs(lam[1]));
            lam[0] += w, lam[1] -= w;
        }
        double u[3];
        for (int a = 0; a < 2; ++a) {
            dyad3(nv[a], u);
            add_outer(d, 3, h(lam[a]), u);
        }
        if (std::abs(lam[0] - lam[1]) > 1.0e-12) {
            sym3(nv[0], nv[1], u);
            add_outer(d, 3, (g(lam[0]) - g(lam[1])) / (lam[0] - lam[1]), u);
        } else {
            d(1, 1) = d(2, 2) = d(3, 3) = 1.0;
        }
    }
}

}  // namespace

void sym3_eigen(const double (&a0)[3][3], double (&val)[3], double (&v)[3][3]) {
    double a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            a[i][j] = a0[i][j];
            v[i][j] = i == j ? 1.0 : 0.0;
        }
    for (int sweep = 0; sweep < 60; ++sweep) {
        const double off = std::abs(a[0][1]) + std::abs(a[0][2]) + std::abs(a[1][2]);
        if (off == 0.0) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (a[p][q] == 0.0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                a[p][q] = a[q][p] = 0.0;
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    for (int i = 0; i < 3; ++i) val[i] = a[i][i];
}

void dfpdf(Int n, JvSpan<const double> t, JvSpan<double> d) { part_derivative(n, t, d, true); }

void dfmdf(Int n, JvSpan<const double> t, JvSpan<double> d) { part_derivative(n, t, d, false); }

void epdcp(JvSpan<const double> s, JvSpan<const double> e, double& s1, double& e1) {
    const double m[3][3] = {{s(1), s(4), s(5)}, {s(4), s(2), s(6)}, {s(5), s(6), s(3)}};
    double lam[3], vec[3][3];
    sym3_eigen(m, lam, vec);
    int k = 0;
    for (int a = 1; a < 3; ++a)
        if (lam[a] > lam[k]) k = a;
    if (!(lam[k] > 0.0)) {
        s1 = 0.0;
        e1 = 0.0;
        return;
    }
    const double u[3] = {vec[0][k], vec[1][k], vec[2][k]};
    const double em[3][3] = {{e(1), e(4), e(5)}, {e(4), e(2), e(6)}, {e(5), e(6), e(3)}};
    s1 = lam[k];
    e1 = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e1 += u[i] * em[i][j] * u[j];
}
