// Material frames of solid elements and small tensor operations.
#include "elements/material_frames.h"

#include <algorithm>
#include <cmath>

#include "algeline/small_products.h"
#include "calcul/element_parameters.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/frame_change.h"
#include "utilitai/geometry.h"

void material_frame_angles(Int ndim, JvSpan<const double> xgau, JvSpan<const double> carac, JvSpan<double> angl) {
    for (Int i = 1; i <= 3; ++i) angl(i) = 0.0;
    const double kind = carac(1);
    if (kind > 0.0) {
        angl(1) = carac(2) * r8dgrd();
        if (ndim == 3) {
            angl(2) = carac(3) * r8dgrd();
            angl(3) = carac(4) * r8dgrd();
        }
    } else if (std::abs(kind + 1.0) < 0.001) {
        if (ndim == 3) {
            const double a = carac(2) * r8dgrd(), b = carac(3) * r8dgrd();
            const double axis[3] = {std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), -std::sin(b)};
            const double orig[3] = {carac(5), carac(6), carac(7)};
            double p[9];
            utrcyl(xgau, {axis, 3}, {orig, 3}, {p, 9});
            // The rows of p are the axes of the cylindrical frame.
            const double x1[3] = {p[0], p[3], p[6]}, x2[3] = {p[1], p[4], p[7]};
            angvxy({x1, 3}, {x2, 3}, angl);
        } else {
            double e[3] = {xgau(1) - carac(5), xgau(2) - carac(6), 0.0};
            const double len = std::hypot(e[0], e[1]);
            e[0] /= len;
            e[1] /= len;
            double beta = 0.0;
            angvx({e, 3}, angl(1), beta);
        }
    }
}

void rcangm(Int ndim, JvSpan<const double> xgau, JvSpan<double> angl) {
    for (Int i = 1; i <= 3; ++i) angl(i) = 0.0;
    Int iret = 0, iad = 0;
    tecach("NNO", "PCAMASS", "L", iret, {.nval = 1, .itab = &iad});
    if (iret != 0) return;
    material_frame_angles(ndim, xgau, {&zr(iad), 7}, angl);
}

void getelemorientation(Int ndim, Int nno, JvSpan<const double> coor, JvSpan<double> angl) {
    double centre[3] = {0.0, 0.0, 0.0};
    for (Int n = 0; n < nno; ++n)
        for (Int i = 0; i < ndim; ++i) centre[i] += coor(ndim * n + i + 1) / double(nno);
    rcangm(ndim, {centre, 3}, angl);
}

void tpsivp(ColMajor<const double> p, JvSpan<double> sivp) {
    ASSERT_T(p.ld == 3 && p.ncol == 3, "size(p, 1) == 3");
    static constexpr Int row[6] = {1, 2, 3, 1, 1, 2}, col[6] = {1, 2, 3, 2, 3, 3};
    double t[3][3];
    for (Int c = 0; c < 6; ++c) t[row[c] - 1][col[c] - 1] = t[col[c] - 1][row[c] - 1] = sivp(c + 1);
    double tp[3][3] = {};
    for (Int i = 0; i < 3; ++i)
        for (Int j = 0; j < 3; ++j)
            for (Int k = 0; k < 3; ++k) tp[i][j] += t[i][k] * p(k + 1, j + 1);
    for (Int c = 0; c < 6; ++c) {
        double r = 0.0;
        for (Int k = 0; k < 3; ++k) r += p(k + 1, row[c]) * tp[k][col[c] - 1];
        sivp(c + 1) = r;
    }
}

void reflth(JvSpan<const double> dir, JvSpan<const double> tens, JvSpan<double> res) {
    const double len = std::hypot(dir(1), dir(2));
    const double a = dir(1) / len, b = dir(2) / len;
    const double txx = tens(1), tyy = tens(2), txy = tens(3);
    res(1) = a * a * txx + b * b * tyy - 2.0 * a * b * txy;
    res(2) = b * b * txx + a * a * tyy + 2.0 * a * b * txy;
    res(3) = a * b * (txx - tyy) + (a * a - b * b) * txy;
}

