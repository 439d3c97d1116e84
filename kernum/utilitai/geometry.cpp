// Geometric utilities of elements and meshes.
#include "utilitai/geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculel/group_member.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/dense_solvers.h"
#include "utilitai/text_coding.h"
#include "utilitai/vector_helpers.h"
#include "vb/text.h"

namespace plateGeom_module {

void checkplaneity(JvSpan<const double> coor, double tol, Int& code, double& dist, double& warp) {
    auto pt = [&](Int k, Int i) { return coor(3 * (k - 1) + i); };
    double u[3], v[3], w[3];
    for (Int i = 1; i <= 3; ++i) {
        u[i - 1] = pt(2, i) - pt(1, i);
        v[i - 1] = pt(3, i) - pt(1, i);
        w[i - 1] = pt(4, i) - pt(1, i);
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    code = 0;
    dist = 0.0;
    warp = 0.0;
    if (nn < r8miem()) {
        code = 1;
        return;
    }
    const double d = (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / nn;
    const double r = d / std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (std::abs(r) > tol) {
        code = 3;
        dist = std::abs(d);
        warp = r * 100.0;
    }
}

}  // namespace plateGeom_module

double dis2no(JvSpan<const double> coor, Int a, Int b) {
    double s = 0.0;
    for (Int i = 1; i <= 3; ++i) {
        const double d = coor(3 * (b - 1) + i) - coor(3 * (a - 1) + i);
        s += d * d;
    }
    return std::sqrt(s);
}

void utidea(std::string_view nomail, Int& itype, Int versio) {
    struct Row {
        const char* names[2];
        Int v5;
        Int other;
    };
    static constexpr Row table[] = {
        {{"POI1", nullptr}, 161, 161},     {{"SEG2", "SEG4"}, 21, 21},       {{"SEG3", nullptr}, 24, 24},
        {{"TRIA3", nullptr}, 91, 74},      {{"TRIA6", "TRIA7"}, 92, 72},     {{"TRIA9", nullptr}, 73, 73},
        {{"QUAD4", nullptr}, 94, 71},      {{"QUAD8", "QUAD9"}, 95, 75},     {{"QUAD12", nullptr}, 76, 76},
        {{"TETRA4", nullptr}, 111, 111},   {{"TETRA10", nullptr}, 118, 118}, {{"PENTA6", nullptr}, 112, 112},
        {{"PENTA15", "PENTA18"}, 113, 113}, {{"HEXA8", nullptr}, 115, 115},   {{"HEXA20", "HEXA27"}, 116, 116},
        {{"PYRAM5", nullptr}, 6000, 6000}, {{"PYRAM13", nullptr}, 6001, 6001},
    };
    itype = 0;
    for (const Row& r : table)
        for (const char* nm : r.names)
            if (nm && feq(nomail, nm)) {
                itype = versio == 5 ? r.v5 : r.other;
                return;
            }
}

void matrot(JvSpan<const double> angl, JvSpan<double> pgl) {
    const double ca = std::cos(angl(1)), sa = std::sin(angl(1));
    const double cb = std::cos(angl(2)), sb = std::sin(angl(2));
    const double cg = std::cos(angl(3)), sg = std::sin(angl(3));
    ColMajor<double> p{pgl.data(), 3, 3};
    p(1, 1) = ca * cb;
    p(1, 2) = sa * cb;
    p(1, 3) = -sb;
    p(2, 1) = ca * sb * sg - sa * cg;
    p(2, 2) = sa * sb * sg + ca * cg;
    p(2, 3) = cb * sg;
    p(3, 1) = ca * sb * cg + sa * sg;
    p(3, 2) = sa * sb * cg - ca * sg;
    p(3, 3) = cb * cg;
}

namespace {

// Angle of (c, s), 0 when both are zero (a component that is not a number
// takes atan2).
double angle_or_zero(double s, double c) {
    const double eps = r8miem();
    if (std::abs(s) <= eps && std::abs(c) <= eps) return 0.0;
    return std::atan2(s, c);
}

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void angvx(JvSpan<const double> gx, double& alpha, double& beta) {
    const double x = gx(1), y = gx(2), z = gx(3);
    alpha = angle_or_zero(y, x);
    const double p = std::sqrt(x * x + y * y);
    beta = -angle_or_zero(z, p);
}

void angvxy(JvSpan<const double> gx, JvSpan<const double> gy, JvSpan<double> angl) {
    double alpha = 0.0, beta = 0.0;
    angvx(gx, alpha, beta);
    angl(1) = alpha;
    angl(2) = beta;
    angl(3) = 0.0;
    double p[9], w[3];
    matrot(angl, {p, 9});
    pmavec("ZERO", 3, {p, 9}, gy, {w, 3});
    angl(3) = angle_or_zero(w[2], w[1]);
}

void provec(JvSpan<const double> a, JvSpan<const double> b, JvSpan<double> c) {
    const double c1 = a(2) * b(3) - a(3) * b(2);
    const double c2 = a(3) * b(1) - a(1) * b(3);
    const double c3 = a(1) * b(2) - a(2) * b(1);
    c(1) = c1;
    c(2) = c2;
    c(3) = c3;
}

void normev(JvSpan<double> v, double& norm) {
    const double s = (v(1) * v(1) + v(2) * v(2)) + v(3) * v(3);
    norm = 0.0;
    if (s == 0.0) return;
    norm = std::sqrt(s);
    for (Int i = 1; i <= 3; ++i) v(i) /= norm;
}

double padist(Int n, JvSpan<const double> a, JvSpan<const double> b) {
    double s = 0.0;
    for (Int i = 1; i <= n; ++i) s += (a(i) - b(i)) * (a(i) - b(i));
    return std::sqrt(s);
}

void arcseg34(Int nbno, JvSpan<const double> coor, JvSpan<double> absc) {
    ASSERT_T(nbno >= 1 && nbno <= 4, "nbno .ge. 1 .and. nbno .le. 4");
    auto pt = [&](Int k) { return coor.data() + 3 * (k - 1); };
    auto dist = [&](Int i, Int j) { return padist(3, {pt(i), 3}, {pt(j), 3}); };
    absc(1) = 0.0;
    if (nbno == 1) return;
    if (nbno == 2) {
        absc(2) = dist(2, 1);
        return;
    }
    double a[3], b[3], m[3];
    for (Int i = 0; i < 3; ++i) {
        a[i] = pt(3)[i] - pt(1)[i];
        b[i] = pt(2)[i] - pt(3)[i];
    }
    provec({a, 3}, {b, 3}, {m, 3});
    const double na = std::sqrt(dot3(a, a)), nb = std::sqrt(dot3(b, b)), nm = std::sqrt(dot3(m, m));
    const double theta = std::asin(nm / (nb * na)) * r8rddg();
    if (std::abs(theta) < 1.0) {
        // Straight edge: lengths of the pieces, node after node along the edge.
        absc(3) = dist(3, 1);
        if (nbno == 3) {
            absc(2) = absc(3) + dist(2, 3);
        } else {
            absc(4) = absc(3) + dist(4, 3);
            absc(2) = absc(3) + dist(4, 3) + dist(2, 4);
        }
        return;
    }
    // Circle through P1, P3, P2: its centre lies on the bisecting planes of
    // P1P3 and P3P2 and in their plane.
    double mat[9], rhs[3], mid13[3], mid32[3];
    for (Int i = 0; i < 3; ++i) {
        mat[3 * i] = a[i];
        mat[3 * i + 1] = b[i];
        mat[3 * i + 2] = m[i];
        mid13[i] = (pt(1)[i] + pt(3)[i]) / 2.0;
        mid32[i] = (pt(3)[i] + pt(2)[i]) / 2.0;
    }
    rhs[0] = dot3(a, mid13);
    rhs[1] = dot3(b, mid32);
    rhs[2] = dot3(m, pt(1));
    double det = 0.0;
    Int iret = 0;
    mgauss("NFSP", {mat, 9}, {rhs, 3}, 3, 3, 1, det, iret);
    ASSERT_T(iret == 0, "iret .eq. 0");
    auto fromCentre = [&](Int k, double* v) {
        for (Int i = 0; i < 3; ++i) v[i] = rhs[i] - pt(k)[i];
    };
    double c1[3], ci[3];
    fromCentre(1, c1);
    const double r = std::sqrt(dot3(c1, c1));
    ASSERT_T(r > 0.0, "r .gt. 0.d0");
    for (Int k = 2; k <= nbno; ++k) {
        fromCentre(k, ci);
        if (std::abs((std::sqrt(dot3(ci, ci)) - r) / r) > 0.01)
            utmess("F", "MODELISA_4", {.si = nbno, .valr = {pt(1)[0], pt(1)[1], pt(1)[2], pt(2)[0], pt(2)[1], pt(2)[2]}});
    }
    for (Int k = 2; k <= nbno; ++k) {
        fromCentre(k, ci);
        absc(k) = r * std::acos(dot3(c1, ci) / (r * r));
    }
}

void utcono(std::string_view mcfac, const std::array<std::string_view, 3>& mocle, Int iocc, std::string_view noma,
            Int ndim, JvSpan<double> point, Int& iret) {
    iret = 0;
    const K24 factor(mcfac);
    Int n = 0;
    getvr8(mcfac, mocle[0], {.iocc = iocc, .nbval = 0, .nbret = &n});
    Int node = 0;
    if (n != 0) {
        getvr8(mcfac, mocle[0], {.iocc = iocc, .nbval = ndim, .vect = {point.data(), static_cast<std::size_t>(ndim)},
                                 .nbret = &n});
        if (n < ndim) {
            const K24 k1(mocle[0]);
            utmess("F+", "MODELISA9_23", {.valk = {factor}, .si = iocc});
            utmess("F+", ndim == 2 ? "MODELISA9_24" : "MODELISA9_25");
            utmess("F", "MODELISA9_26", {.valk = {k1}, .vali = {std::abs(n), ndim}});
        }
        iret = 1;
        return;
    }
    getvtx(mcfac, mocle[1], {.iocc = iocc, .nbval = 0, .nbret = &n});
    if (n != 0) {
        K8 name;
        getvtx(mcfac, mocle[1], {.iocc = iocc, .scal = name, .nbret = &n});
        node = char8_to_int(name);
        if (node == 0) {
            const K24 k2(mocle[1]), kname(name.view());
            utmess("F", "MODELISA9_27", {.valk = {factor, k2, kname}, .si = iocc});
        }
    } else {
        getvtx(mcfac, mocle[2], {.iocc = iocc, .nbval = 0, .nbret = &n});
        if (n == 0) return;
        K24 group;
        getvtx(mcfac, mocle[2], {.iocc = iocc, .scal = group, .nbret = &n});
        K8 name;
        Int ier = 0;
        utnono(" ", noma, "NOEUD", group, name, ier);
        if (ier == 10) {
            const K24 k3(mocle[2]);
            utmess("F", "MODELISA9_28", {.valk = {factor, k3, group}, .si = iocc});
        } else if (ier == 1) {
            utmess("A", "MODELISA9_29", {.valk = {factor, name}, .si = iocc});
        }
        node = char8_to_int(name);
    }
    JvSpan<double> coor;
    jeveuo(std::string(K8(noma).view()) + ".COORDO    .VALE", "L", coor);
    for (Int i = 1; i <= ndim; ++i) point(i) = coor(3 * (node - 1) + i);
    iret = 1;
}

Int xxmmvd(std::string_view vect) {
    const std::string_view code = vect.substr(0, std::min<std::size_t>(5, vect.size()));
    if (code == "ZXAIN") return 5;
    if (code == "ZXCAR") return 12;
    if (code == "ZXBAS") return 14;
    if (code == "ZXEDG") return 25;
    ASSERT_T(false, "lvect");
    return 0;
}
