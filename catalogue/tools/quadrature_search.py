#!/usr/bin/python3
"""Offline search for fully symmetric integration rules on the reference triangle,
tetrahedron and pyramid.

The points are parametrised orbit by orbit (a representative point and one weight
per orbit) so that every point stays strictly inside the domain whatever the
parameters; the moment equations (exact integration of an orthonormal basis of the
polynomials of total degree <= d, reduced to its invariant part) are solved by
Levenberg-Marquardt from many random starts, the weights following the points by
linear least squares; the solutions with positive weights are pushed away from the
boundary if needed and polished by Newton in 40-digit arithmetic against the exact
integrals of the monomials, then rounded to double precision.

Not used at build or test time (python3 with NumPy and SciPy; set
OPENBLAS_NUM_THREADS=1 when several processes run). Usage:
    quadrature_search.py SHAPE DEGREE ORBITS [--starts N] [--seed S] [--procs P]
                         [--method vp|full] [--weights exp|sq] [--ladder L]
                         [--tau T] [--margin M] [--push M1,M2,...]
                         [--eliminate 1|2] [--out FILE] [--hits FILE]
                         [--fade A,B,C,D [--budget N]]
--out FILE receives the best rule found so far each time a new one is found.
SHAPE is tri, tet or pyr; ORBITS is a comma-separated list of orbit kinds:
    tri: c (centroid), 3 (a,a,1-2a), 6 (r,s,t)
    tet: c, 4 (a,a,a,b), 6 (a,a,b,b), 12 (a,a,b,c), 24 (a,b,c,d)
    pyr: axis (0,0,z), ax (+-p,0,z), dg (+-q,+-q,z), e8 (+-a,+-b,z)
--method vp (default) solves for the points only, the weights following by linear
least squares (variable projection); --method full solves for points and weights
together, the weights being exp(t) (--weights exp, default) or t**2 (--weights sq),
so that they stay positive. Its Jacobian is cheap: the weight columns are exact and
each point parameter moves one orbit only, so a parameter of every orbit is moved
at once (a few evaluations of the moment matrix per step). It is the method that
found the pyramid rules of degrees 9 and 10.
--tau T keeps every point at least T from the boundary whatever the parameters
(smallest barycentric >= T; min(z, 1 - z - |x| - |y|) >= T for the pyramid):
solutions that would lean on the boundary end at distance T instead.
--margin M is the smallest distance to the boundary wanted (default 1e-3); rules
closer to it are first pushed inside along their solution set.
--push M1,M2,... (increasing) then tries to move each polished rule along its
solution set to these larger distances to the boundary in turn; the last one
reached is kept.
--ladder L first solves the same orbit structure for degrees DEGREE-L .. DEGREE-1,
each solution starting the next degree.
--eliminate 1 uses node elimination instead of random starts: a positive rule over
many random orbits by non-negative least squares, then orbits removed one by one.
--eliminate 2 eliminates inside the orbit structure: three times the orbits of
each kind wanted, weights as squares, orbits of the kinds in excess removed one at
a time (smallest weight first) and the rule re-solved by damped Gauss-Newton with
minimum-norm steps, a failed removal retried by fading the orbit's weight to zero,
with backtracking to earlier rules.
--hits FILE appends the raw parameters (coordinates and weight per orbit) of every
converged solution, before pushing and polishing.
--fade A,B,C,D (tetrahedron only; the way to the largest structures, e.g. 204
points of degree 14 from --fade 3,2,3,3, one success in some tens of starts): each
start solves the orbit structure with A, B, C, D more orbits of the kinds 4, 6, 12,
24 (underdetermined, easy), then removes the orbits in excess one by one, driving
the weight of one to zero along the solution set and trying the next orbit (with
backtracking) when it cannot go; --budget N bounds those tries per start (default
40). The rule found is then moved along its solution set to the largest smallest
barycentric coordinate before polishing (use --margin 1e-4 to keep rules that get
less than the default). The equations are written in an orthonormal Jacobi basis
of the tetrahedron with an analytic Jacobian; --starts counts the starts.
The result is printed as orbit representatives (barycentric coordinates for the
simplices, (x, y, z) for the pyramid) with their weights, 17 significant digits,
followed for the simplices by the largest relative error of the rounded rule on
every monomial of the degree, in 50-digit arithmetic against the exact integrals.
"""
import itertools
import math
import multiprocessing as mp
import sys

from decimal import Decimal, getcontext
from fractions import Fraction

import numpy as np
from numpy.polynomial import legendre as npleg

from quadrature_asym import Basis as OrthonormalTet
from quadrature_asym import collapsed_rule as tet_collapsed_rule

# ---------------------------------------------------------------- domains


def gauss_legendre01(n):
    x, w = npleg.leggauss(n)
    return (x + 1) / 2, w / 2


