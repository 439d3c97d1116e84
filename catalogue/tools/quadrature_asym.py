#!/usr/bin/python3
"""Offline search for integration rules without symmetry on the reference tetrahedron
x, y, z >= 0, x + y + z <= 1, with a prescribed number of points.

The moment equations are written on the orthonormal (Proriol-Koornwinder-Dubiner)
basis of the polynomials of total degree <= d, evaluated with their gradients by
homogeneous three-term recurrences, so that they stay well conditioned up to degree
14 and beyond.  Starting from the conical product rule of the degree, points are
eliminated one at a time:
  - a few of the least significant points (weight times the squared basis at the
    point) are simply removed, the other points and weights being re-solved by
    Levenberg-Marquardt with minimum-norm steps in unconstrained variables
    (barycentric coordinates as a softmax, weights as exponentials);
  - when that fails, the weight of a candidate is driven to zero along the set of
    exact rules (its steepest descent projected on the tangent space of the moment
    equations, points at the boundary held, each step corrected by Newton);
  - when every candidate fails, the rule takes a random step along the set of exact
    rules and the candidates are tried again.
The final rule is moved along the same set until every barycentric coordinate is at
least the requested margin (where it can be), then polished by Newton steps on
residuals evaluated in extended precision.
Not used at build or test time (python3 with NumPy and SciPy).

Usage: quadrature_asym.py DEGREE NPOINTS [--seed S] [--noise A] [--start FILE]
                          [--margin M] [--walks K] [--out FILE]
--start FILE continues from a rule (one line per point: x y z w); --out FILE receives
the rule (and FILE.N the intermediate rule of N points after each elimination).
The result: one line per point, x y z w with 17 significant digits, and on standard
error the largest relative error on the monomials, the margin and the smallest weight.
"""
import argparse
import itertools
import math
import sys
import time

import numpy as np
from scipy.special import roots_jacobi

# ---------------------------------------------------------------- basis


def collapsed_rule(n):
    """Conical product rule with n points per direction (exact to degree 2n - 1)."""
    a, wa = roots_jacobi(n, 2, 0)
    b, wb = roots_jacobi(n, 1, 0)
    c, wc = roots_jacobi(n, 0, 0)
    a, b, c = (a + 1) / 2, (b + 1) / 2, (c + 1) / 2
    A, Bm, C = np.meshgrid(a, b, c, indexing="ij")
    WA, WB, WC = np.meshgrid(wa / 8, wb / 4, wc / 2, indexing="ij")
    X = np.stack([A.ravel(), ((1 - A) * Bm).ravel(), ((1 - A) * (1 - Bm) * C).ravel()], 1)
    return X, (WA * WB * WC).ravel()


class Poly:
    """Values and gradients (points x 3) of a polynomial at a set of points."""
    __slots__ = ("v", "g")

    def __init__(self, v, g):
        self.v, self.g = v, g

    def __add__(self, o):
        return Poly(self.v + o.v, self.g + o.g)

    def __sub__(self, o):
        return Poly(self.v - o.v, self.g - o.g)

    def scale(self, c):
        return Poly(c * self.v, c * self.g)

    def __mul__(self, o):
        return Poly(self.v * o.v, self.g * o.v[:, None] + o.g * self.v[:, None])


def jacobi_homogeneous(nmax, alpha, x, y):
    """y^n P_n^(alpha,0)(x / y) for n = 0..nmax, by the three-term recurrence."""
    out = [Poly(np.ones_like(x.v), np.zeros_like(x.g))]
    if nmax == 0:
        return out
    out.append((x.scale(alpha + 2) + y.scale(alpha)).scale(0.5))
    yy = y * y
    for n in range(1, nmax):
        s = 2 * n + alpha
        c1 = 2 * (n + 1) * (n + alpha + 1) * s
        c2 = (s + 1) * (s + 2) * s
        c3 = (s + 1) * alpha * alpha
        c4 = 2 * (n + alpha) * n * (s + 2)
        out.append(((x.scale(c2) + y.scale(c3)) * out[n] - (yy * out[n - 1]).scale(c4)).scale(1 / c1))
    return out


