// Frame changes of nodal vectors and elementary matrices, storage conversions
// and rotation tools.
#include "utilitai/frame_change.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "supervis/utmess.h"
#include "machine_constants.h"
#include "vb/text.h"

namespace {

// Components of one node rotated by groups: every group of g values holds
// rotated blocks of b values starting at the given offsets (1-based), the
// other values of the group being copied.
struct Layout {
    Int b;
    Int g;
    Int nstart;
    Int start[2];
};

constexpr Layout k2dPairs{2, 2, 1, {1, 0}};
constexpr Layout k2dTriples{2, 3, 1, {1, 0}};
constexpr Layout k3dTriples{3, 3, 1, {1, 0}};
constexpr Layout k3dSevens{3, 7, 2, {1, 4}};
constexpr Layout k3dEights{3, 8, 2, {1, 4}};

// Element (i, j) of the rotation used: P for global to local, P^T otherwise.
inline double rot(JvSpan<const double> p, bool to_global, Int i, Int j) {
    return to_global ? p((i - 1) * 3 + j) : p((j - 1) * 3 + i);
}

void rotate_vector(JvSpan<const double> p, const Layout& lay, Int n, JvSpan<const double> in, JvSpan<double> out,
                   bool to_global) {
    for (Int s = 1; s <= n; s += lay.g) {
        const Int cnt = std::min(lay.g, n - s + 1);
        double buf[8];
        for (Int k = 1; k <= cnt; ++k) buf[k - 1] = in(s + k - 1);
        for (Int k = 1; k <= cnt; ++k) out(s + k - 1) = buf[k - 1];
        for (Int ib = 0; ib < lay.nstart; ++ib) {
            const Int b0 = lay.start[ib];
            if (b0 + lay.b - 1 > cnt) continue;
            for (Int i = 1; i <= lay.b; ++i) {
                double v = 0.0;
                for (Int j = 1; j <= lay.b; ++j) v += rot(p, to_global, i, j) * buf[b0 + j - 2];
                out(s + b0 + i - 2) = v;
            }
        }
    }
}

// Block by block on a packed triangle: every b x b block of the lower triangle
// becomes R.B.R^T (R = P, or P^T towards the global frame). Each block is read
// in full before it is written, so the output may be the input.
void rotate_packed_blocks(JvSpan<const double> p, Int b, Int n, JvSpan<const double> in, JvSpan<double> out,
                          bool to_global, bool anti) {
    const Int nb = n / b;
    double blk[3][3], tmp[3][3];
    for (Int bi = 1; bi <= nb; ++bi) {
        for (Int bj = 1; bj <= bi; ++bj) {
            for (Int a = 1; a <= b; ++a) {
                for (Int c = 1; c <= b; ++c) {
                    const Int r = b * (bi - 1) + a, col = b * (bj - 1) + c;
                    const double v = in(packed_pos(r, col));
                    blk[a - 1][c - 1] = (r >= col || !anti) ? v : -v;
                }
            }
            for (Int a = 1; a <= b; ++a)
                for (Int c = 1; c <= b; ++c) {
                    double v = 0.0;
                    for (Int k = 1; k <= b; ++k) v += rot(p, to_global, a, k) * blk[k - 1][c - 1];
                    tmp[a - 1][c - 1] = v;
                }
            for (Int a = 1; a <= b; ++a)
                for (Int c = 1; c <= b; ++c) {
                    const Int r = b * (bi - 1) + a, col = b * (bj - 1) + c;
                    if (r < col) continue;
                    double v = 0.0;
                    for (Int k = 1; k <= b; ++k) v += tmp[a - 1][k - 1] * rot(p, to_global, c, k);
                    out(packed_pos(r, col)) = v;
                }
        }
    }
}

// The transformation T of a layout as a full n x n matrix (by columns).
std::vector<double> build_t(JvSpan<const double> p, const Layout& lay, Int n) {
    std::vector<double> t(static_cast<std::size_t>(n * n), 0.0);
    ColMajor<double> tm{t.data(), n, n};
    for (Int i = 1; i <= n; ++i) tm(i, i) = 1.0;
    for (Int s = 1; s <= n; s += lay.g)
        for (Int ib = 0; ib < lay.nstart; ++ib) {
            const Int o = s + lay.start[ib] - 1;
            if (o + lay.b - 1 > n) continue;
            for (Int i = 1; i <= lay.b; ++i)
                for (Int j = 1; j <= lay.b; ++j) tm(o + i - 1, o + j - 1) = p((j - 1) * 3 + i);
        }
    return t;
}

// r = T.M.T^T (to local) or T^T.M.T (to global), all n x n by columns.
void full_transform(const std::vector<double>& t, Int n, const double* m, double* r, bool to_global) {
    ColMajor<const double> tm{t.data(), n, n}, mm{m, n, n};
    ColMajor<double> rm{r, n, n};
    auto tt = [&](Int i, Int j) { return to_global ? tm(j, i) : tm(i, j); };
    std::vector<double> w(static_cast<std::size_t>(n * n), 0.0);
    ColMajor<double> wm{w.data(), n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) {
            double v = 0.0;
            for (Int k = 1; k <= n; ++k) v += tt(i, k) * mm(k, j);
            wm(i, j) = v;
        }
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) {
            double v = 0.0;
            for (Int k = 1; k <= n; ++k) v += wm(i, k) * tt(j, k);
            rm(i, j) = v;
        }
}