class Domain:
    """Reference domain: collapsed product rule, symmetry group, orthonormal basis."""

    def __init__(self, shape, degree):
        self.shape = shape
        self.degree = degree
        self.dim = 2 if shape == "tri" else 3
        self.exps = [e for e in itertools.product(range(degree + 1), repeat=self.dim)
                     if sum(e) <= degree]
        X, W = self.reference_rule(degree + 4)
        V = self.vander(X)
        A = V * np.sqrt(W)[:, None]
        Q, R = np.linalg.qr(A)
        # sign so that the constant function is positive
        self.Rinv = np.linalg.inv(R)
        s = np.sign(np.diag(R))
        self.Rinv = self.Rinv * s[None, :]
        phi = V @ self.Rinv
        self.target = phi.T @ W  # integrals of the orthonormal basis
        self.measure = W.sum()
        # Reynolds projector on the invariant subspace, in the orthonormal basis.
        P = np.zeros((len(self.exps), len(self.exps)))
        for g in self.group():
            P += (self.vander(g(X)) @ self.Rinv).T @ (phi * W[:, None])
        P /= len(self.group())
        evals, evecs = np.linalg.eigh((P + P.T) / 2)
        self.U = evecs[:, evals > 0.5]
        self.ninv = self.U.shape[1]
        self.utarget = self.U.T @ self.target

    def reference_rule(self, n):
        u, wu = gauss_legendre01(n)
        if self.shape == "tri":
            a, b = np.meshgrid(u, u, indexing="ij")
            wa, wb = np.meshgrid(wu, wu, indexing="ij")
            x = a
            y = (1 - a) * b
            X = np.stack([x.ravel(), y.ravel()], 1)
            W = (wa * wb * (1 - a)).ravel()
        elif self.shape == "tet":
            a, b, c = np.meshgrid(u, u, u, indexing="ij")
            wa, wb, wc = np.meshgrid(wu, wu, wu, indexing="ij")
            x = a
            y = (1 - a) * b
            z = (1 - a) * (1 - b) * c
            X = np.stack([x.ravel(), y.ravel(), z.ravel()], 1)
            W = (wa * wb * wc * (1 - a) ** 2 * (1 - b)).ravel()
        else:
            t, a, b = np.meshgrid(u, 2 * u - 1, 2 * u - 1, indexing="ij")
            wt, wa, wb = np.meshgrid(wu, 2 * wu, 2 * wu, indexing="ij")
            x = (1 - t) * (a + b) / 2
            y = (1 - t) * (a - b) / 2
            X = np.stack([x.ravel(), y.ravel(), t.ravel()], 1)
            W = (wt * wa * wb * (1 - t) ** 2 / 2).ravel()
        return X, W

    def vander(self, X):
        # Legendre polynomials in box coordinates covering the domain
        if self.shape == "pyr":
            box = [X[:, 0], X[:, 1], 2 * X[:, 2] - 1]
        else:
            box = [2 * X[:, i] - 1 for i in range(self.dim)]
        L = [npleg.legvander(c, self.degree) for c in box]
        cols = []
        for e in self.exps:
            v = L[0][:, e[0]]
            for i in range(1, self.dim):
                v = v * L[i][:, e[i]]
            cols.append(v)
        return np.stack(cols, 1)

    def group(self):
        if hasattr(self, "_group"):
            return self._group
        g = []
        if self.shape in ("tri", "tet"):
            n = self.dim + 1
            for p in itertools.permutations(range(n)):
                def f(X, p=p):
                    B = np.concatenate([1 - X.sum(1, keepdims=True), X], 1)
                    return B[:, p][:, 1:]
                g.append(f)
        else:
            for sx, sy, sw in itertools.product((1, -1), (1, -1), (0, 1)):
                def f(X, sx=sx, sy=sy, sw=sw):
                    x, y = sx * X[:, 0], sy * X[:, 1]
                    if sw:
                        x, y = y, x
                    return np.stack([x, y, X[:, 2]], 1)
                g.append(f)
        self._group = g
        return g

    def phi(self, X):
        return self.vander(X) @ self.Rinv

    def inv_phi(self, X):
        """Invariant orthonormal basis at the points X (one row per point)."""
        if not hasattr(self, "RU"):
            self.RU = self.Rinv @ self.U
            self.E = np.array(self.exps).T
        if self.shape == "pyr":
            box = [X[:, 0], X[:, 1], 2 * X[:, 2] - 1]
        else:
            box = [2 * X[:, i] - 1 for i in range(self.dim)]
        V = None
        for i, c in enumerate(box):
            L = npleg.legvander(c, self.degree)[:, self.E[i]]
            V = L if V is None else V * L
        return V @ self.RU


# ---------------------------------------------------------------- orbits

SIZES = {"tri": {"c": 1, "3": 3, "6": 6},
         "tet": {"c": 1, "4": 4, "6": 6, "12": 12, "24": 24},
         "pyr": {"axis": 1, "ax": 4, "dg": 4, "e8": 8}}
NPARS = {"tri": {"c": 0, "3": 1, "6": 2},
         "tet": {"c": 0, "4": 1, "6": 1, "12": 2, "24": 3},
         "pyr": {"axis": 1, "ax": 2, "dg": 2, "e8": 3}}


def sig(u):
    return 1 / (1 + np.exp(-u))


def softmax(v):
    v = np.asarray(v, float)
    e = np.exp(v - v.max())
    return e / e.sum()


# distance to the boundary kept by the parametrisation (--tau)
TAU = 0.0


def representative(shape, kind, p):
    """Orbit representative: barycentrics (simplices) or (x, y, z) (pyramid); with
    TAU > 0 the point keeps at least TAU from the boundary (smallest barycentric,
    or min(z, 1 - z - |x| - |y|) for the pyramid)."""
    r = representative01(shape, kind, p)
    if TAU == 0 or kind == "c":
        return r
    if shape == "pyr":
        z = TAU + (1 - 2 * TAU) * r[2]
        s = (1 - z - TAU) / (1 - r[2])
        return np.array([r[0] * s, r[1] * s, z])
    return TAU + (1 - len(r) * TAU) * r


def representative01(shape, kind, p):
    if shape == "tri":
        if kind == "c":
            return np.array([1 / 3, 1 / 3, 1 / 3])
        if kind == "3":
            a = sig(p[0]) / 2
            return np.array([a, a, 1 - 2 * a])
        return softmax([p[0], p[1], 0.0])
    if shape == "tet":
        if kind == "c":
            return np.array([0.25] * 4)
        if kind == "4":
            a = sig(p[0]) / 3
            return np.array([a, a, a, 1 - 3 * a])
        if kind == "6":
            a = sig(p[0]) / 2
            return np.array([a, a, 0.5 - a, 0.5 - a])
        if kind == "12":
            s = softmax([p[0], p[0], p[1], 0.0])
            return s
        return softmax([p[0], p[1], p[2], 0.0])
    z = sig(p[0])
    if kind == "axis":
        return np.array([0, 0, z])
    if kind == "ax":
        return np.array([(1 - z) * sig(p[1]), 0, z])
    if kind == "dg":
        q = (1 - z) * sig(p[1]) / 2
        return np.array([q, q, z])
    s = softmax([p[1], p[2], 0.0]) * (1 - z)
    return np.array([s[0], s[1], z])


_domains = {}


