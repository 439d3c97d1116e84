// Shape functions of the 25 reference elements, their first derivatives and,
// for segments, triangles, quadrangles and the linear tetrahedron, their
// second derivatives.
//
// Each element's functions are written once, as explicit formulas over a
// scalar type: evaluated on doubles they give the values, on jets (value plus
// gradient, plus Hessian) the exact derivatives of the same formulas, so that
// values and derivatives can never disagree. Jets are fixed-size locals: no
// allocation on this path, called at every integration point.
#include <array>
#include <cmath>

#include "elements/reference_elements.h"
#include "supervis/utmess.h"

namespace {

// Value, gradient and (when H) Hessian of a function of the three reference
// coordinates.
template <bool H>
struct Jet {
    double v = 0.0;
    double g[3] = {0.0, 0.0, 0.0};
    double h[3][3] = {};  // unused unless H

    Jet() = default;
    Jet(double c) : v(c) {}  // constants
};

template <bool H>
Jet<H> operator+(Jet<H> a, const Jet<H>& b) {
    a.v += b.v;
    for (int i = 0; i < 3; ++i) a.g[i] += b.g[i];
    if constexpr (H)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.h[i][j] += b.h[i][j];
    return a;
}
template <bool H>
Jet<H> operator-(const Jet<H>& a) {
    Jet<H> r = a;
    r.v = -r.v;
    for (int i = 0; i < 3; ++i) r.g[i] = -r.g[i];
    if constexpr (H)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.h[i][j] = -r.h[i][j];
    return r;
}
template <bool H>
Jet<H> operator-(const Jet<H>& a, const Jet<H>& b) {
    return a + (-b);
}
template <bool H>
Jet<H> operator*(const Jet<H>& a, const Jet<H>& b) {
    Jet<H> r;
    r.v = a.v * b.v;
    for (int i = 0; i < 3; ++i) r.g[i] = a.v * b.g[i] + b.v * a.g[i];
    if constexpr (H)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.h[i][j] = a.v * b.h[i][j] + b.v * a.h[i][j] + a.g[i] * b.g[j] + b.g[i] * a.g[j];
    return r;
}
// Reciprocal and quotient.
template <bool H>
Jet<H> reciprocal(const Jet<H>& b) {
    Jet<H> r;
    const double v = 1.0 / b.v;
    r.v = v;
    for (int i = 0; i < 3; ++i) r.g[i] = -b.g[i] * v * v;
    if constexpr (H)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.h[i][j] = -b.h[i][j] * v * v + 2.0 * b.g[i] * b.g[j] * v * v * v;
    return r;
}
template <bool H>
Jet<H> operator/(const Jet<H>& a, const Jet<H>& b) {
    return a * reciprocal(b);
}
template <bool H>
Jet<H> operator+(const Jet<H>& a, double c) { return a + Jet<H>(c); }
template <bool H>
Jet<H> operator+(double c, const Jet<H>& a) { return a + Jet<H>(c); }
template <bool H>
Jet<H> operator-(const Jet<H>& a, double c) { return a - Jet<H>(c); }
template <bool H>
Jet<H> operator-(double c, const Jet<H>& a) { return Jet<H>(c) - a; }
template <bool H>
Jet<H> operator*(const Jet<H>& a, double c) { return a * Jet<H>(c); }
template <bool H>
Jet<H> operator*(double c, const Jet<H>& a) { return a * Jet<H>(c); }
template <bool H>
Jet<H> operator/(const Jet<H>& a, double c) { return a * Jet<H>(1.0 / c); }

template <bool H>
Jet<H> variable(double x, int i) {
    Jet<H> r(x);
    r.g[i] = 1.0;
    return r;
}

enum class Elem { PO1, SE2, SE3, SE4, TR3, TR6, TR7, QU4, QU8, QU9, TE4, T10, T15, PE6, P15, P18, P21,
                  PE7, PY5, P13, P19, HE8, HE9, H20, H27 };

struct Selected {
    Elem e;
    Int nno = 0, ndim = 0;
    double node[81] = {};  // node coordinates, 3 per node
};

// Selection by name; elrfno stops on an unknown name.
Selected select(std::string_view elrefz) {
    Selected s{};
    elrfno(elrefz, {.nno = &s.nno, .ndim = &s.ndim, .nodeCoor = s.node});
    static constexpr std::array<const char*, 25> names = {
        "PO1", "SE2", "SE3", "SE4", "TR3", "TR6", "TR7", "QU4", "QU8", "QU9", "TE4", "T10", "T15",
        "PE6", "P15", "P18", "P21", "PE7", "PY5", "P13", "P19", "HE8", "HE9", "H20", "H27"};
    const K8 name(elrefz);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == std::string_view(names[i])) s.e = static_cast<Elem>(i);
    return s;
}