// Symmetric packed matrix through full storage: unpack, transform, pack.
void packed_through_full(JvSpan<const double> p, const Layout& lay, Int n, JvSpan<const double> in,
                         JvSpan<double> out, bool to_global) {
    const Int np = n * (n + 1) / 2;
    std::vector<double> m(static_cast<std::size_t>(n * n)), r(static_cast<std::size_t>(n * n));
    vecma(JvSpan<const double>{in.data(), np}, np, JvSpan<double>{m.data(), n * n}, n);
    full_transform(build_t(p, lay, n), n, m.data(), r.data(), to_global);
    mavec(JvSpan<const double>{r.data(), n * n}, n, JvSpan<double>{out.data(), np}, np);
}

void sym_2d(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> in, JvSpan<double> out, bool to_global) {
    const Int n = nn * nc;
    if (nc % 2 == 0)
        rotate_packed_blocks(p, 2, n, in, out, to_global, false);
    else if (n == 3 || n == 6)
        packed_through_full(p, k2dTriples, n, in, out, to_global);
}

void sym_3d(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> in, JvSpan<double> out, bool to_global) {
    const Int n = nn * nc;
    if (nc % 3 == 0)
        rotate_packed_blocks(p, 3, n, in, out, to_global, false);
    else
        packed_through_full(p, nc % 3 == 1 ? k3dSevens : k3dEights, n, in, out, to_global);
}

void uplstr(Int n, double* full, const double* packed) {
    ColMajor<double> f{full, n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= i; ++j) f(i, j) = f(j, i) = packed[packed_pos(i, j) - 1];
}

void upletr(Int n, double* full, const double* packed) {
    ColMajor<double> f{full, n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= i; ++j) {
            const double v = packed[packed_pos(i, j) - 1];
            f(j, i) = v;
            f(i, j) = -v;
        }
}

using PackedMember = void (*)(Int, Int, JvSpan<const double>, JvSpan<const double>, JvSpan<double>);