class Problem:
    def __init__(self, shape, degree, kinds):
        self.shape, self.degree, self.kinds = shape, degree, list(kinds)
        if (shape, degree) not in _domains:
            _domains[(shape, degree)] = Domain(shape, degree)
        self.dom = _domains[(shape, degree)]
        self.size = [SIZES[shape][k] for k in kinds]
        self.npts = sum(self.size)
        self.npar = NPARS[shape]
        self.nvar = sum(self.npar[k] + 1 for k in kinds)

    def unpack(self, v):
        reps, ws = [], []
        i = 0
        for k, m in zip(self.kinds, self.size):
            n = self.npar[k]
            reps.append(representative(self.shape, k, v[i:i + n]))
            ws.append(math.exp(v[i + n]) if v[i + n] < 700 else 1e300)
            i += n + 1
        return reps, np.array(ws)

    def cart(self, reps):
        if self.shape == "pyr":
            return np.array(reps)
        return np.array([r[1:] for r in reps])

    def resid(self, v):
        reps, ws = self.unpack(v)
        X = self.cart(reps)
        return self.dom.inv_phi(X).T @ (ws * np.array(self.size)) - self.dom.utarget

    # variable projection: the weights solve a linear least-squares problem
    def matrix(self, pv):
        reps = []
        i = 0
        for k in self.kinds:
            n = self.npar[k]
            reps.append(representative(self.shape, k, pv[i:i + n]))
            i += n
        X = self.cart(reps)
        return self.dom.inv_phi(X).T * np.array(self.size)[None, :]

    def jac_points(self, pv, w, h=1e-6):
        """Derivatives of matrix(pv) @ w with respect to the point parameters: each
        orbit moves only its own column, so the parameter j of every orbit is moved
        at once (central differences, at most six matrix evaluations)."""
        npar = [self.npar[k] for k in self.kinds]
        off = np.cumsum([0] + npar)
        J = np.zeros((self.dom.ninv, len(pv)))
        for j in range(max(npar, default=0)):
            idx = [off[i] + j for i in range(len(npar)) if npar[i] > j]
            up, um = pv.copy(), pv.copy()
            up[idx] += h
            um[idx] -= h
            D = (self.matrix(up) - self.matrix(um)) / (2 * h)
            for i in range(len(npar)):
                if npar[i] > j:
                    J[:, off[i] + j] = D[:, i] * w[i]
        return J

    def full_lm(self, pv, t, wmode="exp", iters=300, tol=1e-14, frozen=None):
        """Levenberg-Marquardt on the point parameters and the weights together,
        the weights being exp(t) or t**2 (positive whatever t); minimum-norm
        Gauss-Newton steps first. `frozen` lists variables (index in pv + t) kept
        fixed. Returns (pv, t, residual norm)."""
        def W(t):
            return np.exp(t) if wmode == "exp" else t * t

        def dW(t):
            return np.exp(t) if wmode == "exp" else 2 * t

        npv = len(pv)

        def f(x):
            return self.matrix(x[:npv]) @ W(x[npv:]) - self.dom.utarget

        def jac(x):
            J = np.hstack([self.jac_points(x[:npv], W(x[npv:])),
                           self.matrix(x[:npv]) * dW(x[npv:])[None, :]])
            if frozen is not None:
                J[:, frozen] = 0
            return J

        x, res = generic_lm(f, np.concatenate([pv, t]), iters=iters, tol=tol, bound=30, jac=jac)
        return x[:npv], x[npv:], res

    def vp_weights(self, pv):
        A = self.matrix(pv)
        return np.linalg.lstsq(A, self.dom.utarget, rcond=None)[0], A

    def vp_resid(self, pv):
        w, A = self.vp_weights(pv)
        return A @ w - self.dom.utarget

    def vp_lm(self, pv, iters=300, tol=1e-13):
        return generic_lm(self.vp_resid, pv, iters=iters, tol=tol, lam=1e-2, bound=30)

    def full_vector(self, pv):
        w, _ = self.vp_weights(pv)
        if np.any(w <= 0):
            return None
        v = []
        i = 0
        for k, wk in zip(self.kinds, w):
            n = self.npar[k]
            v.extend(pv[i:i + n])
            v.append(math.log(wk))
            i += n
        return np.array(v)

    def random_points(self, rng, spread=1.5):
        return np.concatenate([rng.normal(0, spread, self.npar[k]) for k in self.kinds])

    def lm(self, v, iters=400, tol=1e-14):
        return generic_lm(self.resid, v, iters=iters, tol=tol)

    def margins(self, v):
        reps, _ = self.unpack(v)
        if self.shape == "pyr":
            return np.array([min(r[2], 1 - r[2] - abs(r[0]) - abs(r[1])) for r in reps])
        return np.array([r.min() for r in reps])

# ---------------------------------------------------------------- polishing
# Newton on the raw orbit parameters (barycentrics or coordinates, and weights),
# the residual evaluated in 40-digit decimal arithmetic against the exact
# integrals of the invariant monomials, the correction computed in double.

getcontext().prec = 40


def exact_moments(shape, degree):
    """Monomial exponents (one per orbit of monomials) and exact integrals."""
    f = math.factorial
    out = []
    if shape in ("tri", "tet"):
        n = 3 if shape == "tri" else 4
        fd = f(n - 1)
        for tot in range(degree + 1):
            for e in itertools.product(range(tot + 1), repeat=n):
                if sum(e) == tot and list(e) == sorted(e, reverse=True):
                    num = fd
                    for k in e:
                        num *= f(k)
                    out.append((e, Fraction(num, f(tot + n - 1)) / fd))
    else:
        for a in range(0, degree + 1, 2):
            for b in range(a, degree + 1, 2):
                for c in range(degree + 1 - a - b):
                    out.append(((a, b, c), Fraction(4 * f(a) * f(b) * f(c), f(a + b + c + 3))))
    return out


def raw_from_rep(shape, kind, r):
    if shape == "tri":
        return {"c": [], "3": [r[0]], "6": [r[0], r[1]]}[kind]
    if shape == "tet":
        return {"c": [], "4": [r[0]], "6": [r[0]], "12": [r[0], r[2]],
                "24": [r[0], r[1], r[2]]}[kind]
    return {"axis": [r[2]], "ax": [r[0], r[2]], "dg": [r[0], r[2]],
            "e8": [r[0], r[1], r[2]]}[kind]


def rep_from_raw(shape, kind, p, one):
    """Representative from raw parameters; `one` is 1 in the number type used."""
    if shape == "tri":
        if kind == "c":
            return [one / 3] * 3
        if kind == "3":
            return [p[0], p[0], one - 2 * p[0]]
        return [p[0], p[1], one - p[0] - p[1]]
    if shape == "tet":
        if kind == "c":
            return [one / 4] * 4
        if kind == "4":
            return [p[0]] * 3 + [one - 3 * p[0]]
        if kind == "6":
            return [p[0], p[0], one / 2 - p[0], one / 2 - p[0]]
        if kind == "12":
            return [p[0], p[0], p[1], one - 2 * p[0] - p[1]]
        return [p[0], p[1], p[2], one - p[0] - p[1] - p[2]]
    zero = one - one
    if kind == "axis":
        return [zero, zero, p[0]]
    if kind == "ax":
        return [p[0], zero, p[1]]
    if kind == "dg":
        return [p[0], p[0], p[1]]
    return [p[0], p[1], p[2]]


