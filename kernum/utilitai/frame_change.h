// Frame changes of nodal vectors and elementary matrices, conversions between
// storage forms, and rotation tools.
//
// The rotation matrix P is 3 x 3, stored by columns (9 values); its rows are
// the local axes in global coordinates: local = P.global, global = P^T.local.
// The 2D members use its upper-left 2 x 2 block.
// Nodal layout: nn nodes of nc components, N = nn*nc values node after node.
// Packed symmetric storage: lower triangle by rows, (i, j), j <= i, at
// i(i-1)/2 + j. Packed antisymmetric: same positions, the upper triangle being
// the negative of the lower one. Full matrices are stored by columns.
// Members take (nn, nc, P, input, output); the input is never modified.
#pragma once
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// Nodal vectors.
void ut2vgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vg, JvSpan<double> vl);
void ut2vlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vl, JvSpan<double> vg);
void utpvgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vg, JvSpan<double> vl);
void utpvlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> vl, JvSpan<double> vg);

// Symmetric matrices, packed.
void ut2mgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void ut2mlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);
void utpsgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void utpslg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);
// Full N x N, local to global, every 3 x 3 block B becoming P^T.B.P.
void utpslg2(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);

// Antisymmetric matrices, packed.
void ut2agl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void ut2alg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);
void utpagl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void utpalg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);

// Full matrices exchanged as vectors of N*N values (block k = column k).
void ut2pgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void ut2plg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);
void utppgl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void utpplg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);

// Full N x N matrices with nc = 3.
void utpngl(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> mg, JvSpan<double> ml);
void utpnlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);
void ut3mlg(Int nn, Int nc, JvSpan<const double> p, JvSpan<const double> ml, JvSpan<double> mg);

// Local to global in place, with T the leading m x m block of diag(P, P, 1):
// n = 1, a vector of m values; otherwise an m x m matrix by columns.
void chmalg(JvSpan<double> data, JvSpan<const double> p, Int n, Int m);

// Storage conversions.
void mavec(JvSpan<const double> mat, Int m, JvSpan<double> vect, Int n);
void vecma(JvSpan<const double> vect, Int n, JvSpan<double> mat, Int m);
void mapvec(JvSpan<const double> mp, Int n, JvSpan<double> vect);
void vecmap(JvSpan<const double> vect, Int nv, JvSpan<double> mp, Int n);

// Rotation and angle tools. Quaternions hold the vector part then the scalar.
void marota(JvSpan<const double> theta, JvSpan<double> r);
void vroqua(JvSpan<const double> theta, JvSpan<double> q);
void quavro(JvSpan<const double> q, JvSpan<double> theta);
void proqua(JvSpan<const double> q1, JvSpan<const double> q2, JvSpan<double> q3);
void angvec(JvSpan<double> a, JvSpan<double> b, double& angle);
void eulnau(JvSpan<const double> euler, JvSpan<double> naut);
void utrcyl(JvSpan<const double> m, JvSpan<const double> axis, JvSpan<const double> o, JvSpan<double> p);
double trigom(std::string_view fonc, double x);
