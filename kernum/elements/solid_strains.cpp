// Strains at the integration points of isoparametric solids.
#include "elements/solid_strains.h"

#include <cmath>
#include <vector>

#include "algorith/small_matrices.h"
#include "calcul/element_parameters.h"
#include "elements/reference_elements.h"
#include "elements/reference_mapping.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/functions.h"

namespace {

constexpr Int kMaxPoints = 27;

enum class Modelling { Solid3d, Plane, Axis, Fourier };

// The strain modelling of the current element type; Fourier types also
// carry the axisymmetric attribute.
Modelling modelling() {
    if (lteatt("DIM_TOPO_MAILLE", "3")) return Modelling::Solid3d;
    if (lteatt("FOURIER", "OUI")) return Modelling::Fourier;
    if (lteatt("AXIS", "OUI")) return Modelling::Axis;
    if (lteatt("C_PLAN", "OUI") || lteatt("D_PLAN", "OUI")) return Modelling::Plane;
    utmess("F", "ELEMENTS_11");
    return Modelling::Plane;  // not reached
}

// Radius of point ipg: sum of N_n x_n, coordinates read as pairs.
double radius(Int nno, Int ipg, Int ivf, JvSpan<const double> xyz) {
    double r = 0.0;
    for (Int n = 1; n <= nno; ++n) r += zr(ivf + nno * (ipg - 1) + n - 1) * xyz(2 * n - 1);
    return r;
}

}  // namespace

void bmatmc(Int ipg, Int nbsig, JvSpan<const double> xyz, Int ipoids, Int ivf, Int idfde, Int nno, double nharm,
            double& jacgau, JvSpan<double> bmat) {
    ASSERT_T(nno <= kMaxNodes, "nno .le. MT_NNOMAX");
    double dx[27], dy[27], dz[27] = {};
    const Modelling mod = modelling();
    if (mod == Modelling::Solid3d) dfdm3d(nno, ipg, ipoids, idfde, xyz, jacgau, JvSpan<double>{dx, 27},
                                          JvSpan<double>{dy, 27}, JvSpan<double>{dz, 27});
    else dfdm2d(nno, ipg, ipoids, idfde, xyz, jacgau, JvSpan<double>{dx, 27}, JvSpan<double>{dy, 27});
    ColMajor<double> b{bmat.data(), nbsig, 81};
    for (Int c = 1; c <= 81; ++c)
        for (Int r = 1; r <= nbsig; ++r) b(r, c) = 0.0;
    const Int dof = mod == Modelling::Solid3d || mod == Modelling::Fourier ? 3 : 2;
    const bool round = mod == Modelling::Axis || mod == Modelling::Fourier;
    const double r = round ? radius(nno, ipg, ivf, xyz) : 0.0;
    if (round) jacgau *= r;
    for (Int n = 1; n <= nno; ++n) {
        const Int c = dof * (n - 1);
        const double gx = dx[n - 1], gy = dy[n - 1], gz = dz[n - 1];
        b(1, c + 1) = gx;
        b(2, c + 2) = gy;
        b(4, c + 1) = gy;
        b(4, c + 2) = gx;
        const double shape = round ? zr(ivf + nno * (ipg - 1) + n - 1) : 0.0;
        switch (mod) {
            case Modelling::Solid3d:
                b(3, c + 3) = gz;
                b(5, c + 1) = gz;
                b(5, c + 3) = gx;
                b(6, c + 2) = gz;
                b(6, c + 3) = gy;
                break;
            case Modelling::Axis:
                // On the axis the hoop strain u_r / r tends to du_r / dr.
                b(3, c + 1) = r == 0.0 ? gx : shape / r;
                break;
            case Modelling::Fourier:
                b(3, c + 1) = shape / r;
                b(3, c + 3) = -shape * nharm / r;
                b(5, c + 1) = shape * nharm / r;
                b(5, c + 3) = gx - shape / r;
                b(6, c + 2) = shape * nharm / r;
                b(6, c + 3) = gy;
                break;
            case Modelling::Plane:
                break;
        }
    }
}