void vpri2d(JvSpan<const double> sig, double& sig1) {
    const double szz = std::max(sig(3), 0.0);
    const double d = sig(1) - sig(2);
    const double inplane = 0.5 * (sig(1) + sig(2) + std::sqrt(d * d + 4.0 * sig(4) * sig(4)));
    sig1 = std::max(inplane, szz);
}

void pronor(double nx, double ny, double nz, JvSpan<double> v, JvSpan<double> vn) {
    const double n[3] = {nx, ny, nz};
    const double g = v(1) * nx + v(2) * ny + v(3) * nz;
    for (Int i = 1; i <= 3; ++i) {
        vn(i) = g * n[i - 1];
        v(i) -= vn(i);
    }
}

void matvec(Int n, JvSpan<const double> m, Int mode, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<double> res) {
    double x[11];
    ASSERT(n <= 11);
    if (mode == 1) {
        for (Int k = 0; k < n; ++k) x[k] = a(k + 1);
    } else if (mode == 2) {
        for (Int k = 0; k < n; ++k) x[k] = a(k + 1) + b(k + 1);
    } else {
        utmess("F", "ELEMENTS2_34");
    }
    for (Int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (Int k = 1; k <= n; ++k) s += m((i - 1) * n + k) * x[k - 1];
        res(i) = s;
    }
}

namespace {

// Position in the shell array of the value of node i at point p, and of its
// derivatives along the two reference coordinates.
Int shell_value(Int p, Int i) { return 135 + 8 * (p - 1) + i; }
Int shell_d1(Int p, Int i) { return 207 + 8 * (p - 1) + i; }
Int shell_d2(Int p, Int i) { return 279 + 8 * (p - 1) + i; }
Int shell_value9(Int p, Int i) { return 459 + 9 * (p - 1) + i; }

}  // namespace

void matrn(Int nb1, Int nb2, JvSpan<const double> xr, double ksi3s2, double epais, Int intsn,
           JvSpan<const double> vectn, JvSpan<double> matn) {
    for (Int k = 1; k <= 153; ++k) matn(k) = 0.0;
    ColMajor<double> out{matn.data(), 3, 51};
    const ColMajor<const double> normals{vectn.data(), 9, 3};
    for (Int i = 1; i <= nb2; ++i) {
        const double ni[3] = {normals(i, 1), normals(i, 2), normals(i, 3)};
        double a[9];
        antisy({ni, 3}, 1.0, {a, 9});
        const ColMajor<const double> am{a, 3, 3};
        const double li = epais * ksi3s2 * xr(shell_value9(intsn, i));
        const Int first = i <= nb1 ? 6 * (i - 1) + 3 : 6 * nb1;
        if (i <= nb1)
            for (Int k = 1; k <= 3; ++k) out(k, 6 * (i - 1) + k) = xr(shell_value(intsn, i));
        for (Int r = 1; r <= 3; ++r)
            for (Int c = 1; c <= 3; ++c) out(r, first + c) = -li * am(r, c);
    }
}

void matdn(Int nb1, JvSpan<const double> xr, Int intsn, JvSpan<double> madn, JvSpan<double> nks1,
           JvSpan<double> nks2) {
    for (Int k = 1; k <= 153; ++k) madn(k) = nks1(k) = nks2(k) = 0.0;
    ColMajor<double> m{madn.data(), 3, 51}, d1{nks1.data(), 3, 51}, d2{nks2.data(), 3, 51};
    for (Int i = 1; i <= nb1; ++i)
        for (Int k = 1; k <= 3; ++k) {
            m(k, 6 * (i - 1) + k) = xr(shell_value(intsn, i));
            d1(k, 6 * (i - 1) + k) = xr(shell_d1(intsn, i));
            d2(k, 6 * (i - 1) + k) = xr(shell_d2(intsn, i));
        }
}