def orbit_points(shape, rep):
    if shape in ("tri", "tet"):
        return set(itertools.permutations(rep))
    x, y, z = rep
    pts = set()
    for sx, sy in itertools.product((1, -1), repeat=2):
        pts.add((sx * x, sy * y, z))
        pts.add((sy * y, sx * x, z))
    return pts


class Polisher:
    def __init__(self, shape, degree, kinds):
        self.shape, self.kinds = shape, kinds
        self.mom = exact_moments(shape, degree)
        self.npar = [len(raw_from_rep(shape, k, [0.1] * 4)) for k in kinds]

    def resid(self, v, one):
        """Relative moment errors; v: raw parameters and weights per orbit."""
        acc = [one - one] * len(self.mom)
        i = 0
        for k, n in zip(self.kinds, self.npar):
            rep = rep_from_raw(self.shape, k, v[i:i + n], one)
            w = v[i + n]
            i += n + 1
            for pt in orbit_points(self.shape, tuple(rep)):
                for m, (e, _) in enumerate(self.mom):
                    t = w
                    for c, ex in zip(pt, e):
                        if ex:
                            t = t * c ** ex
                    acc[m] += t
        return [a / (one * x.numerator) * x.denominator - one
                for a, (_, x) in zip(acc, self.mom)]

    def jac(self, v):
        vf = [float(x) for x in v]
        J = np.empty((len(self.mom), len(v)))
        for j in range(len(v)):
            h = 1e-6 * max(abs(vf[j]), 1e-3)
            vp, vm = list(vf), list(vf)
            vp[j] += h
            vm[j] -= h
            J[:, j] = (np.array(self.resid(vp, 1.0)) - np.array(self.resid(vm, 1.0))) / (2 * h)
        return J

    def run(self, v, iters=8):
        v = [Decimal(repr(float(x))) for x in v]
        J = self.jac(v)
        for _ in range(iters):
            r = self.resid(v, Decimal(1))
            dv = np.linalg.lstsq(J, -np.array([float(x) for x in r]), rcond=1e-12)[0]
            v = [x + Decimal(repr(float(d))) for x, d in zip(v, dv)]
        r = self.resid(v, Decimal(1))
        return v, max(abs(float(x)) for x in r)


def raw_margins(shape, kinds, npar, raw):
    m, w = [], []
    i = 0
    for k, n in zip(kinds, npar):
        r = rep_from_raw(shape, k, raw[i:i + n], 1.0)
        m.append(min(r[2], 1 - r[2] - abs(r[0]) - abs(r[1])) if shape == "pyr" else min(r))
        w.append(raw[i + n])
        i += n + 1
    return np.array(m), np.array(w)


def raw_push(po, raw, tau):
    """Moves a rule along its solution set (raw parameters) until every orbit is at
    least tau away from the boundary, keeping the weights positive."""
    raw = np.array([float(x) for x in raw])
    w0 = np.abs(raw).max()

    def f(x):
        m, w = raw_margins(po.shape, po.kinds, po.npar, x)
        return np.concatenate([np.array(po.resid(list(x), 1.0)),
                               0.1 * np.maximum(0, tau - m) / tau,
                               0.1 * np.maximum(0, -w) / w0])
    x, _ = generic_lm(f, raw, iters=100)
    return list(x)


def raw_vector(pb, v):
    reps, ws = pb.unpack(v)
    raw = []
    for k, r, w in zip(pb.kinds, reps, ws):
        raw.extend(raw_from_rep(pb.shape, k, list(r)))
        raw.append(w)
    return raw


# smallest distance to the boundary that a kept rule may have
MARGIN = 1e-3


def check_raw(shape, kinds, npar, raw, eps=1e-6):
    """Quality of a polished rule (smallest barycentric or distance to the boundary,
    smallest over largest weight), None when a weight is not positive, a point is
    not strictly inside or an orbit is degenerate or repeated."""
    reps, ws = [], []
    i = 0
    for k, n in zip(kinds, npar):
        reps.append([float(c) for c in rep_from_raw(shape, k, raw[i:i + n], Decimal(1))])
        ws.append(float(raw[i + n]))
        i += n + 1
    if min(ws) <= 0:
        return None
    if shape == "pyr":
        m = min(min(r[2], 1 - r[2] - abs(r[0]) - abs(r[1])) for r in reps)
    else:
        m = min(min(r) for r in reps)
    if m < MARGIN / 2:
        return None
    for k, r in zip(kinds, reps):
        if len(orbit_points(shape, tuple(round(c / eps) for c in r))) != SIZES[shape][k]:
            return None
    keys = [tuple(sorted(orbit_points(shape, tuple(round(c / eps) for c in r)))) for r in reps]
    if len(set(keys)) != len(keys):
        return None
    return m, min(ws) / max(ws)


def generic_lm(f, v, iters=200, tol=1e-15, lam=1e-3, bound=40, jac=None):
    """Levenberg-Marquardt on the residual f, Jacobian by `jac` or by forward
    differences; the parameters stay within +-bound."""
    r = f(v)
    fv = r @ r
    n = len(v)
    for _ in range(iters):
        if math.sqrt(fv) < tol:
            break
        if jac is not None:
            J = jac(v)
        else:
            J = np.empty((len(r), n))
            for j in range(n):
                e = np.zeros(n)
                e[j] = 1e-7 * max(1.0, abs(v[j]))
                J[:, j] = (f(v + e) - r) / e[j]
        # plain Gauss-Newton (least-norm) step first: fast on underdetermined systems
        dv = np.linalg.lstsq(J, -r, rcond=1e-12)[0]
        if np.max(np.abs(v + dv)) <= bound:
            rn = f(v + dv)
            fn = rn @ rn
            if fn < 0.25 * fv:
                v, r, fv = v + dv, rn, fn
                continue
        g = J.T @ r
        H = J.T @ J
        improved = False
        for _ in range(12):
            dv = -np.linalg.solve(H + lam * (np.diag(np.diag(H)) + 1e-14 * np.eye(n)), g)
            vn = v + dv
            if np.max(np.abs(vn)) > bound:
                lam *= 10
                continue
            rn = f(vn)
            fn = rn @ rn
            if fn < fv:
                v, r, fv = vn, rn, fn
                lam = max(lam / 5, 1e-12)
                improved = True
                break
            lam *= 8
        if not improved:
            break
    return v, math.sqrt(fv)