// A full matrix given as N*N values: split into symmetric and antisymmetric
// parts, transform each with its packed member, add up.
void full_through_parts(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> in, JvSpan<double> out,
                        PackedMember sym, PackedMember anti) {
    const Int n = nn * nc, n2 = n * n, np = n * (n + 1) / 2;
    const auto sz = static_cast<std::size_t>(n2);
    std::vector<double> m(sz), s(sz), a(sz), ps(np, 0.0), ps2(np, 0.0), pa(np, 0.0), pa2(np, 0.0), fs(sz), fa(sz);
    vecmap(in, n2, JvSpan<double>{m.data(), n2}, n);
    ColMajor<double> mm{m.data(), n, n}, sm{s.data(), n, n}, am{a.data(), n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) {
            sm(i, j) = 0.5 * (mm(i, j) + mm(j, i));
            am(i, j) = 0.5 * (mm(i, j) - mm(j, i));
        }
    mavec(JvSpan<const double>{s.data(), n2}, n, JvSpan<double>{ps.data(), np}, np);
    sym(nn, nc, p, JvSpan<const double>{ps.data(), np}, JvSpan<double>{ps2.data(), np});
    uplstr(n, fs.data(), ps2.data());
    mavec(JvSpan<const double>{a.data(), n2}, n, JvSpan<double>{pa.data(), np}, np);
    anti(nn, nc, p, JvSpan<const double>{pa.data(), np}, JvSpan<double>{pa2.data(), np});
    upletr(n, fa.data(), pa2.data());
    for (std::size_t k = 0; k < sz; ++k) fs[k] += fa[k];
    mapvec(JvSpan<const double>{fs.data(), n2}, n, out);
}

// Full N x N by 3 x 3 blocks: block (I, J) becomes R.B.R^T, written at (I, J)
// or, transposed, at (J, I).
void full_blocks(Int n, JvSpan<const double> p, JvSpan<const double> in, JvSpan<double> out, bool to_global,
                 bool transposed) {
    std::vector<double> m(in.begin(), in.begin() + n * n);
    ColMajor<const double> mm{m.data(), n, n};
    ColMajor<double> om{out.data(), n, n};
    for (Int bi = 1; bi <= n / 3; ++bi)
        for (Int bj = 1; bj <= n / 3; ++bj) {
            double tmp[3][3];
            const Int r0 = 3 * (bi - 1), c0 = 3 * (bj - 1);
            for (Int a = 1; a <= 3; ++a)
                for (Int c = 1; c <= 3; ++c) {
                    double v = 0.0;
                    for (Int k = 1; k <= 3; ++k) v += rot(p, to_global, a, k) * mm(r0 + k, c0 + c);
                    tmp[a - 1][c - 1] = v;
                }
            for (Int a = 1; a <= 3; ++a)
                for (Int c = 1; c <= 3; ++c) {
                    double v = 0.0;
                    for (Int k = 1; k <= 3; ++k) v += tmp[a - 1][k - 1] * rot(p, to_global, c, k);
                    if (transposed)
                        om(c0 + c, r0 + a) = v;
                    else
                        om(r0 + a, c0 + c) = v;
                }
        }
}

void cross(const double* a, const double* b, double* c) {
    const double c1 = a[1] * b[2] - a[2] * b[1];
    const double c2 = a[2] * b[0] - a[0] * b[2];
    const double c3 = a[0] * b[1] - a[1] * b[0];
    c[0] = c1;
    c[1] = c2;
    c[2] = c3;
}

double normalise(double* v) {
    const double s = (v[0] * v[0] + v[1] * v[1]) + v[2] * v[2];
    if (s == 0.0) return 0.0;
    const double n = std::sqrt(s);
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return n;
}

// Nautical angles (radians) of the frame whose x axis lies along x and whose
// xy plane holds y.
void nautical_angles(const double* x, const double* y, double* ang) {
    const double eps = r8miem();
    const double al = (std::abs(x[1]) <= eps && std::abs(x[0]) <= eps) ? 0.0 : std::atan2(x[1], x[0]);
    const double pr = std::sqrt(x[0] * x[0] + x[1] * x[1]);
    const double be = (std::abs(x[2]) <= eps && pr <= eps) ? 0.0 : -std::atan2(x[2], pr);
    const double ca = std::cos(al), sa = std::sin(al), cb = std::cos(be), sb = std::sin(be);
    // Rows 2 and 3 of the frame matrix of (al, be, 0).
    const double w2 = -sa * y[0] + ca * y[1];
    const double w3 = ca * sb * y[0] + sa * sb * y[1] + cb * y[2];
    ang[0] = al;
    ang[1] = be;
    ang[2] = (std::abs(w3) <= eps && std::abs(w2) <= eps) ? 0.0 : std::atan2(w3, w2);
}

}  // namespace

