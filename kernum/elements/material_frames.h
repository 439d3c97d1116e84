// Material frames of solid elements and small tensor operations shared by
// element routines. Symmetric tensors: XX, YY, ZZ, XY, XZ, YZ in 3-D (no
// sqrt(2)); XX, YY, XY or XX, YY, ZZ, XY in the plane.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// Nautical angles (radians) of the material frame at the point xgau (3
// reals), from the element characteristic "PCAMASS" of the current option;
// zero angles when it is absent.
void rcangm(Int ndim, JvSpan<const double> xgau, JvSpan<double> angl);
// The same from the values of the characteristic: carac(1) the kind (> 0
// nautical angles in degrees at 2..4; -1 a cylindrical frame of the axis of
// angles 2, 3 in degrees through the origin 5..; anything else no frame).
void material_frame_angles(Int ndim, JvSpan<const double> xgau, JvSpan<const double> carac, JvSpan<double> angl);
// rcangm at the centre (mean of the nodes) of an element; coor(ndim, nno).
void getelemorientation(Int ndim, Int nno, JvSpan<const double> coor, JvSpan<double> angl);

// Symmetric tensor (6 components) replaced by P^T T P; p is 3 x 3.
void tpsivp(ColMajor<const double> p, JvSpan<double> sivp);
// Plane tensor (XX, YY, XY) given in the frame of the direction dir turned
// into the global frame: R T R^T, R's first column the unit direction.
void reflth(JvSpan<const double> dir, JvSpan<const double> tens, JvSpan<double> res);
// Largest principal value of a plane stress (XX, YY, ZZ, XY), a negative ZZ
// counting as 0.
void vpri2d(JvSpan<const double> sig, double& sig1);
// v made tangential to the unit normal n; vn receives its normal part.
void pronor(double nx, double ny, double nz, JvSpan<double> v, JvSpan<double> vn);
// res = M x (mode 1) or M (a + b) (mode 2); M n x n read row after row, n <= 11.
void matvec(Int n, JvSpan<const double> m, Int mode, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<double> res);
// Interpolation matrix (3 x 51) with rotations of the nine-node shells at
// point intsn: nb1 edge and corner nodes, nb2 nodes with the central one,
// vectn(9, 3) the normals, ksi3s2 x epais the distance along them.
void matrn(Int nb1, Int nb2, JvSpan<const double> xr, double ksi3s2, double epais, Int intsn,
           JvSpan<const double> vectn, JvSpan<double> matn);
// Translation parts (3 x 51 each) of the interpolation and of its
// derivatives along the two reference coordinates at point intsn.
void matdn(Int nb1, JvSpan<const double> xr, Int intsn, JvSpan<double> madn, JvSpan<double> nks1,
           JvSpan<double> nks2);