# ---------------------------------------------------------------- node elimination
# For the largest structures: a positive rule with many orbits is found by
# non-negative least squares over random candidate orbits, then orbits are removed
# one at a time (the least significant of a kind in excess first), the rule being
# re-solved after each removal, until the orbit structure is the one wanted.

_problems = {}
DEBUG = False


def problem(shape, degree, kinds):
    key = (shape, degree, tuple(kinds))
    if key not in _problems:
        if len(_problems) > 200:
            _problems.clear()
        _problems[key] = Problem(shape, degree, kinds)
    return _problems[key]


def point_slices(pb, pv):
    """Per-orbit slices of a vector of point parameters."""
    out, i = [], 0
    for k in pb.kinds:
        out.append(pv[i:i + pb.npar[k]])
        i += pb.npar[k]
    return out


def eliminate_orbits(shape, degree, target, rng, factor=3, extra=2, ntry=4, fade=10,
                     budget=60):
    """Node elimination inside the orbit structure: `factor` times the orbits of
    each kind wanted (plus `extra`), solved by Levenberg-Marquardt with the weights
    as squares (positive), then orbits of the kinds in excess removed one at a time,
    the smallest weight per point first; after each removal the rule is re-solved
    by damped Gauss-Newton with minimum-norm steps. When a removal does not
    converge, the weight of the orbit is first faded to zero in `fade` steps (the
    other parameters following). When no removal among the `ntry` first candidates
    converges, the search backtracks to the previous rule and tries its next
    candidate, within `budget` failed removals. Returns a full parameter vector in
    the order of `target`, or None."""
    want = {k: target.count(k) for k in set(target)}
    kinds = [k for k in sorted(want) for _ in range(factor * want[k] + extra)]
    pb = problem(shape, degree, kinds)
    pv = pb.random_points(rng)
    t = np.full(len(kinds), math.sqrt(pb.dom.measure / pb.npts))
    pv, t, res = pb.full_lm(pv, t, "sq", iters=200, tol=1e-13)
    if res > 1e-11:
        return None
    failures = [0]

    def remove(pb, pv, t, i):
        npb = problem(shape, degree, pb.kinds[:i] + pb.kinds[i + 1:])
        sl = point_slices(pb, pv)
        npv, nt, res = npb.full_lm(np.concatenate(sl[:i] + sl[i + 1:]), np.delete(t, i), "sq",
                                   iters=60, tol=1e-13)
        if res > 1e-11 and fade:
            hpv, ht = pv.copy(), t.copy()
            for s in np.linspace(1, 0, fade + 1)[1:]:
                ht[i] = math.sqrt(s) * t[i]
                hpv, ht, hres = pb.full_lm(hpv, ht, "sq", iters=40, tol=1e-13,
                                           frozen=[len(pv) + i])
                if hres > 1e-11:
                    break
            if hres < 1e-11:
                sl = point_slices(pb, hpv)
                npv, nt, res = npb.full_lm(np.concatenate(sl[:i] + sl[i + 1:]),
                                           np.delete(ht, i), "sq", iters=60, tol=1e-13)
        return (npb, npv, nt) if res < 1e-11 else None

    def descend(pb, pv, t):
        excess = [k for k in want if pb.kinds.count(k) > want[k]]
        if not excess:
            return pb, pv, t
        cand = sorted((i for i, k in enumerate(pb.kinds) if k in excess), key=lambda i: t[i] ** 2)
        for i in cand[:ntry]:
            if failures[0] > budget:
                return None
            nxt = remove(pb, pv, t, i)
            if nxt is None:
                failures[0] += 1
                continue
            found = descend(*nxt)
            if found is not None:
                return found
        if DEBUG:
            print("stuck at", {k: pb.kinds.count(k) for k in want}, flush=True)
        return None

    found = descend(pb, pv, t)
    if found is None:
        return None
    pb, pv, t = found
    order = sorted(range(len(pb.kinds)), key=lambda i: target.index(pb.kinds[i]))
    sl = point_slices(pb, pv)
    return np.concatenate([np.concatenate([sl[i], [math.log(t[i] ** 2)]]) for i in order])


def eliminate(shape, degree, target, rng, pool=40):
    """Node elimination; the weights follow the points by non-negative least
    squares while orbits are removed. Returns a full parameter vector or None."""
    from scipy.optimize import nnls
    want = {k: target.count(k) for k in set(target)}
    # the orbits of the largest kind cover the domain best: always in the pool
    generic = {"tri": "6", "tet": "24", "pyr": "e8"}[shape]
    kinds = [k for k in sorted(set(want)) if k != generic for _ in range(1 if k == "c" else pool)]
    kinds += [generic] * (4 * pool)
    pb = problem(shape, degree, kinds)
    pv = pb.random_points(rng, spread=2.5)

    def weights(pb, pv):
        A = pb.matrix(pv)
        w, res = nnls(A, pb.dom.utarget, maxiter=20 * len(pb.kinds))
        return w, A @ w - pb.dom.utarget

    def keep(pb, pv, w):
        """Drops the orbits of zero weight that are not needed."""
        sl = point_slices(pb, pv)
        kinds, parts = [], []
        count = {k: pb.kinds.count(k) for k in set(pb.kinds)}
        for k, p, wk in zip(pb.kinds, sl, w):
            if wk <= 0 and count[k] > want.get(k, 0):
                count[k] -= 1
                continue
            kinds.append(k)
            parts.append(p)
        npb = problem(shape, degree, kinds)
        return npb, np.concatenate(parts) if parts else np.zeros(0)

    w, r = weights(pb, pv)
    if np.linalg.norm(r) > 1e-10:
        return None
    pb, pv = keep(pb, pv, w)
    while True:
        excess = [k for k in set(pb.kinds) if pb.kinds.count(k) > want.get(k, 0)]
        if not excess:
            break
        w, _ = weights(pb, pv)
        sl = point_slices(pb, pv)
        cand = [j for j, k in enumerate(pb.kinds) if k in excess]
        cand.sort(key=lambda j: w[j] * pb.size[j])
        done = False
        for j in cand[:5]:
            nk = pb.kinds[:j] + pb.kinds[j + 1:]
            npb = problem(shape, degree, nk)
            npv = np.concatenate(sl[:j] + sl[j + 1:]) if len(nk) else np.zeros(0)
            npv, res = generic_lm(lambda x: weights(npb, x)[1], npv, iters=100, tol=1e-13,
                                  bound=30)
            if DEBUG:
                print("remove", pb.kinds[j], len(nk), res, flush=True)
            if res < 1e-9:
                nw, _ = weights(npb, npv)
                pb, pv = keep(npb, npv, nw)
                done = True
                break
        if not done:
            return None
    w, _ = weights(pb, pv)
    if np.any(w <= 0):
        return None
    # full parameter vector, orbits in the order of the target
    sl = point_slices(pb, pv)
    order = sorted(range(len(pb.kinds)), key=lambda j: target.index(pb.kinds[j]))
    v = np.concatenate([np.concatenate([sl[j], [math.log(w[j])]]) for j in order])
    fpb = problem(shape, degree, [pb.kinds[j] for j in order])
    v, res = fpb.lm(v, iters=50)
    return v if res < 1e-10 else None


