// Products of strain-displacement operators with material matrices and
// stresses, and the beam operator of geometric stiffness.
#include "elements/strain_operators.h"

#include <cmath>

#include "calcul/element_parameters.h"
#include "elements/solid_strains.h"
#include "supervis/utmess.h"

namespace {

constexpr Int kMaxSig = 10;

// K(i, j) += jacob x sum_m B2(m, j) (D B1(., i))(m) for j in 1 .. jmax(i);
// the symmetric case mirrors each computed entry into K(j, i).
template <typename Last>
void triple_product(ColMajor<const double> b1, ColMajor<const double> b2, ColMajor<const double> d, double jacob,
                    Int nbsig, Int nbinco, ColMajor<double> k, Last last, bool mirror) {
    for (Int i = 1; i <= nbinco; ++i) {
        double t[kMaxSig], s[kMaxSig];
        for (Int m = 1; m <= nbsig; ++m) t[m - 1] = jacob * b1(m, i);
        for (Int m = 1; m <= nbsig; ++m) {
            s[m - 1] = 0.0;
            for (Int q = 1; q <= nbsig; ++q) s[m - 1] += d(m, q) * t[q - 1];
        }
        for (Int j = 1; j <= last(i); ++j) {
            double v = 0.0;
            for (Int m = 1; m <= nbsig; ++m) v += b2(m, j) * s[m - 1];
            k(i, j) += v;
            if (mirror) k(j, i) = k(i, j);
        }
    }
}

}  // namespace

void btdbpr(JvSpan<const double> b, JvSpan<const double> d, double jacob, Int nbsig, Int nbinco,
            JvSpan<double> btdb) {
    ASSERT_T(nbsig <= kMaxSig, "nbsig .le. 10");
    const ColMajor<const double> bm{b.data(), nbsig, nbinco};
    triple_product(bm, bm, {d.data(), nbsig, nbsig}, jacob, nbsig, nbinco, {btdb.data(), 81, 81},
                   [](Int i) { return i; }, true);
}

void b1tdb2(JvSpan<const double> b1, JvSpan<const double> b2, JvSpan<const double> d, double jacob, Int nbsig,
            Int nbinco, JvSpan<double> btdb) {
    ASSERT_T(nbsig <= kMaxSig, "nbsig .le. 10");
    triple_product({b1.data(), nbsig, nbinco}, {b2.data(), nbsig, nbinco}, {d.data(), nbsig, nbsig}, jacob, nbsig,
                   nbinco, {btdb.data(), nbinco, nbinco}, [nbinco](Int) { return nbinco; }, false);
}

void btdbmc(JvSpan<const double> b, JvSpan<const double> d, double jacob, Int nddl, Int nno, Int nbsig, Int elasId,
            JvSpan<double> btdb) {
    const Int nbinco = nddl * nno;
    if (elasId == 2 || elasId == 3 || elasId == 5 || elasId == 6) {
        btdbpr(b, d, jacob, nbsig, nbinco, btdb);
        return;
    }
    ASSERT_T(elasId == 1 || elasId == 4, "elasticity kind");
    // Rows of B that carry strains for the modelling of the element.
    Int nrows = 0;
    if (lteatt("C_PLAN", "OUI") || lteatt("D_PLAN", "OUI")) nrows = 3;
    else if (!lteatt("AXIS", "OUI") || lteatt("FOURIER", "OUI")) {
        ASSERT_T(lteatt("DIM_TOPO_MAILLE", "3") || lteatt("FOURIER", "OUI"), "modelling of the element");
        nrows = 6;
    } else nrows = 4;
    const Int rows3[] = {1, 2, 4}, rows4[] = {1, 2, 3, 4}, rows6[] = {1, 2, 3, 4, 5, 6};
    const Int* rows = nrows == 3 ? rows3 : nrows == 4 ? rows4 : rows6;
    const ColMajor<const double> bm{b.data(), nbsig, nbinco}, dm{d.data(), nbsig, nbsig};
    const double d11 = dm(1, 1), d12 = dm(1, 2), d44 = dm(4, 4);
    ColMajor<double> k{btdb.data(), 81, 81};
    for (Int i = 1; i <= nbinco; ++i) {
        // s = D_iso (jacob B(., i)): direct strains couple through d11, d12;
        // shears through d44 alone.
        double t[6] = {}, s[6] = {};
        for (Int r = 0; r < nrows; ++r) t[rows[r] - 1] = jacob * bm(rows[r], i);
        const Int ndirect = nrows == 3 ? 2 : 3;
        double sum = 0.0;
        for (Int m = 0; m < ndirect; ++m) sum += t[m];
        for (Int m = 0; m < ndirect; ++m) s[m] = d12 * sum + (d11 - d12) * t[m];
        for (Int m = 3; m < 6; ++m) s[m] = d44 * t[m];
        for (Int j = 1; j <= nbinco; ++j) {
            double v = 0.0;
            for (Int r = 0; r < nrows; ++r) v += bm(rows[r], j) * s[rows[r] - 1];
            k(i, j) += v;
        }
    }
}