class Basis:
    """Orthonormal basis of the polynomials of total degree <= d on the tetrahedron."""

    def __init__(self, d):
        self.d = d
        self.idx = [(i, j, k) for i in range(d + 1) for j in range(d + 1 - i)
                    for k in range(d + 1 - i - j)]
        self.m = len(self.idx)
        X, W = collapsed_rule(d + 2)
        P = self.raw(X)[0]
        self.norm = 1 / np.sqrt((P ** 2 * W[:, None]).sum(0))
        self.target = (P * self.norm).T @ W

    def raw(self, X, deriv=False):
        n = len(X)
        e = 2 * np.eye(3)
        R, S, T = (Poly(2 * X[:, c] - 1, np.tile(e[c], (n, 1))) for c in range(3))
        one = Poly(np.ones(n), np.zeros((n, 3)))
        # collapsed coordinates, homogenised: a = x1 / y1, b = x2 / y2
        x1, y1 = (one.scale(2) + R.scale(2) + S + T).scale(0.5), (S + T).scale(-0.5)
        x2, y2 = (one + S.scale(2) + T).scale(0.5), (one - T).scale(0.5)
        d = self.d
        Q1 = jacobi_homogeneous(d, 0, x1, y1)
        Q2 = [jacobi_homogeneous(d - i, 2 * i + 1, x2, y2) for i in range(d + 1)]
        Q3 = {}
        vals, grads = [], []
        for i, j, k in self.idx:
            key = 2 * (i + j + 1)
            if key not in Q3:
                Q3[key] = jacobi_homogeneous(d, key, T, one)
            f = Q1[i] * Q2[i][j] * Q3[key][k]
            vals.append(f.v)
            grads.append(f.g)
        V = np.array(vals).T
        if not deriv:
            return V, None
        G = np.array(grads)
        return V, [G[:, :, c].T for c in range(3)]

    def phi(self, X, deriv=False):
        V, G = self.raw(X, deriv)
        if not deriv:
            return V * self.norm
        return V * self.norm, [g * self.norm for g in G]


# ---------------------------------------------------------------- solvers


def bary(X):
    return np.column_stack([1 - X.sum(1), X])


def margin(X):
    return bary(X).min()


def resid(B, X, w):
    return B.phi(X).T @ w - B.target


def jacobian(B, X, w, wscale=1.0):
    """Moment equations against (weights / wscale, x, y, z of every point)."""
    P, G = B.phi(X, True)
    return np.concatenate([P.T * wscale] + [(g * w[:, None]).T for g in G], 1)


def boundary_rows(X, act):
    """Gradients of the barycentric coordinates below act, in the variables above."""
    n = len(X)
    rows = []
    for p, i in zip(*np.nonzero(bary(X) < act)):
        row = np.zeros(4 * n)
        for c in range(3):
            row[n + c * n + p] = -1.0 if i == 0 else float(c + 1 == i)
        rows.append(row)
    return rows


def step_limit(X, w, dX, dw, frac, skip_w=None, skip_l=None):
    """Largest fraction (times frac) of a step keeping weights and coordinates positive."""
    t = np.inf
    neg = dw < 0 if skip_w is None else (dw < 0) & ~skip_w
    if neg.any():
        t = min(t, frac * np.min(w[neg] / -dw[neg]))
    lam = bary(X)
    dl = bary(X + dX) - lam
    negl = dl < 0 if skip_l is None else (dl < 0) & ~skip_l
    if negl.any():
        t = min(t, frac * np.min(lam[negl] / -dl[negl]))
    return t


def column_scaled(J):
    """J with unit columns (zero columns left as they are) and the scales."""
    s = np.linalg.norm(J, axis=0)
    s[s < 1e-300] = 1
    return J / s, s