def finish(pb, po, v, push=(), hits=None):
    """Pushes a solution inside if needed, polishes it and checks it: (quality,
    error, raw parameters) or None. Each margin of `push` (increasing) is then
    tried in turn, the rule moving along its solution set; the last one reached is
    kept. `hits` (a file name) receives the raw parameters before polishing."""
    raw = raw_vector(pb, v)
    if hits:
        with open(hits, "a") as f:
            f.write(" ".join(repr(float(x)) for x in raw) + "\n")
    if pb.margins(v).min() < MARGIN:
        raw = raw_push(po, raw, 2 * MARGIN)
    raw, err = po.run(raw)
    if err > 1e-25:
        return None
    q = check_raw(pb.shape, pb.kinds, po.npar, raw)
    if q is None:
        return None
    best = (q, err, raw)
    for tau in push:
        if tau <= q[0]:
            continue
        r2, e2 = po.run(raw_push(po, best[2], tau))
        q2 = check_raw(pb.shape, pb.kinds, po.npar, r2) if e2 < 1e-25 else None
        if q2 is None or q2[0] < 0.99 * tau:
            break
        best = (q2, e2, r2)
    return best


def setup(opts):
    global MARGIN, TAU
    MARGIN, TAU = opts["margin"], opts["tau"]
    shape, degree, kinds = opts["shape"], opts["degree"], opts["kinds"]
    return (problem(shape, degree, kinds), Polisher(shape, degree, kinds),
            np.random.default_rng(opts["seed"]))


def worker_eliminate(opts):
    pb, po, rng = setup(opts)
    out = []
    for _ in range(opts["nstart"]):
        if opts["eliminate"] == 2:
            v = eliminate_orbits(pb.shape, pb.degree, pb.kinds, rng)
        else:
            v = eliminate(pb.shape, pb.degree, pb.kinds, rng)
        if v is None:
            continue
        sol = finish(pb, po, v, opts["push"], opts["hits"])
        if sol is not None:
            out.append(sol)
    return out


def worker(opts):
    pb, po, rng = setup(opts)
    shape, degree, kinds = pb.shape, pb.degree, pb.kinds
    # degree continuation: solve for lower degrees first, each solution starting
    # the next degree (the lower-degree systems are underdetermined, easier)
    steps = [problem(shape, d, kinds) for d in range(degree - opts["ladder"], degree)]
    wmode = opts["weights"]
    out = []
    for _ in range(opts["nstart"]):
        pv = pb.random_points(rng)
        if opts["method"] == "full":
            w0 = pb.dom.measure / pb.npts
            t = np.full(len(kinds), math.log(w0) if wmode == "exp" else math.sqrt(w0))
            res = 0
            for st in steps:
                pv, t, res = st.full_lm(pv, t, wmode, iters=100)
                if res > 1e-6:
                    break
            if res > 1e-6:
                continue
            pv, t, res = pb.full_lm(pv, t, wmode)
            if res > 1e-10:
                continue
            w = np.exp(t) if wmode == "exp" else t * t
            v = np.concatenate([np.concatenate([p, [math.log(wk)]])
                                for p, wk in zip(point_slices(pb, pv), w)])
        else:
            ok = True
            for st in steps:
                pv, res = st.vp_lm(pv, iters=100)
                if res > 1e-6:
                    ok = False
                    break
            if not ok:
                continue
            pv, res = pb.vp_lm(pv)
            if res > 1e-8:
                continue
            v = pb.full_vector(pv)
            if v is None:
                continue
        sol = finish(pb, po, v, opts["push"], opts["hits"])
        if sol is not None:
            out.append(sol)
    return out


# ---------------------------------------------------------------- tetrahedron: fading
# For the largest tetrahedron structures. The invariant moment equations are
# written in an orthonormal basis of the tetrahedron (products of Jacobi
# polynomials in collapsed coordinates, evaluated by homogenised three-term
# recurrences, so without the cancellations of a basis orthonormalised from
# Legendre products on the enclosing box, which leave errors of 1e-4 at degree 14)
# and their Jacobian is analytic. A rule with orbits of every kind in excess is
# solved first (an underdetermined system, easy), then each orbit in excess is
# removed by driving its weight to zero along the solution set (continuation with
# damped least-norm Gauss-Newton steps, the other weights kept positive by their
# logarithms), backtracking to another orbit when none can go. The rule found is
# then moved along its solution set to the largest smallest barycentric coordinate.


class TetBasis:
    """Orthonormal basis of the invariant polynomials of degree <= d on the
    tetrahedron (values and gradients at points) and the integrals of its members;
    built on the orthonormal basis of all the polynomials of quadrature_asym.py,
    evaluated by recurrences without the loss of digits of the box basis."""

    def __init__(self, d):
        self.d = d
        self.full = OrthonormalTet(d)
        X, W = tet_collapsed_rule(d + 2)
        V = self.full.phi(X)
        # Reynolds projector over the 24 permutations of the barycentrics
        B = np.concatenate([1 - X.sum(1, keepdims=True), X], 1)
        P = np.zeros((V.shape[1],) * 2)
        perms = list(itertools.permutations(range(4)))
        for p in perms:
            P += self.full.phi(B[:, p][:, 1:]).T @ (V * W[:, None])
        evals, evecs = np.linalg.eigh((P + P.T) / (2 * len(perms)))
        self.U = evecs[:, evals > 0.5]
        self.target = self.U.T @ self.full.target

    def values(self, X):
        V, G = self.full.phi(X, True)
        return V @ self.U, [g @ self.U for g in G]


_tet_bases = {}