// One-dimensional quadratic Lagrange function of the point a (-1, 0 or 1).
template <class T>
T lag(double a, const T& t) {
    if (a < -0.5) return t * (t - 1.0) / 2.0;
    if (a > 0.5) return t * (t + 1.0) / 2.0;
    return 1.0 - t * t;
}

// Functions of the six-node triangle of barycentric coordinates l1, l2, l3,
// middle nodes in the order (1,2), (2,3), (3,1).
template <class T>
void quadratic_triangle(const T& l1, const T& l2, const T& l3, T* t) {
    t[0] = l1 * (2.0 * l1 - 1.0);
    t[1] = l2 * (2.0 * l2 - 1.0);
    t[2] = l3 * (2.0 * l3 - 1.0);
    t[3] = 4.0 * l1 * l2;
    t[4] = 4.0 * l2 * l3;
    t[5] = 4.0 * l3 * l1;
}

// Functions of the six-node wedge of triangle coordinates (a, b) and axis
// coordinate t: vertices a = 1, b = 1, a = b = 0, first at t = -1 then at t = 1.
template <class T>
void linear_wedge(const T& a, const T& b, const T& t, T* N) {
    const T l = 1.0 - a - b;
    const T m = (1.0 - t) / 2.0, p = (1.0 + t) / 2.0;
    N[0] = a * m;
    N[1] = b * m;
    N[2] = l * m;
    N[3] = a * p;
    N[4] = b * p;
    N[5] = l * p;
}