void eps1mc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, double nharm, JvSpan<double> epsm) {
    ASSERT_T(npg <= kMaxPoints, "npg .le. 27");
    ASSERT_T(nbsig <= 6, "nbsig .le. 6");
    for (Int i = 1; i <= nbsig * npg; ++i) epsm(i) = 0.0;
    double b[6 * 81];
    for (Int g = 1; g <= npg; ++g) {
        double jac = 0.0;
        bmatmc(g, nbsig, xyz, ipoids, ivf, idfde, nno, nharm, jac, {b, 6 * 81});
        const ColMajor<const double> bm{b, nbsig, ndim * nno};
        for (Int i = 1; i <= nbsig; ++i) {
            double e = 0.0;
            for (Int j = 1; j <= ndim * nno; ++j) e += bm(i, j) * depl(j);
            epsm(nbsig * (g - 1) + i) = i >= 4 ? 0.5 * e : e;
        }
    }
}

void eps2mc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, JvSpan<double> epsm) {
    ASSERT_T(npg <= kMaxPoints, "npg .le. 27");
    ASSERT_T(nbsig <= 6, "nbsig .le. 6");
    for (Int i = 1; i <= nbsig * npg; ++i) epsm(i) = 0.0;
    const Modelling mod = modelling();
    const bool solid = mod == Modelling::Solid3d;
    const Int nd = solid ? 3 : 2;
    for (Int g = 1; g <= npg; ++g) {
        double d[3][27] = {}, jac = 0.0;
        if (solid) dfdm3d(nno, g, ipoids, idfde, xyz, jac, JvSpan<double>{d[0], 27}, JvSpan<double>{d[1], 27}, JvSpan<double>{d[2], 27});
        else dfdm2d(nno, g, ipoids, idfde, xyz, jac, JvSpan<double>{d[0], 27}, JvSpan<double>{d[1], 27});
        // grad(a, b) = du_a / dx_b
        double grad[3][3] = {};
        for (Int a = 0; a < nd; ++a)
            for (Int bb = 0; bb < nd; ++bb)
                for (Int n = 0; n < nno; ++n) grad[a][bb] += d[bb][n] * depl(nd * n + a + 1);
        auto half_dot = [&](Int p, Int q) {
            double s = 0.0;
            for (Int a = 0; a < nd; ++a) s += grad[a][p] * grad[a][q];
            return 0.5 * s;
        };
        double* e = &epsm(nbsig * (g - 1) + 1);
        e[0] = half_dot(0, 0);
        e[1] = half_dot(1, 1);
        e[3] = half_dot(0, 1);
        if (solid) {
            e[2] = half_dot(2, 2);
            e[4] = half_dot(0, 2);
            e[5] = half_dot(1, 2);
        } else if (mod == Modelling::Axis) {
            double ur = 0.0;
            for (Int n = 1; n <= nno; ++n) ur += zr(ivf + nno * (g - 1) + n - 1) * depl(2 * n - 1);
            const double q = ur / radius(nno, g, ivf, xyz);
            e[2] = 0.5 * q * q;
        }
    }
}

Int nbsigm() {
    K16 val;
    Int iret = 0;
    teattr("C", "NBSIGM", val, iret);
    if (iret != 0) utmess("F", "ELEMENTS_90");
    if (val == "4") return 4;
    ASSERT_T(val == "6", ".false.");
    return 6;
}

double norsig(JvSpan<const double> sigma, Int nbsig) {
    double s = sigma(1) * sigma(1) + sigma(2) * sigma(2) + sigma(3) * sigma(3);
    for (Int k = 4; k <= nbsig; ++k) s += 2.0 * sigma(k) * sigma(k);
    return std::sqrt(s);
}