class TetSystem:
    """Moment equations of a tetrahedron orbit structure; unknowns: the orbit
    parameters (as in representative()) followed by the logarithms of the weights."""

    def __init__(self, degree, kinds):
        if degree not in _tet_bases:
            _tet_bases[degree] = TetBasis(degree)
        self.basis = _tet_bases[degree]
        self.kinds = list(kinds)
        self.size = np.array([SIZES["tet"][k] for k in kinds], float)
        self.slices, i = [], 0
        for k in kinds:
            self.slices.append((i, NPARS["tet"][k]))
            i += NPARS["tet"][k]
        self.np = i
        self.owner = np.concatenate([[j] * n for j, (_, n) in enumerate(self.slices)]).astype(int)
        self._last = None

    def reps(self, pv):
        """Representatives (barycentrics) and their derivatives by the parameters."""
        R, dR = [], []
        for k, (i, n) in zip(self.kinds, self.slices):
            p = pv[i:i + n]
            R.append(representative("tet", k, p))
            J = np.zeros((4, n))
            for a in range(n):
                e = np.zeros(n)
                e[a] = 1e-6
                J[:, a] = (representative("tet", k, p + e) - representative("tet", k, p - e)) / 2e-6
            dR.append(J)
        return R, dR

    def margins(self, v):
        return np.array([r.min() for r in self.reps(v[:self.np])[0]])

    def full(self, v):
        """Residual and Jacobian (the last evaluation is kept)."""
        if self._last is not None and np.array_equal(self._last[0], v):
            return self._last[1]
        pv, w = v[:self.np], np.exp(v[self.np:])
        R, dR = self.reps(pv)
        F, G = self.basis.values(np.array([r[1:] for r in R]))
        A = (F * self.size[:, None]).T
        J = np.zeros((len(self.basis.target), len(v)))
        for j, (dr, (i, n)) in enumerate(zip(dR, self.slices)):
            for a in range(n):
                J[:, i + a] = self.size[j] * w[j] * sum(G[c][j] * dr[c + 1, a] for c in range(3))
        J[:, self.np:] = A * w[None, :]
        out = (A @ w - self.basis.target, J)
        self._last = (v.copy(), out)
        return out

    def solve(self, v, iters=300, mask=None, tol=1e-13, bound=40):
        """Levenberg-Marquardt (mask None) or damped least-norm Gauss-Newton on the
        unknowns of the mask only."""
        if mask is None:
            return generic_lm(lambda x: self.full(x)[0], v, iters=iters, tol=tol, bound=bound,
                              jac=lambda x: self.full(x)[1])
        r, J = self.full(v)
        f = math.sqrt(r @ r)
        for _ in range(iters):
            if f < tol:
                break
            dv = np.zeros_like(v)
            dv[mask] = np.linalg.lstsq(J[:, mask], -r, rcond=1e-10)[0]
            t = 1.0
            while t > 1e-3:
                vn = v + t * dv
                if np.max(np.abs(vn)) <= bound:
                    rn, Jn = self.full(vn)
                    fn = math.sqrt(rn @ rn)
                    if fn < (1 - 0.3 * t) * f:
                        v, r, J, f = vn, rn, Jn, fn
                        break
                t /= 2
            else:
                break
        return v, f

    def orbit(self, v, j):
        i, n = self.slices[j]
        return np.concatenate([v[i:i + n], [v[self.np + j]]])

    def without(self, v, j, degree):
        """System and unknowns with orbit j removed."""
        keep = [i for i in range(len(self.kinds)) if i != j]
        sys2 = TetSystem(degree, [self.kinds[i] for i in keep])
        parts = [self.orbit(v, i) for i in keep]
        return sys2, np.concatenate([np.concatenate([p[:-1] for p in parts]),
                                     [p[-1] for p in parts]])

    def problem_vector(self, v):
        """Unknowns in the layout of Problem (orbit by orbit)."""
        return np.concatenate([self.orbit(v, j) for j in range(len(self.kinds))])


def fade(ts, v, j, tol=1e-12):
    """Drives the weight of orbit j to zero along the solution set; None if it cannot."""
    iu = ts.np + j
    mask = np.ones(len(v), bool)
    mask[iu] = False
    u0, s, fac = v[iu], 1.0, 0.3
    while s > 1e-4:
        vn = v.copy()
        vn[iu] = u0 + math.log(s * fac)
        vn, f = ts.solve(vn, iters=40, mask=mask)
        if f < tol:
            v, s, fac = vn, s * fac, max(fac * fac, 0.05)
        else:
            fac = math.sqrt(fac)
            if fac > 0.97:
                return None
    return v


def fade_search(ts, v, want, degree, budget):
    """Removes the orbits in excess one by one (the smallest weights first),
    backtracking; budget[0] bounds the number of fading attempts."""
    excess = [k for k in want if ts.kinds.count(k) > want[k]]
    if not excess:
        return ts, v
    mass = np.exp(v[ts.np:]) * ts.size
    cand = sorted((j for j, k in enumerate(ts.kinds) if k in excess), key=lambda j: mass[j])
    for j in cand:
        if budget[0] <= 0:
            return None
        budget[0] -= 1
        vf = fade(ts, v, j)
        if vf is None:
            continue
        ts2, v2 = ts.without(vf, j, degree)
        v2, f = ts2.solve(v2, iters=60, mask=np.ones(len(v2), bool))
        if f < 1e-11:
            if DEBUG:
                print("removed", ts.kinds[j], len(ts2.kinds), flush=True)
            out = fade_search(ts2, v2, want, degree, budget)
            if out is not None:
                return out
    return None


def widen(ts, v, tau):
    """Moves a rule along its solution set until every barycentric is at least tau
    (penalty on the logarithm of the smaller ones)."""
    def f(x):
        m = ts.margins(x)
        return np.concatenate([ts.full(x)[0], 1e-3 * np.maximum(0, np.log(tau / m))])

    def jac(x):
        m = ts.margins(x)
        rows = np.zeros((len(m), len(x)))
        for j in np.where(m < tau)[0]:
            i, n = ts.slices[j]
            for k in range(n):
                e = np.zeros(len(x))
                e[i + k] = 1e-4
                rows[j, i + k] = -1e-3 * (math.log(ts.margins(x + e)[j])
                                          - math.log(ts.margins(x - e)[j])) / 2e-4
        return np.concatenate([ts.full(x)[1], rows])
    x, _ = generic_lm(f, v, iters=200, tol=1e-15, bound=40, jac=jac)
    r = ts.full(x)[0]
    return x, math.sqrt(r @ r), ts.margins(x).min()