def damped(nr, mu, tries, mu_min, trial):
    """Levenberg-Marquardt damping: trial(mu) gives (state, residual norm) of the
    step damped by mu; the first step that lowers nr is taken and mu relaxed,
    else mu grows. Returns (state or None, residual norm, mu)."""
    for _ in range(tries):
        state, nrn = trial(mu)
        if nrn < nr:
            return state, nrn, max(mu / 10, mu_min)
        mu *= 10
    return None, nr, mu


def newton(B, X, w, iters=60, tol=1e-13):
    """Damped Gauss-Newton with minimum-norm steps in (x, y, z, w); points that a step
    would carry out of the domain are held and the step recomputed without them."""
    r = resid(B, X, w)
    nr = np.linalg.norm(r)
    mu = 1e-8
    n = len(w)
    for _ in range(iters):
        if nr < tol:
            break
        Js, s = column_scaled(jacobian(B, X, w))
        tr = np.trace(Js @ Js.T) / len(r)
        lam0 = bary(X)

        def trial(mu):
            frozen = np.zeros(n, bool)
            for _round in range(6):
                Jf = Js.copy()
                Jf[:, n:].reshape(len(r), 3, n)[:, :, frozen] = 0
                y = np.linalg.solve(Jf @ Jf.T + mu * tr * np.eye(len(r)), r)
                step = -(Jf.T @ y) / s
                dw, dX = step[:n], step[n:].reshape(3, n).T
                bad = (bary(X + dX) < 0.05 * lam0).any(1) & ~frozen
                if not bad.any():
                    break
                frozen |= bad
            alpha = min(1.0, step_limit(X, w, dX, dw, 0.9))
            Xn, wn = X + alpha * dX, w + alpha * dw
            rn = resid(B, Xn, wn)
            return (Xn, wn, rn), np.linalg.norm(rn)

        state, nr, mu = damped(nr, mu, 10, 1e-14, trial)
        if state is None:
            break
        X, w, r = state
    return X, w, nr


def levenberg_marquardt(B, X, w, iters=80, tol=1e-13, cap=3.0):
    """Moment equations in unconstrained variables: barycentric coordinates as the
    softmax of four numbers per point, weights as exponentials."""
    n = len(w)
    U = np.log(np.clip(bary(X), 1e-300, None))
    V = np.log(w)

    def unpack(U, V):
        E = np.exp(U - U.max(1, keepdims=True))
        L = E / E.sum(1, keepdims=True)
        return L[:, 1:], np.exp(V), L

    X, w, L = unpack(U, V)
    r = resid(B, X, w)
    nr = np.linalg.norm(r)
    mu = 1e-6
    for it in range(iters):
        if nr < tol or (it == 40 and nr > 1e-6):
            break
        P, G = B.phi(X, True)
        Ju = []
        for j in range(4):
            acc = 0
            for c in range(3):
                acc = acc + G[c] * (L[:, c + 1] * ((c + 1 == j) - L[:, j]) * w)[:, None]
            Ju.append(acc.T)
        Js, s = column_scaled(np.concatenate([(P * w[:, None]).T] + Ju, 1))
        JJ = Js @ Js.T
        tr = np.trace(JJ) / len(r)

        def trial(mu):
            step = -(Js.T @ np.linalg.solve(JJ + mu * tr * np.eye(len(r)), r)) / s
            big = np.abs(step).max()
            if big > cap:
                step *= cap / big
            Un, Vn = U + step[n:].reshape(4, n).T, V + step[:n]
            Xn, wn, Ln = unpack(Un, Vn)
            rn = resid(B, Xn, wn)
            return (Un, Vn, Xn, wn, Ln, rn), np.linalg.norm(rn)

        state, nr, mu = damped(nr, mu, 12, 1e-15, trial)
        if state is None:
            break
        U, V, X, w, L, r = state
    return X, w, nr