// The shape functions of element s at (x, y, z); unused coordinates are 0.
// N receives nno functions; zero functions are left at 0.
template <class T>
void formulas(const Selected& s, const T& x, const T& y, const T& z, T* N) {
    auto nc = [&](Int k, Int i) { return s.node[3 * k + i]; };
    switch (s.e) {
    case Elem::PO1:
        N[0] = T(1.0);
        break;
    case Elem::SE2:
        N[0] = (1.0 - x) / 2.0;
        N[1] = (1.0 + x) / 2.0;
        break;
    case Elem::SE3:
        N[0] = -x * (1.0 - x) / 2.0;
        N[1] = x * (1.0 + x) / 2.0;
        N[2] = (1.0 + x) * (1.0 - x);
        break;
    case Elem::SE4: {
        const double a = 1.777777777777778, b = 0.5925925925925926, t = 1.0 / 3.0;
        N[0] = (x - 1.0) * (x + t) * (x - t) / (-a);
        N[1] = (x + 1.0) * (x + t) * (x - t) / a;
        N[2] = (x - 1.0) * (x + 1.0) * (x - t) / b;
        N[3] = (x - 1.0) * (x + 1.0) * (x + t) / (-b);
        break;
    }
    case Elem::TR3:
        N[0] = 1.0 - x - y;
        N[1] = x;
        N[2] = y;
        break;
    case Elem::TR6:
    case Elem::TR7: {
        quadratic_triangle(1.0 - x - y, x, y, N);
        if (s.e == Elem::TR7) {
            const T b = 27.0 * x * y * (1.0 - x - y);
            for (int k = 0; k < 3; ++k) N[k] = N[k] + b / 9.0;
            for (int k = 3; k < 6; ++k) N[k] = N[k] - 4.0 * b / 9.0;
            N[6] = b;
        }
        break;
    }
    case Elem::QU4:
        for (Int k = 0; k < 4; ++k) N[k] = (1.0 + nc(k, 0) * x) * (1.0 + nc(k, 1) * y) / 4.0;
        break;
    case Elem::QU8:
        for (Int k = 0; k < 8; ++k) {
            const double a = nc(k, 0), b = nc(k, 1);
            if (k < 4)
                N[k] = (1.0 + a * x) * (1.0 + b * y) * (a * x + b * y - 1.0) / 4.0;
            else if (a == 0.0)
                N[k] = (1.0 - x * x) * (1.0 + b * y) / 2.0;
            else
                N[k] = (1.0 + a * x) * (1.0 - y * y) / 2.0;
        }
        break;
    case Elem::QU9:
        for (Int k = 0; k < 9; ++k) N[k] = lag(nc(k, 0), x) * lag(nc(k, 1), y);
        break;
    case Elem::HE8:
    case Elem::HE9:
        for (Int k = 0; k < 8; ++k)
            N[k] = (1.0 + nc(k, 0) * x) * (1.0 + nc(k, 1) * y) * (1.0 + nc(k, 2) * z) / 8.0;
        break;
    case Elem::H20:
        for (Int k = 0; k < 20; ++k) {
            const double a = nc(k, 0), b = nc(k, 1), c = nc(k, 2);
            if (k < 8) {
                N[k] = (1.0 + a * x) * (1.0 + b * y) * (1.0 + c * z) * (a * x + b * y + c * z - 2.0) / 8.0;
            } else {
                const T fx = a == 0.0 ? 1.0 - x * x : 1.0 + a * x;
                const T fy = b == 0.0 ? 1.0 - y * y : 1.0 + b * y;
                const T fz = c == 0.0 ? 1.0 - z * z : 1.0 + c * z;
                N[k] = fx * fy * fz / 4.0;
            }
        }
        break;
    case Elem::H27:
        for (Int k = 0; k < 27; ++k) N[k] = lag(nc(k, 0), x) * lag(nc(k, 1), y) * lag(nc(k, 2), z);
        break;
    case Elem::TE4:
        N[0] = y;
        N[1] = z;
        N[2] = 1.0 - x - y - z;
        N[3] = x;
        break;
    case Elem::T10:
    case Elem::T15: {
        const T l = 1.0 - x - y - z;
        N[0] = y * (2.0 * y - 1.0);
        N[1] = z * (2.0 * z - 1.0);
        N[2] = l * (2.0 * l - 1.0);
        N[3] = x * (2.0 * x - 1.0);
        N[4] = 4.0 * y * z;
        N[5] = 4.0 * z * l;
        N[6] = 4.0 * y * l;
        N[7] = 4.0 * x * y;
        N[8] = 4.0 * x * z;
        N[9] = 4.0 * x * l;
        break;
    }
    case Elem::PE6:
        linear_wedge(y, z, x, N);
        break;
    case Elem::P15: {
        const T l = 1.0 - y - z;
        N[0] = y * (1.0 - x) * (2.0 * y - 2.0 - x) / 2.0;
        N[1] = z * (1.0 - x) * (2.0 * z - 2.0 - x) / 2.0;
        N[2] = l * (x - 1.0) * (x + 2.0 * y + 2.0 * z) / 2.0;
        N[3] = y * (1.0 + x) * (2.0 * y - 2.0 + x) / 2.0;
        N[4] = z * (1.0 + x) * (2.0 * z - 2.0 + x) / 2.0;
        N[5] = l * (-x - 1.0) * (-x + 2.0 * y + 2.0 * z) / 2.0;
        N[6] = 2.0 * y * z * (1.0 - x);
        N[7] = 2.0 * z * l * (1.0 - x);
        N[8] = 2.0 * y * l * (1.0 - x);
        N[9] = y * (1.0 - x * x);
        N[10] = z * (1.0 - x * x);
        N[11] = l * (1.0 - x * x);
        N[12] = 2.0 * y * z * (1.0 + x);
        N[13] = 2.0 * z * l * (1.0 + x);
        N[14] = 2.0 * y * l * (1.0 + x);
        break;
    }
    case Elem::P18:
    case Elem::P21: {
        T t[6];
        quadratic_triangle(y, z, 1.0 - y - z, t);
        const T lm = lag(-1.0, x), l0 = lag(0.0, x), lp = lag(1.0, x);
        for (int i = 0; i < 3; ++i) {
            N[i] = lm * t[i];
            N[3 + i] = lp * t[i];
            N[6 + i] = lm * t[3 + i];
            N[9 + i] = l0 * t[i];
            N[12 + i] = lp * t[3 + i];
            N[15 + i] = l0 * t[3 + i];
        }
        break;
    }
    case Elem::PE7: {
        linear_wedge(x, y, z, N);
        // Centre bubble along the axis: 1 at node 7, 0 on both end faces.
        N[6] = 1.0 - z * z;
        break;
    }
    case Elem::PY5: {
        const T d = 4.0 * (1.0 - z);
        N[0] = (-x + y + z - 1.0) * (-x - y + z - 1.0) / d;
        N[1] = (-x - y + z - 1.0) * (x - y + z - 1.0) / d;
        N[2] = (x + y + z - 1.0) * (x - y + z - 1.0) / d;
        N[3] = (x + y + z - 1.0) * (-x + y + z - 1.0) / d;
        N[4] = z;
        break;
    }
    case Elem::P13:
    case Elem::P19: {
        const T a = -x - y + z - 1.0, b = x - y + z - 1.0, c = x + y + z - 1.0, e = -x + y + z - 1.0;
        const T D = 1.0 - z, D2 = 2.0 * D;
        N[0] = (x - 0.5) * a * e / D2;
        N[1] = (y - 0.5) * a * b / D2;
        N[2] = (-x - 0.5) * b * c / D2;
        N[3] = (-y - 0.5) * c * e / D2;
        N[4] = 2.0 * z * (z - 0.5);
        N[5] = -a * b * e / D2;
        N[6] = -a * b * c / D2;
        N[7] = -b * c * e / D2;
        N[8] = -a * c * e / D2;
        N[9] = z * a * e / D;
        N[10] = z * a * b / D;
        N[11] = z * b * c / D;
        N[12] = z * c * e / D;
        break;
    }
    }
}

