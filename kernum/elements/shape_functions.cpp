// Shape functions of the reference segments, triangles and quadrangles and
// their first derivatives, written from the node tables of elrfno so that the
// node order is that of the reference element.
#include <array>

#include "elements/reference_elements.h"
#include "supervis/utmess.h"

namespace {

struct Shape {
    Int nno = 0, ndim = 0;
    double node[81] = {};
};

Shape shape_of(std::string_view elrefz) {
    Shape s;
    elrfno(elrefz, {.nno = &s.nno, .ndim = &s.ndim, .nodeCoor = s.node});
    return s;
}

// 1D Lagrange polynomial of node value xk over the points pts, its value and
// derivative at x.
void lagrange1d(const double* pts, Int n, double xk, double x, double& f, double& df) {
    f = 1.0;
    df = 0.0;
    for (Int j = 0; j < n; ++j) {
        if (pts[j] == xk) continue;
        const double den = xk - pts[j];
        df = df * (x - pts[j]) / den + f / den;
        f *= (x - pts[j]) / den;
    }
}

// Values (f) and derivatives (d, 3 per node) of the reference cell at x.
void evaluate(std::string_view elrefz, JvSpan<const double> x, double* f, double* d, const ElrfShapeOut& out) {
    const Shape s = shape_of(elrefz);
    const K8 name(elrefz);
    if (out.nno) *out.nno = s.nno;
    if (out.ndim) *out.ndim = s.ndim;
    auto nc = [&](Int k, Int i) { return s.node[3 * k + i]; };
    auto put = [&](Int k, double v, double dx, double dy) {
        if (f) f[k] = v;
        if (d) {
            d[3 * k] = dx;
            if (s.ndim >= 2) d[3 * k + 1] = dy;
        }
    };
    if (name == "SE2" || name == "SE3" || name == "SE4") {
        double pts[4];
        for (Int k = 0; k < s.nno; ++k) pts[k] = nc(k, 0);
        for (Int k = 0; k < s.nno; ++k) {
            double v = 0.0, dv = 0.0;
            lagrange1d(pts, s.nno, pts[k], x(1), v, dv);
            put(k, v, dv, 0.0);
        }
    } else if (name == "QU4" || name == "QU9") {
        const double p4[2] = {-1.0, 1.0}, p9[3] = {-1.0, 0.0, 1.0};
        const double* pts = name == "QU4" ? p4 : p9;
        const Int np = name == "QU4" ? 2 : 3;
        for (Int k = 0; k < s.nno; ++k) {
            double fx = 0, dfx = 0, fy = 0, dfy = 0;
            lagrange1d(pts, np, nc(k, 0), x(1), fx, dfx);
            lagrange1d(pts, np, nc(k, 1), x(2), fy, dfy);
            put(k, fx * fy, dfx * fy, fx * dfy);
        }
    } else if (name == "QU8") {
        const double xi = x(1), eta = x(2);
        for (Int k = 0; k < s.nno; ++k) {
            const double a = nc(k, 0), b = nc(k, 1);
            if (a != 0.0 && b != 0.0)
                put(k, (1 + xi * a) * (1 + eta * b) * (xi * a + eta * b - 1) / 4,
                    a * (1 + eta * b) * (2 * xi * a + eta * b) / 4, b * (1 + xi * a) * (xi * a + 2 * eta * b) / 4);
            else if (a == 0.0)
                put(k, (1 - xi * xi) * (1 + eta * b) / 2, -xi * (1 + eta * b), b * (1 - xi * xi) / 2);
            else
                put(k, (1 + xi * a) * (1 - eta * eta) / 2, a * (1 - eta * eta) / 2, -eta * (1 + xi * a));
        }
    } else if (name == "TR3" || name == "TR6" || name == "TR7") {
        // Barycentric coordinates of the vertices 1, 2, 3 and their gradients.
        const double l[3] = {1 - x(1) - x(2), x(1), x(2)};
        const double g[3][2] = {{-1, -1}, {1, 0}, {0, 1}};
        const bool bubble = name == "TR7";
        const double b = l[0] * l[1] * l[2];
        double gb[2];
        for (Int i = 0; i < 2; ++i) gb[i] = g[0][i] * l[1] * l[2] + l[0] * g[1][i] * l[2] + l[0] * l[1] * g[2][i];
        const Int nnos = 3;
        for (Int k = 0; k < s.nno; ++k) {
            double v = 0, dv[2] = {0, 0};
            if (name == "TR3") {
                v = l[k];
                dv[0] = g[k][0];
                dv[1] = g[k][1];
            } else if (k < nnos) {
                v = l[k] * (2 * l[k] - 1);
                for (Int i = 0; i < 2; ++i) dv[i] = (4 * l[k] - 1) * g[k][i];
                if (bubble) {
                    v += 3 * b;
                    for (Int i = 0; i < 2; ++i) dv[i] += 3 * gb[i];
                }
            } else if (k < 6) {
                // Middle node k between vertices k-3 and k-2 (the last one closes on vertex 1).
                const Int p = k - nnos, q = (k - nnos + 1) % 3;
                v = 4 * l[p] * l[q];
                for (Int i = 0; i < 2; ++i) dv[i] = 4 * (g[p][i] * l[q] + l[p] * g[q][i]);
                if (bubble) {
                    v -= 12 * b;
                    for (Int i = 0; i < 2; ++i) dv[i] -= 12 * gb[i];
                }
            } else {
                v = 27 * b;
                for (Int i = 0; i < 2; ++i) dv[i] = 27 * gb[i];
            }
            put(k, v, dv[0], dv[1]);
        }
    } else {
        ASSERT_T(false, "elrefe: shape functions of segments, triangles and quadrangles");
    }
}

}  // namespace

void elrfvf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> ff, const ElrfShapeOut& out) {
    evaluate(elrefz, x, ff.data(), nullptr, out);
}

void elrfdf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> dff, const ElrfShapeOut& out) {
    evaluate(elrefz, x, nullptr, dff.data(), out);
}