def correct(B, X, w):
    Xc, wc, nr = newton(B, X, w, iters=30, tol=1e-14)
    if nr > 1e-12:
        Xc, wc, nr = levenberg_marquardt(B, X, w, iters=60, tol=1e-14)
    return Xc, wc, nr


# ---------------------------------------------------------------- elimination


def significance(B, X, w):
    return w * (B.phi(X) ** 2).sum(1)


def slide(B, X, w, k, maxsteps=150, act=1e-3):
    """Drive the weight of point k to zero along the set of exact rules; returns the
    rule without the point whose weight vanished first, or None."""
    for _ in range(maxsteps):
        n = len(w)
        wb = w.mean()
        C = np.vstack([jacobian(B, X, w, wb)] + boundary_rows(X, act))
        g = np.zeros(4 * n)
        g[k] = -1.0
        d = g - C.T @ np.linalg.lstsq(C @ C.T, C @ g, rcond=1e-13)[0]
        dw, dX = d[:n] * wb, d[n:].reshape(3, n).T
        if dw[k] > -1e-12 * wb:
            return None
        others = np.arange(n) != k
        t = min(w[k] / -dw[k], step_limit(X, w, dX, dw, 0.7, ~others, bary(X) < act),
                0.05 / max(np.abs(dX).max(), 1e-300))
        for _half in range(8):
            Xn, wn = X + t * dX, w + t * dw
            gone = wn < 1e-9 * wb
            wn = np.maximum(wn, 1e-12 * wb)
            if gone.any():
                j = np.argmin(wn / w)
                Xr, wr, nr = levenberg_marquardt(B, np.delete(Xn, j, 0), np.delete(wn, j),
                                                 iters=150)
                if nr < 1e-13:
                    return Xr, wr
            else:
                Xn, wn, nr = correct(B, Xn, wn)
                if nr < 1e-12:
                    break
            t *= 0.3
        else:
            return None
        X, w = Xn, wn
    return None


def walk(B, X, w, rng, size=0.05):
    """A random step along the set of exact rules."""
    n = len(w)
    sc = np.concatenate([np.full(n, w.mean()), np.ones(3 * n)])
    Js = jacobian(B, X, w) * sc
    z = rng.standard_normal(4 * n)
    z -= Js.T @ np.linalg.lstsq(Js @ Js.T, Js @ z, rcond=None)[0]
    step = z * size / np.abs(z).max() * sc
    dw, dX = step[:n], step[n:].reshape(3, n).T
    t = min(1.0, step_limit(X, w, dX, dw, 0.5))
    return levenberg_marquardt(B, X + t * dX, w + t * dw, iters=200, tol=1e-14)


def eliminate_one(B, X, w, rng, noise, quick=5):
    sig = significance(B, X, w)
    if noise:
        sig = sig * np.exp(noise * rng.standard_normal(len(sig)))
    order = np.argsort(sig)
    for k in order[:quick]:
        Xk, wk, nr = levenberg_marquardt(B, np.delete(X, k, 0), np.delete(w, k))
        if nr < 1e-13:
            return Xk, wk
    for k in order:
        res = slide(B, X, w, k)
        if res is not None:
            return res
    return None


def push(B, X, w, target, steps=400):
    """Move the points whose barycentric coordinates are below target inwards along
    the set of exact rules (minimum-norm move raising each of them to target)."""
    for _ in range(steps):
        n = len(w)
        lam = bary(X)
        low = lam < target
        if not low.any():
            break
        wb = w.mean()
        rows = boundary_rows(X, target)
        C = np.vstack([jacobian(B, X, w, wb)] + rows)
        b = np.concatenate([np.zeros(B.m), target - lam[low]])
        d = np.linalg.lstsq(C, b, rcond=1e-12)[0]
        dw, dX = d[:n] * wb, d[n:].reshape(3, n).T
        t = min(1.0, 0.02 / max(np.abs(dX).max(), 1e-300), step_limit(X, w, dX, dw, 0.5, None, low))
        for _half in range(8):
            Xn, wn, nr = newton(B, X + t * dX, w + t * dw, iters=30, tol=1e-14)
            if nr < 1e-13 and margin(Xn) > 0.5 * margin(X):
                break
            t *= 0.3
        else:
            break
        X, w = Xn, wn
    return X, w