void ut2vgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vg, JvSpan<double> vl) {
    rotate_vector(p, nc % 2 == 0 ? k2dPairs : k2dTriples, nn * nc, vg, vl, false);
}

void ut2vlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vl, JvSpan<double> vg) {
    rotate_vector(p, nc % 2 == 0 ? k2dPairs : k2dTriples, nn * nc, vl, vg, true);
}

static const Layout& layout_3d(Int nc) {
    return nc % 3 == 0 ? k3dTriples : (nc % 3 == 1 ? k3dSevens : k3dEights);
}

void utpvgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vg, JvSpan<double> vl) {
    rotate_vector(p, layout_3d(nc), nn * nc, vg, vl, false);
}

void utpvlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vl, JvSpan<double> vg) {
    rotate_vector(p, layout_3d(nc), nn * nc, vl, vg, true);
}

void ut2mgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    sym_2d(nn, nc, p, mg, ml, false);
}

void ut2mlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    sym_2d(nn, nc, p, ml, mg, true);
}

void utpsgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    sym_3d(nn, nc, p, mg, ml, false);
}

void utpslg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    sym_3d(nn, nc, p, ml, mg, true);
}

void utpslg2(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    ASSERT_T(nc % 3 == 0, "mod(nc, 3) .eq. 0");
    full_blocks(nn * nc, p, ml, mg, true, false);
}

void ut2agl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    if (nc % 2 == 0) rotate_packed_blocks(p, 2, nn * nc, mg, ml, false, true);
}

void ut2alg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    if (nc % 2 == 0) rotate_packed_blocks(p, 2, nn * nc, ml, mg, true, true);
}

void utpagl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    if (nc % 3 == 0) rotate_packed_blocks(p, 3, nn * nc, mg, ml, false, true);
}

void utpalg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    if (nc % 3 == 0) rotate_packed_blocks(p, 3, nn * nc, ml, mg, true, true);
}

void ut2pgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    full_through_parts(nn, nc, p, mg, ml, ut2mgl, ut2agl);
}

void ut2plg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    full_through_parts(nn, nc, p, ml, mg, ut2mlg, ut2alg);
}

void utppgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    full_through_parts(nn, nc, p, mg, ml, utpsgl, utpagl);
}

void utpplg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    full_through_parts(nn, nc, p, ml, mg, utpslg, utpalg);
}

void utpngl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml) {
    ASSERT_T(nc == 3, "nnc .eq. 3");
    full_blocks(nn * nc, p, mg, ml, false, true);
}

void utpnlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    ASSERT_T(nc == 3, "nnc .eq. 3");
    full_blocks(nn * nc, p, ml, mg, true, true);
}

void ut3mlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg) {
    ASSERT_T(nc == 3, "nnc .eq. 3");
    full_blocks(nn * nc, p, ml, mg, true, false);
}

