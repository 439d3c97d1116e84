#!/usr/bin/python3
"""Offline search for integration rules without symmetry on the reference tetrahedron
x, y, z >= 0, x + y + z <= 1, with a prescribed number of points.

A positive rule over many random interior points is taken by non-negative least
squares on the moment equations (orthonormal basis of the polynomials of total
degree <= d); points are then removed one at a time (the one carrying the least
weight first), all coordinates and weights of the remaining points being re-solved
by damped Gauss-Newton with minimum-norm steps (the system is underdetermined) that
keep every point inside and every weight positive. Not used at build or test time.
Usage: quadrature_asym.py DEGREE NPOINTS [--seed S] [--cloud M] [--out FILE]
The result: one line per point, x y z w with 17 significant digits.
"""
import argparse
import itertools
import sys

import numpy as np
from numpy.polynomial import legendre as npleg
from scipy.optimize import nnls


def gl01(n):
    x, w = npleg.leggauss(n)
    return (x + 1) / 2, w / 2


class Basis:
    def __init__(self, d):
        self.d = d
        self.exps = [e for e in itertools.product(range(d + 1), repeat=3) if sum(e) <= d]
        u, wu = gl01(d + 4)
        a, b, c = np.meshgrid(u, u, u, indexing="ij")
        wa, wb, wc = np.meshgrid(wu, wu, wu, indexing="ij")
        X = np.stack([a.ravel(), ((1 - a) * b).ravel(), ((1 - a) * (1 - b) * c).ravel()], 1)
        W = (wa * wb * wc * (1 - a) ** 2 * (1 - b)).ravel()
        V = self.vander(X)[0]
        Q, R = np.linalg.qr(V * np.sqrt(W)[:, None])
        self.Rinv = np.linalg.inv(R)
        self.target = (V @ self.Rinv).T @ W

    def vander(self, X, deriv=False):
        L, D = [], []
        for i in range(3):
            t = 2 * X[:, i] - 1
            Li = npleg.legvander(t, self.d)
            L.append(Li)
            if deriv:
                Di = np.zeros_like(Li)
                for k in range(1, self.d + 1):
                    ck = np.zeros(k + 1)
                    ck[k] = 1
                    Di[:, k] = 2 * npleg.legval(t, npleg.legder(ck))
                D.append(Di)
        e = np.array(self.exps)
        V = L[0][:, e[:, 0]] * L[1][:, e[:, 1]] * L[2][:, e[:, 2]]
        if not deriv:
            return V, None
        G = [D[0][:, e[:, 0]] * L[1][:, e[:, 1]] * L[2][:, e[:, 2]],
             L[0][:, e[:, 0]] * D[1][:, e[:, 1]] * L[2][:, e[:, 2]],
             L[0][:, e[:, 0]] * L[1][:, e[:, 1]] * D[2][:, e[:, 2]]]
        return V, G

    def phi(self, X, deriv=False):
        V, G = self.vander(X, deriv)
        if not deriv:
            return V @ self.Rinv
        return V @ self.Rinv, [g @ self.Rinv for g in G]


def margin(X):
    return np.min(np.concatenate([X.min(1), 1 - X.sum(1)]))


def resid(B, X, w):
    return B.phi(X).T @ w - B.target


def newton(B, X, w, iters=200, tol=1e-14, minmargin=1e-5, posw=True):
    r = resid(B, X, w)
    nr = np.linalg.norm(r)
    mu = 1e-6
    for it in range(iters):
        if nr < tol:
            return X, w, nr
        P, G = B.phi(X, True)
        n = len(w)
        J = np.concatenate([P.T] + [(g * w[:, None]).T for g in G], 1)  # m x 4n
        JJ = J @ J.T
        ok = False
        for _ in range(12):
            y = np.linalg.solve(JJ + mu * np.trace(JJ) / len(r) * np.eye(len(r)), r)
            step = -J.T @ y
            dw, dX = step[:n], step[n:].reshape(3, n).T
            Xn, wn = X + dX, w + dw
            if (wn.min() > 0 or not posw) and margin(Xn) > minmargin:
                rn = resid(B, Xn, wn)
                nrn = np.linalg.norm(rn)
                if nrn < nr:
                    ok = True
                    mu = max(mu / 10, 1e-16)
                    break
            mu *= 10
        if not ok:
            return X, w, nr
        X, w, r, nr = Xn, wn, rn, nrn
    return X, w, nr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("degree", type=int)
    ap.add_argument("npoints", type=int)
    ap.add_argument("--seed", type=int, default=0)
    ap.add_argument("--cloud", type=int, default=6000)
    ap.add_argument("--out", default=None)
    a = ap.parse_args()
    rng = np.random.default_rng(a.seed)
    B = Basis(a.degree)
    # random interior cloud (Dirichlet), positive basic solution
    bary = rng.dirichlet(np.ones(4), a.cloud)
    X = bary[:, 1:]
    X = X[margin_rows(X) > 1e-3]
    w, res = nnls(B.phi(X).T, B.target, maxiter=10000)
    keep = w > 1e-14
    X, w = X[keep], w[keep]
    X, w, nr = newton(B, X, w)
    print(f"start {len(w)} points, residual {nr:.2e}", file=sys.stderr, flush=True)
    while len(w) > a.npoints:
        done = False
        order = np.argsort(w)
        for k in order[:20]:
            Xk = np.delete(X, k, 0)
            wk = np.delete(w, k)
            wk = wk * (B.target[0] / (B.phi(Xk)[:, 0] @ wk))
            Xk, wk, nr = newton(B, Xk, wk, iters=60, tol=1e-11)
            if nr < 1e-7:
                X, w, done = Xk, wk, True
                break
        if not done:
            print(f"stuck at {len(w)} points", file=sys.stderr)
            sys.exit(1)
        print(f"{len(w)} points, residual {nr:.2e}, margin {margin(X):.2e}, min w {w.min():.2e}",
              file=sys.stderr, flush=True)
    X, w, nr = newton(B, X, w, iters=100, tol=1e-15)
    lines = [" ".join(f"{v:.17g}" for v in (*x, wi)) for x, wi in zip(X, w)]
    text = "\n".join(lines) + "\n"
    if a.out:
        open(a.out, "w").write(text)
    else:
        sys.stdout.write(text)
    print(f"final residual {nr:.2e} margin {margin(X):.2e} min w {w.min():.2e}", file=sys.stderr)


def margin_rows(X):
    return np.minimum(X.min(1), 1 - X.sum(1))


if __name__ == "__main__":
    main()