def widest(ts, v):
    """The rule of largest smallest barycentric reached from v by widen()."""
    best = v
    tau, fac = max(ts.margins(v).min(), 1e-4), 1.5
    while fac > 1.02:
        x, res, m = widen(ts, best, tau)
        if res < 1e-13 and m > 0.99 * tau:
            best, tau = x, tau * fac
        else:
            tau /= fac
            fac = math.sqrt(fac)
            tau *= fac
    return best


def worker_fade(args):
    global MARGIN
    shape, degree, kinds, seed, nstart, (extra, budget), MARGIN = args
    want = {k: kinds.count(k) for k in set(kinds)}
    start = [k for k in ("c", "4", "6", "12", "24") if k in want
             for _ in range(want[k] + (0 if k == "c" else extra[k]))]
    pb = Problem(shape, degree, kinds)
    po = Polisher(shape, degree, kinds)
    rng = np.random.default_rng(seed)
    out = []
    for _ in range(nstart):
        ts = TetSystem(degree, start)
        pv = np.concatenate([rng.normal(0, 1.5, NPARS["tet"][k]) for k in start])
        v = np.concatenate([pv, np.full(len(start), math.log(1 / 6 / ts.size.sum()))])
        v, f = ts.solve(v)
        if f > 1e-11:
            continue
        res = fade_search(ts, v, want, degree, [budget])
        if res is None:
            continue
        ts, v = res
        # orbits in the order of the target
        order = sorted(range(len(ts.kinds)), key=lambda j: (kinds.index(ts.kinds[j]), j))
        parts = [ts.orbit(v, j) for j in order]
        ts = TetSystem(degree, [ts.kinds[j] for j in order])
        v = np.concatenate([np.concatenate([p[:-1] for p in parts]), [p[-1] for p in parts]])
        v = widest(ts, v)
        sol = finish(pb, po, ts.problem_vector(v))
        if sol is not None:
            out.append(sol)
    return out



def monomial_check(shape, degree, kinds, npar, raw):
    """Largest relative error of the rule (raw parameters, expanded to all its
    points) on every monomial x^a y^b (z^c) against a! b! (c!) / (a+b(+c)+n)!."""
    from decimal import localcontext
    n = 2 if shape == "tri" else 3
    f = math.factorial
    pts, i = [], 0
    for k, m in zip(kinds, npar):
        rep = rep_from_raw(shape, k, raw[i:i + m], 1.0)
        for p in orbit_points(shape, tuple(rep)):
            pts.append(([Decimal(c) for c in p[1:]], Decimal(raw[i + m])))
        i += m + 1
    worst = 0.0
    with localcontext() as ctx:
        ctx.prec = 50
        for e in itertools.product(range(degree + 1), repeat=n):
            if sum(e) > degree:
                continue
            exact = Fraction(math.prod(f(k) for k in e), f(sum(e) + n))
            acc = sum(w * math.prod(c ** k for c, k in zip(x, e)) for x, w in pts)
            worst = max(worst, abs(float(acc * exact.denominator / exact.numerator - 1)))
    return worst


def report(shape, degree, kinds, sols, out):
    """Writes the best rule found so far (the largest distance to the boundary)."""
    sols.sort(key=lambda s: (-s[0][0], -s[0][1]))
    (mind, wratio), err, raw = sols[0]
    po = Polisher(shape, degree, kinds)
    lines = [f"# {shape} degree {degree} orbits {kinds}",
             f"# {len(sols)} solutions",
             f"# best: min barycentric/distance {mind:.3e}, weight ratio {wratio:.3e}",
             f"# polished: largest relative moment error {err:.2e} ({len(po.mom)} moments)"]
    i = 0
    for k, n in zip(kinds, po.npar):
        rep = rep_from_raw(shape, k, raw[i:i + n], Decimal(1))
        w = raw[i + n]
        i += n + 1
        lines.append(k + " " + " ".join(f"{float(c):.17g}" for c in rep) + f" {float(w):.17g}")
    # check of the rounded rule in double precision
    rd = [float(x) for x in raw]
    lines.append(f"# rounded rule, double evaluation: {max(abs(x) for x in po.resid(rd, 1.0)):.2e}")
    if shape in ("tri", "tet"):
        lines.append(f"# rounded rule, every monomial of degree <= {degree} in 50 digits: "
                     f"{monomial_check(shape, degree, kinds, po.npar, rd):.2e}")
    text = "\n".join(lines) + "\n"
    if out:
        with open(out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


def main():
    shape, degree, kinds = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(",")
    args = dict(zip(sys.argv[4::2], sys.argv[5::2]))
    starts = int(args.get("--starts", 200))
    seed = int(args.get("--seed", 1))
    procs = int(args.get("--procs", 4))
    out = args.get("--out")
    opts = {"shape": shape, "degree": degree, "kinds": kinds, "nstart": 4,
            "ladder": int(args.get("--ladder", 0)),
            "margin": float(args.get("--margin", MARGIN)),
            "tau": float(args.get("--tau", 0.0)),
            "method": args.get("--method", "vp"),
            "weights": args.get("--weights", "exp"),
            "eliminate": int(args.get("--eliminate", 0)),
            "push": [float(x) for x in args["--push"].split(",")] if "--push" in args else [],
            "hits": args.get("--hits")}
    global TAU
    TAU = opts["tau"]
    pb = Problem(shape, degree, kinds)
    print(f"# {shape} degree {degree} orbits {kinds}: {pb.npts} points, "
          f"{pb.nvar} unknowns, {pb.dom.ninv} equations", flush=True)
    # small chunks, so that the best rule so far is written as the search goes
    nchunk = max(1, starts // 4)
    chunks = [dict(opts, seed=seed * 100000 + i) for i in range(nchunk)]
    work = worker_eliminate if opts["eliminate"] else worker
    if "--fade" in args:
        if shape != "tet":
            sys.exit("--fade is for the tetrahedron")
        extra = dict(zip(("4", "6", "12", "24"), map(int, args["--fade"].split(","))))
        budget = int(args.get("--budget", 40))
        chunks = [(shape, degree, kinds, seed * 100000 + i, 1, (extra, budget), opts["margin"])
                  for i in range(starts)]
        work = worker_fade
    sols = []
    with mp.Pool(procs) as pool:
        for res in pool.imap_unordered(work, chunks):
            if res:
                sols.extend(res)
                if out:
                    report(shape, degree, kinds, sols, out)
    print(f"# {len(sols)} solutions", flush=True)
    if not sols:
        return 1
    report(shape, degree, kinds, sols, None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