void chmalg(JvSpan<double> data, JvSpan<const double> p, Int n, Int m) {
    if (m > 7) return;
    // T = leading m x m block of diag(P, P, 1).
    auto t = [&](Int i, Int j) -> double {
        if (i == 7 || j == 7) return i == j ? 1.0 : 0.0;
        if ((i - 1) / 3 != (j - 1) / 3) return 0.0;
        return p(((j - 1) % 3) * 3 + (i - 1) % 3 + 1);
    };
    if (n == 1) {
        double v[7];
        for (Int i = 1; i <= m; ++i) {
            double s = 0.0;
            for (Int k = 1; k <= m; ++k) s += t(k, i) * data(k);
            v[i - 1] = s;
        }
        for (Int i = 1; i <= m; ++i) data(i) = v[i - 1];
        return;
    }
    ColMajor<double> mm{data.data(), m, m};
    double w[7][7];
    for (Int i = 1; i <= m; ++i)
        for (Int j = 1; j <= m; ++j) {
            double s = 0.0;
            for (Int k = 1; k <= m; ++k) s += t(k, i) * mm(k, j);
            w[i - 1][j - 1] = s;
        }
    for (Int i = 1; i <= m; ++i)
        for (Int j = 1; j <= m; ++j) {
            double s = 0.0;
            for (Int k = 1; k <= m; ++k) s += w[i - 1][k - 1] * t(k, j);
            mm(i, j) = s;
        }
}

void mavec(JvSpan<const double> mat, Int m, JvSpan<double> vect, Int n) {
    ASSERT_T(n >= m * (m + 1) / 2, "n .ge. m*(m+1)/2");
    ColMajor<const double> mm{mat.data(), m, m};
    for (Int i = 1; i <= m; ++i)
        for (Int j = 1; j <= i; ++j) vect(i * (i - 1) / 2 + j) = mm(i, j);
}

void vecma(JvSpan<const double> vect, Int n, JvSpan<double> mat, Int m) {
    ASSERT_T(n >= m * (m + 1) / 2, "n .ge. m*(m+1)/2");
    ColMajor<double> mm{mat.data(), m, m};
    for (Int i = 1; i <= m; ++i)
        for (Int j = 1; j <= i; ++j) mm(i, j) = mm(j, i) = vect(i * (i - 1) / 2 + j);
}

void mapvec(JvSpan<const double> mp, Int n, JvSpan<double> vect) {
    ColMajor<const double> mm{mp.data(), n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) vect((i - 1) * n + j) = mm(i, j);
}

void vecmap(JvSpan<const double> vect, Int nv, JvSpan<double> mp, Int n) {
    ColMajor<double> mm{mp.data(), n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) mm(j, i) = vect((i - 1) * n + j);
}

void marota(JvSpan<const double> theta, JvSpan<double> r) {
    const double t2 = theta(1) * theta(1) + theta(2) * theta(2) + theta(3) * theta(3);
    const double eps = r8prem();
    ColMajor<double> rm{r.data(), 3, 3};
    for (Int i = 1; i <= 3; ++i)
        for (Int j = 1; j <= 3; ++j) rm(i, j) = i == j ? 1.0 : 0.0;
    if (t2 < eps * eps * eps * eps) return;
    const double phi = std::sqrt(t2);
    const double nv[3] = {theta(1) / phi, theta(2) / phi, theta(3) / phi};
    const double s = std::sin(phi), c1 = 1.0 - std::cos(phi);
    // Cross-product matrix K of n: K.w = n x w.
    const double k[3][3] = {{0.0, -nv[2], nv[1]}, {nv[2], 0.0, -nv[0]}, {-nv[1], nv[0], 0.0}};
    for (Int i = 1; i <= 3; ++i)
        for (Int j = 1; j <= 3; ++j)
            rm(i, j) = (i == j ? 1.0 : 0.0) + s * k[i - 1][j - 1] +
                       c1 * (nv[i - 1] * nv[j - 1] - (i == j ? 1.0 : 0.0));
}

void vroqua(JvSpan<const double> theta, JvSpan<double> q) {
    const double a = 0.5 * std::sqrt(theta(1) * theta(1) + theta(2) * theta(2) + theta(3) * theta(3));
    q(4) = std::cos(a);
    const double b = a > 1.0e-4 ? std::sin(a) * 0.5 / a : 0.5 * (1.0 - a * a / 6.0);
    for (Int i = 1; i <= 3; ++i) q(i) = b * theta(i);
}

