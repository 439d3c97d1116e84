// Isoparametric map between reference elements and real cells.
#include "elements/reference_mapping.h"

#include <cmath>
#include <vector>

#include "algorith/small_matrices.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"

void reerel(std::string_view elrefp, Int nnop, Int ndim, JvSpan<const double> pnoeud, JvSpan<const double> xe,
            JvSpan<double> xg) {
    double ff[27];
    Int nno = 0;
    elrfvf(elrefp, xe, {ff, 27}, {.nno = &nno});
    ASSERT_T(nno == nnop, "nno .eq. nnop");
    const ColMajor<const double> x{pnoeud.data(), ndim, nnop};
    for (Int i = 1; i <= ndim; ++i) {
        xg(i) = 0.0;
        for (Int n = 1; n <= nnop; ++n) xg(i) += ff[n - 1] * x(i, n);
    }
}

void invjax(std::string_view stop, Int nno, Int ndim, Int nderiv, JvSpan<const double> dff,
            JvSpan<const double> coor, JvSpan<double> invjaco, Int& codret, std::optional<Int> ndimCoor) {
    codret = 0;
    const ColMajor<const double> x{coor.data(), ndimCoor.value_or(ndim), nno};
    const ColMajor<const double> d{dff.data(), 3, nno};
    double jac[9] = {};
    ColMajor<double> j{jac, ndim, ndim};
    for (Int i = 1; i <= ndim; ++i)
        for (Int k = 1; k <= nderiv; ++k)
            for (Int n = 1; n <= nno; ++n) j(i, k) += x(i, n) * d(k, n);
    if (nderiv != ndim) {
        ASSERT_T(ndim == nderiv + 1, "ndim .eq. nderiv+1");
        if (nderiv == 1) {
            j(1, 2) = -j(2, 1);
            j(2, 2) = j(1, 1);
        } else {
            j(1, 3) = j(2, 1) * j(3, 2) - j(3, 1) * j(2, 2);
            j(2, 3) = j(3, 1) * j(1, 2) - j(1, 1) * j(3, 2);
            j(3, 3) = j(1, 1) * j(2, 2) - j(2, 1) * j(1, 2);
        }
    }
    double inv[9] = {};
    double det = 0.0;
    matinv(stop, ndim, {jac, ndim * ndim}, {inv, ndim * ndim}, det);
    if (det == 0.0) codret = 1;
    ColMajor<double> out{invjaco.data(), 3, 3};
    const ColMajor<const double> iv{inv, ndim, ndim};
    for (Int c = 1; c <= 3; ++c)
        for (Int r = 1; r <= 3; ++r) out(r, c) = r <= ndim && c <= ndim ? iv(r, c) : 0.0;
}

void reereg(std::string_view stop, std::string_view elrefp, Int nnop, JvSpan<const double> coor,
            JvSpan<const double> xg, Int ndim, JvSpan<double> xe, Int& iret, const ReeregOpt& opt) {
    const double toler = opt.toler.value_or(1.0e-8);
    const Int ld = opt.ndimCoor.value_or(ndim);
    const ColMajor<const double> x{coor.data(), ld, nnop};
    iret = 0;
    std::vector<double> ff(nnop), dff(3 * nnop), point(ndim);
    for (Int i = 1; i <= ndim; ++i) xe(i) = 0.0;
    for (Int iter = 1; iter <= 50; ++iter) {
        Int nno = 0, nderiv = 0;
        elrfvf(elrefp, xe, {ff.data(), nnop}, {.nno = &nno});
        ASSERT_T(nno == nnop, "nno .eq. nnop");
        elrfdf(elrefp, xe, {dff.data(), 3 * nnop}, {.ndim = &nderiv});
        for (Int i = 1; i <= ndim; ++i) {
            point[i - 1] = 0.0;
            for (Int n = 1; n <= nnop; ++n) point[i - 1] += ff[n - 1] * x(i, n);
        }
        double invjaco[9];
        Int singular = 0;
        invjax(stop, nnop, ndim, nderiv, {dff.data(), 3 * nnop}, coor, {invjaco, 9}, singular, ld);
        if (singular == 1) {
            // Only stop "C" reaches here: matinv stops with "S".
            ASSERT_T(stop == "C", ".false.");
            iret = 1;
            return;
        }
        const ColMajor<const double> ij{invjaco, 3, 3};
        double step = 0.0, delta[3] = {};
        for (Int k = 1; k <= ndim; ++k)
            for (Int i = 1; i <= ndim; ++i) delta[k - 1] -= ij(k, i) * (point[i - 1] - xg(i));
        for (Int k = 1; k <= ndim; ++k) {
            xe(k) += delta[k - 1];
            step += delta[k - 1] * delta[k - 1];
        }
        if (toler >= step) return;
    }
    if (stop == "S") utmess("F", "ELEMENTS2_58");
    ASSERT_T(stop == "C", "stop .eq. 'C'");
    iret = 1;
}

void reeref(std::string_view elrefp, Int nnop, JvSpan<const double> coor, JvSpan<const double> xg, Int ndim,
            JvSpan<double> xe, JvSpan<double> ff, std::optional<JvSpan<double>> dfdi) {
    Int iret = 0;
    reereg("S", elrefp, nnop, coor, xg, ndim, xe, iret);
    elrfvf(elrefp, xe, ff);
    if (!dfdi) return;
    double dff[81];
    Int nderiv = 0;
    elrfdf(elrefp, xe, {dff, 81}, {.ndim = &nderiv});
    double invjaco[9];
    Int singular = 0;
    invjax("S", nnop, ndim, nderiv, {dff, 81}, coor, {invjaco, 9}, singular);
    const ColMajor<const double> ij{invjaco, 3, 3};
    const ColMajor<const double> d{dff, 3, nnop};
    ColMajor<double> out{dfdi->data(), nnop, ndim};
    for (Int i = 1; i <= ndim; ++i)
        for (Int n = 1; n <= nnop; ++n) {
            out(n, i) = 0.0;
            for (Int k = 1; k <= nderiv; ++k) out(n, i) += d(k, n) * ij(k, i);
        }
}

void invjac(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, JvSpan<double> invjaco,
            double& jac) {
    const double w = zr(ipoids + ipg - 1);
    const Int block = idfde + 3 * nno * (ipg - 1);  // derivatives of point ipg, node after node
    const ColMajor<const double> x{coor.data(), 3, nno};
    double j[9] = {};
    ColMajor<double> jm{j, 3, 3};
    for (Int n = 1; n <= nno; ++n)
        for (Int k = 1; k <= 3; ++k) {
            const double d = zr(block + 3 * (n - 1) + k - 1);
            for (Int m = 1; m <= 3; ++m) jm(k, m) += x(m, n) * d;
        }
    double det = 0.0;
    matinv("S", 3, {j, 9}, invjaco, det);
    jac = std::abs(det) * w;
}