void btsig(Int nbinco, Int nbsig, double jacob, JvSpan<const double> b, JvSpan<const double> sigma,
           JvSpan<double> bsigma) {
    const ColMajor<const double> bm{b.data(), nbsig, nbinco};
    for (Int i = 1; i <= nbinco; ++i) {
        double v = 0.0;
        for (Int j = 1; j <= nbsig; ++j) v += bm(j, i) * sigma(j);
        bsigma(i) += jacob * v;
    }
}

void bsigmc(Int nno, Int nddl, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            double nharm, JvSpan<const double> sigma, JvSpan<double> bsigm) {
    ASSERT_T(nbsig <= 6, "nbsig .le. 6");
    const Int nbinco = nno * nddl;
    for (Int i = 1; i <= nbinco; ++i) bsigm(i) = 0.0;
    double b[6 * 81];
    for (Int g = 1; g <= npg; ++g) {
        double jac = 0.0;
        bmatmc(g, nbsig, xyz, ipoids, ivf, idfde, nno, nharm, jac, {b, 6 * 81});
        btsig(nbinco, nbsig, jac, {b, 6 * 81}, {sigma.data() + (g - 1) * nbsig, nbsig}, bsigm);
    }
}

void dbudef(JvSpan<const double> depl, JvSpan<const double> b, JvSpan<const double> d, Int nbsig, Int nbinco,
            JvSpan<double> sigma) {
    ASSERT_T(nbsig <= 6, "nbsig .le. 6");
    const ColMajor<const double> bm{b.data(), nbsig, nbinco}, dm{d.data(), nbsig, nbsig};
    double eps[6] = {};
    for (Int i = 1; i <= nbsig; ++i)
        for (Int j = 1; j <= nbinco; ++j) eps[i - 1] += bm(i, j) * depl(j);
    for (Int i = 1; i <= nbsig; ++i) {
        sigma(i) = 0.0;
        for (Int k = 1; k <= nbsig; ++k) sigma(i) += dm(i, k) * eps[k - 1];
    }
}

double biline(Int n, JvSpan<const double> u, JvSpan<const double> a, JvSpan<const double> v) {
    const ColMajor<const double> am{a.data(), n, n};
    double total = 0.0;
    for (Int i = 1; i <= n; ++i) {
        double av = 0.0;
        for (Int k = 1; k <= n; ++k) av += am(k, i) * v(k);
        total += u(i) * av;
    }
    return total;
}

void bsigma(Int ip, double xl, double phiy, double phiz, JvSpan<double> b, bool intpol) {
    const double a = 0.7745966692414834;  // sqrt(0.6)
    const double x = ip == 1 ? -a : ip == 3 ? a : 0.0;
    ColMajor<double> o{b.data(), 4, 14};
    for (Int j = 1; j <= 14; ++j)
        for (Int i = 1; i <= 4; ++i) o(i, j) = 0.0;
    if (!intpol) {
        o(1, 4) = (1.0 - x) / 2.0;
        o(1, 11) = (1.0 + x) / 2.0;
        const Int lo[3] = {2, 3, 7}, hi[3] = {9, 10, 14};
        for (Int r = 0; r < 3; ++r) {
            o(r + 2, lo[r]) = -1.0 / xl;
            o(r + 2, hi[r]) = 1.0 / xl;
        }
        return;
    }
    const double g = 1.0 / (1.0 + phiy), h = 1.0 / (1.0 + phiz), x2 = x * x;
    o(1, 4) = (x + 2.0) * (1.0 - x) * (1.0 - x) / 4.0;
    o(1, 7) = (1.0 - x2) * (1.0 - x) * (xl / 2.0) / 4.0;
    o(1, 11) = (1.0 + x) * (1.0 + x) * (2.0 - x) / 4.0;
    o(1, 14) = (x2 - 1.0) * (1.0 + x) * (xl / 2.0) / 4.0;
    o(2, 2) = (3.0 * g * x2 - 2.0 - g) / (2.0 * xl);
    o(2, 6) = (3.0 * g * x2 - 2.0 * x - g) / 4.0;
    o(2, 9) = -(3.0 * g * x2 - 2.0 - g) / (2.0 * xl);
    o(2, 13) = (3.0 * g * x2 + 2.0 * x - g) / 4.0;
    o(3, 3) = (3.0 * h * x2 - 2.0 - h) / (2.0 * xl);
    o(3, 5) = -(3.0 * h * x2 - 2.0 * x - h) / 4.0;
    o(3, 10) = -(3.0 * h * x2 - 2.0 - h) / (2.0 * xl);
    o(3, 12) = -(3.0 * h * x2 + 2.0 * x - h) / 4.0;
    o(4, 4) = (3.0 * x2 - 3.0) / (2.0 * xl);
    o(4, 7) = (3.0 * x2 - 2.0 * x - 1.0) / 4.0;
    o(4, 11) = (3.0 - 3.0 * x2) / (2.0 * xl);
    o(4, 14) = (3.0 * x2 + 2.0 * x - 1.0) / 4.0;
}