void epslmc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, JvSpan<double> epsm) {
    ASSERT_T(npg <= kMaxPoints, "npg .le. 27");
    ASSERT_T(nbsig <= 6, "nbsig .le. 6");
    for (Int i = 1; i <= nbsig * npg; ++i) epsm(i) = 0.0;
    const bool axis = lteatt("AXIS", "OUI");
    std::vector<double> dn(nno * ndim);  // derivatives along the initial coordinates
    for (Int g = 1; g <= npg; ++g) {
        double jac = 0.0;
        if (ndim == 3) dfdm3d(nno, g, ipoids, idfde, xyz, jac, JvSpan<double>{&dn[0], nno}, JvSpan<double>{&dn[nno], nno}, JvSpan<double>{&dn[2 * nno], nno});
        else dfdm2d(nno, g, ipoids, idfde, xyz, jac, JvSpan<double>{&dn[0], nno}, JvSpan<double>{&dn[nno], nno});
        // Deformation gradient F = I + grad u, with the hoop stretch in axisymmetry.
        double f[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ColMajor<double> fm{f, 3, 3};
        for (Int a = 1; a <= ndim; ++a)
            for (Int b = 1; b <= ndim; ++b)
                for (Int n = 1; n <= nno; ++n) fm(a, b) += dn[nno * (b - 1) + n - 1] * depl(ndim * (n - 1) + a);
        if (axis) {
            double ur = 0.0;
            for (Int n = 1; n <= nno; ++n) ur += zr(ivf + nno * (g - 1) + n - 1) * depl(2 * n - 1);
            fm(3, 3) += ur / radius(nno, g, ivf, xyz);
        }
        double epsl[6], vec[9], lamb[3], logl[3];
        Int iret = 0;
        deflog(ndim, {f, 9}, {epsl, 6}, {vec, 9}, {lamb, 3}, {logl, 3}, iret);
        for (Int k = 3; k < 6; ++k) epsl[k] /= 1.4142135623730951;
        for (Int k = 1; k <= nbsig; ++k) epsm(nbsig * (g - 1) + k) = epsl[k - 1];
    }
}

void epsimc(std::string_view option, JvSpan<const double> xyz, Int nno, Int npg, Int ndim, Int nbsig,
            JvSpan<const double> ni, JvSpan<double> epsi) {
    for (Int i = 1; i <= nbsig * npg; ++i) epsi(i) = 0.0;
    if (ndim != 2 && ndim != 3) return;
    const Int ncomp = ndim == 2 ? 4 : 6;
    const bool real = option.size() >= 16 && option[15] == 'R';
    Int iepsr = 0, iepsf = 0, itemps = 0;
    if (real) {
        jevech("PEPSINR", "L", iepsr);
    } else {
        jevech("PEPSINF", "L", iepsf);
        jevech("PINSTR", "L", itemps);
    }
    K8 nompar[4] = {K8("X"), K8("Y"), K8("Z"), K8("INST")};
    if (ndim == 2) nompar[2] = K8("INST");
    for (Int g = 1; g <= npg; ++g) {
        double c[6] = {};
        if (real) {
            for (Int k = 0; k < ncomp; ++k) c[k] = zr(iepsr + nbsig * (g - 1) + k);
        } else {
            double valpar[4] = {};
            for (Int n = 1; n <= nno; ++n)
                for (Int i = 0; i < ndim; ++i) valpar[i] += ni(nno * (g - 1) + n) * xyz(ndim * (n - 1) + i + 1);
            valpar[ndim] = zr(itemps);
            for (Int k = 0; k < ncomp; ++k) {
                Int ier = 0;
                fointe("FM", zk8(iepsf + k).view(), ndim + 1, TextTable::of(nompar, 4), {valpar, 4}, c[k], ier);
            }
        }
        for (Int k = 0; k < ncomp; ++k) epsi(nbsig * (g - 1) + k + 1) = k >= 3 ? 2.0 * c[k] : c[k];
    }
}