bool is_pyramid(Elem e) { return e == Elem::PY5 || e == Elem::P13 || e == Elem::P19; }

// The apex of a pyramid is a singular point of the rational functions:
// values and first derivatives there are the limits along the axis.
bool at_apex(const Selected& s, double z) { return is_pyramid(s.e) && std::abs(z - 1.0) < 1.0e-6; }

void apex_derivatives(const Selected& s, double* d) {
    static constexpr double py5[5][3] = {
        {0.5, 0, -0.25}, {0, 0.5, -0.25}, {-0.5, 0, -0.25}, {0, -0.5, -0.25}, {0, 0, 1}};
    static constexpr double p13[13][3] = {
        {-0.5, 0, 0.25}, {0, -0.5, 0.25}, {0.5, 0, 0.25}, {0, 0.5, 0.25}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0},
        {0, 0, 0},       {0, 0, 0},       {2, 0, -1},     {0, 2, -1},     {-2, 0, -1}, {0, -2, -1}};
    for (Int k = 0; k < s.nno; ++k)
        for (int i = 0; i < 3; ++i) {
            double v = 0.0;
            if (s.e == Elem::PY5) v = py5[k][i];
            else if (k < 13) v = p13[k][i];
            d[3 * k + i] = v;
        }
}

double coord(JvSpan<const double> x, Int ndim, Int i) { return i <= ndim ? x(i) : 0.0; }

}  // namespace

void elrfvf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> ff, const ElrfShapeOut& out) {
    const Selected s = select(elrefz);
    if (out.nno) *out.nno = s.nno;
    if (out.ndim) *out.ndim = s.ndim;
    const double zc = coord(x, s.ndim, 3);
    if (at_apex(s, zc)) {
        for (Int k = 1; k <= s.nno; ++k) ff(k) = k == 5 ? 1.0 : 0.0;
        return;
    }
    double N[27] = {};
    formulas<double>(s, coord(x, s.ndim, 1), coord(x, s.ndim, 2), zc, N);
    for (Int k = 1; k <= s.nno; ++k) ff(k) = N[k - 1];
}

void elrfdf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> dff, const ElrfShapeOut& out) {
    const Selected s = select(elrefz);
    if (out.nno) *out.nno = s.nno;
    if (out.ndim) *out.ndim = s.ndim;
    if (s.ndim == 0) return;
    const double zc = coord(x, s.ndim, 3);
    double d[81] = {};
    if (at_apex(s, zc)) {
        apex_derivatives(s, d);
    } else {
        Jet<false> N[27];
        formulas<Jet<false>>(s, variable<false>(coord(x, s.ndim, 1), 0), variable<false>(coord(x, s.ndim, 2), 1),
                             variable<false>(zc, 2), N);
        for (Int k = 0; k < s.nno; ++k)
            for (int i = 0; i < 3; ++i) d[3 * k + i] = N[k].g[i];
    }
    for (Int k = 0; k < s.nno; ++k)
        for (Int i = 0; i < s.ndim; ++i) dff(3 * k + i + 1) = d[3 * k + i];
}

void elrfd2(std::string_view elrefz, JvSpan<const double> x, Int dimd, JvSpan<double> dff2,
            const ElrfShapeOut& out) {
    const Selected s = select(elrefz);
    const Int cellNbNode = s.nno, cellDime = s.ndim;
    ASSERT_T(dimd >= cellNbNode * cellDime * cellDime, "dimd .ge. (cellNbNode*cellDime*cellDime)");
    const bool known = s.e == Elem::SE2 || s.e == Elem::SE3 || s.e == Elem::SE4 || s.e == Elem::TR3 ||
                       s.e == Elem::TR6 || s.e == Elem::TR7 || s.e == Elem::QU4 || s.e == Elem::QU8 ||
                       s.e == Elem::QU9 || s.e == Elem::TE4;
    if (!known) {
        // Callers test the returned dimension to know whether second derivatives exist.
        if (out.nno) *out.nno = 0;
        if (out.ndim) *out.ndim = 0;
        return;
    }
    if (out.nno) *out.nno = s.nno;
    if (out.ndim) *out.ndim = s.ndim;
    Jet<true> N[27];
    formulas<Jet<true>>(s, variable<true>(coord(x, s.ndim, 1), 0), variable<true>(coord(x, s.ndim, 2), 1),
                        variable<true>(coord(x, s.ndim, 3), 2), N);
    for (Int k = 0; k < s.nno; ++k)
        for (Int j = 0; j < s.ndim; ++j)
            for (Int i = 0; i < s.ndim; ++i) dff2(9 * k + 3 * j + i + 1) = N[k].h[i][j];
}