def polish(B, X, w, iters=3):
    """Newton steps on residuals evaluated in extended precision (long double): the
    basis is orthonormal, so every basis function but the constant integrates to
    zero and the residual needs no other reference.  Brings the rule to the best
    that double precision can hold."""
    n = len(w)
    for _ in range(iters):
        V, _ = B.raw(X.astype(np.longdouble))
        r = V.T @ w.astype(np.longdouble)
        r[0] -= np.longdouble(1) / 6
        r = (r * B.norm).astype(np.float64)
        d = -np.linalg.lstsq(jacobian(B, X, w), r, rcond=1e-14)[0]
        w = w + d[:n]
        X = X + d[n:].reshape(3, n).T
    return X, w


def check(X, w, d):
    """Largest relative error on the monomials x^a y^b z^c, a + b + c <= d."""
    err = 0.0
    for a, b, c in itertools.product(range(d + 1), repeat=3):
        if a + b + c <= d:
            exact = math.factorial(a) * math.factorial(b) * math.factorial(c) / math.factorial(a + b + c + 3)
            q = np.sum(w * X[:, 0] ** a * X[:, 1] ** b * X[:, 2] ** c)
            err = max(err, abs(q - exact) / exact)
    return err


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("degree", type=int)
    ap.add_argument("npoints", type=int)
    ap.add_argument("--seed", type=int, default=0)
    ap.add_argument("--noise", type=float, default=0.3)
    ap.add_argument("--start", default=None)
    ap.add_argument("--margin", type=float, default=1e-3)
    ap.add_argument("--walks", type=int, default=20)
    ap.add_argument("--out", default=None)
    a = ap.parse_args()
    rng = np.random.default_rng(a.seed)
    B = Basis(a.degree)
    if a.start:
        D = np.loadtxt(a.start)
        X, w = D[:, :3], D[:, 3]
    else:
        X, w = collapsed_rule((a.degree + 2) // 2)
        perm = list(itertools.permutations(range(4)))[a.seed % 24]
        X = bary(X)[:, perm][:, 1:]
    X, w, nr = newton(B, X, w, iters=50, tol=1e-15)
    t0 = time.time()
    print(f"start {len(w)} points, residual {nr:.1e}", file=sys.stderr, flush=True)
    while len(w) > a.npoints:
        res = eliminate_one(B, X, w, rng, a.noise)
        k = 0
        while res is None and k < a.walks:
            k += 1
            Xw, ww, nrw = walk(B, X, w, rng)
            if nrw < 1e-13:
                X, w = Xw, ww
                res = eliminate_one(B, X, w, rng, a.noise)
        if res is None:
            print(f"stuck at {len(w)} points", file=sys.stderr)
            sys.exit(1)
        X, w = res
        print(f"{len(w)} points ({k} walks), margin {margin(X):.1e}, smallest weight "
              f"{w.min():.1e}, {time.time() - t0:.0f} s", file=sys.stderr, flush=True)
        if a.out:
            np.savetxt(f"{a.out}.{len(w)}", np.column_stack([X, w]), fmt="%.17g")
    X, w = push(B, X, w, a.margin)
    X, w, nr = newton(B, X, w, iters=30, tol=1e-16)
    X, w = polish(B, X, w)
    text = "".join(" ".join(f"{v:.17g}" for v in (*x, wi)) + "\n" for x, wi in zip(X, w))
    if a.out:
        open(a.out, "w").write(text)
    else:
        sys.stdout.write(text)
    print(f"{len(w)} points: residual {nr:.1e}, monomial error {check(X, w, a.degree):.1e}, "
          f"margin {margin(X):.1e}, smallest weight {w.min():.1e}", file=sys.stderr)


if __name__ == "__main__":
    main()