void quavro(JvSpan<const double> q, JvSpan<double> theta) {
    const double eps = r8prem();
    const double s = std::min(1.0, std::sqrt(q(1) * q(1) + q(2) * q(2) + q(3) * q(3)));
    if (s < eps * eps) {
        for (Int i = 1; i <= 3; ++i) theta(i) = 0.0;
        return;
    }
    double alpha = std::asin(s);
    if (q(4) < 0.0) alpha = r8pi() - alpha;
    const double f = 2.0 * alpha / s;
    for (Int i = 1; i <= 3; ++i) theta(i) = f * q(i);
}

void proqua(JvSpan<const double> q1, JvSpan<const double> q2, JvSpan<double> q3) {
    const double a[3] = {q1(1), q1(2), q1(3)}, b[3] = {q2(1), q2(2), q2(3)};
    const double s = q1(4), t = q2(4);
    double axb[3];
    cross(a, b, axb);
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    for (Int i = 1; i <= 3; ++i) q3(i) = axb[i - 1] + s * b[i - 1] + t * a[i - 1];
    q3(4) = s * t - dot;
}

void angvec(JvSpan<double> a, JvSpan<double> b, double& angle) {
    normalise(a.data());
    normalise(b.data());
    double c[3];
    cross(a.data(), b.data(), c);
    const double sn = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const double cs = a(1) * b(1) + a(2) * b(2) + a(3) * b(3);
    angle = std::atan2(sn, cs);
}

void eulnau(JvSpan<const double> euler, JvSpan<double> naut) {
    const double dgrd = r8pi() / 180.0;
    const double psi = euler(1) * dgrd, the = euler(2) * dgrd, phi = euler(3) * dgrd;
    const double cp = std::cos(psi), sp = std::sin(psi), ct = std::cos(the), st = std::sin(the);
    const double cf = std::cos(phi), sf = std::sin(phi);
    // Columns 1 and 2 of Rz(psi).Rx(theta).Rz(phi).
    const double x[3] = {cp * cf - sp * ct * sf, sp * cf + cp * ct * sf, st * sf};
    const double y[3] = {-cp * sf - sp * ct * cf, -sp * sf + cp * ct * cf, st * cf};
    double ang[3];
    nautical_angles(x, y, ang);
    for (Int i = 1; i <= 3; ++i) {
        double a = ang[i - 1];
        if (a < 0.0) a += 2.0 * r8pi();
        naut(i) = a * (180.0 / r8pi());
    }
}

void utrcyl(JvSpan<const double> m, JvSpan<const double> axis, JvSpan<const double> o, JvSpan<double> p) {
    double x[3] = {axis(1), axis(2), axis(3)};
    normalise(x);
    const double om[3] = {m(1) - o(1), m(2) - o(2), m(3) - o(3)};
    const double along = om[0] * x[0] + om[1] * x[1] + om[2] * x[2];
    double z[3] = {om[0] - along * x[0], om[1] - along * x[1], om[2] - along * x[2]};
    normalise(z);
    double y[3];
    cross(z, x, y);
    for (Int j = 1; j <= 3; ++j) {
        p((j - 1) * 3 + 1) = x[j - 1];
        p((j - 1) * 3 + 2) = y[j - 1];
        p((j - 1) * 3 + 3) = z[j - 1];
    }
}

double trigom(std::string_view fonc, double x) {
    if (std::abs(x) > 1.000000000001) utmess("F", "UTILITAI5_50");
    const double xc = std::clamp(x, -1.0, 1.0);
    const std::string_view f = fonc.substr(0, std::min<std::size_t>(4, fonc.size()));
    if (f == "ASIN") return std::asin(xc);
    ASSERT_T(f == "ACOS", "fonc .eq. 'ASIN' .or. fonc .eq. 'ACOS'");
    return std::acos(xc);
}
