// Reference elements, their Gauss-point families, and the local topology
// (edges, faces, dimension) of mesh cell types.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Largest number of Gauss families of one reference element (size of the
// family arrays of elraca).
inline constexpr Int kMaxFamilies = 20;
// Largest number of points of one Gauss family.
inline constexpr Int kMaxGaussPoints = 512;

// Optional outputs of elrfno; each is written only when supplied.
struct ElrfnoOut {
    Int* nno = nullptr;
    Int* nnos = nullptr;
    Int* ndim = nullptr;
    double* nodeCoor = nullptr;  // 81 reals: 3 per node, up to 27 nodes, zero beyond
    double* refeVolu = nullptr;
};

// Node table of a reference element: node counts, dimension, node coordinates
// and measure of the reference domain.
void elrfno(std::string_view elrefz, const ElrfnoOut& out = {});

// Optional outputs of elraca; each is written only when supplied.
struct ElracaOut {
    Int* nbfpg = nullptr;
    K8* fapg = nullptr;        // 20 family names (blank beyond nbfpg)
    Int* nbpg = nullptr;       // 20 point counts (0 beyond nbfpg)
    Int* ndim = nullptr;
    Int* nno = nullptr;
    Int* nnos = nullptr;
    double* nodeCoor = nullptr;  // ndim x nno reals, node after node
    double* refeVolu = nullptr;
};

// Description of a reference element: families with their point counts,
// dimension, nodes and measure.
void elraca(std::string_view elrefz, const ElracaOut& out = {});

// Points and weights of one Gauss family of a reference element. coopg
// receives ndim x nbpg reals (point after point), poipg nbpg reals.
void elraga(std::string_view elrefz, std::string_view fapz, Int& ndim, Int& nbpg, double* coopg,
            double* poipg);

// Edges of a cell type: ar is a 12 x 3 table stored column by column (first
// nodes, second nodes, middle nodes), nbar the number of edges.
void conare(std::string_view typma, Int* ar, Int& nbar);

// Optional input of confac.
struct ConfacOpt {
    std::string_view quad;  // "OUI": face rows also hold the middle nodes
    bool present() const { return quad.data() != nullptr; }
};

// Faces of a volume or surface cell: fa is a 12 x 3 triangulation stored by
// columns with nbft triangles, nsomf a 6 x 8 face table stored by columns
// with nbf faces.
void confac(std::string_view typma, Int* fa, Int& nbft, Int* nsomf, Int& nbf,
            const ConfacOpt& opt = {});

// Topological dimension of a cell type deduced from the start of its name.
void dimmai(std::string_view typma, Int& ndim);

// Optional outputs of elrfvf and elrfdf.
struct ElrfShapeOut {
    Int* nno = nullptr;
    Int* ndim = nullptr;
};

// Values of the shape functions of a reference element at a point of the
// reference space (ndim coordinates), one per node in node order.
void elrfvf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> ff, const ElrfShapeOut& out = {});
// First derivatives at the point: dff(i, k), 3 rows per node, derivative of
// the function of node k along coordinate i; rows beyond ndim are not written.
void elrfdf(std::string_view elrefz, JvSpan<const double> x, JvSpan<double> dff, const ElrfShapeOut& out = {});
// Second derivatives at the point: dff2(i, j, k), a 3 x 3 block per node
// (9 x nno reals whatever the dimension; dimd is the size of the caller's
// array), only the leading ndim x ndim block written. Segments, triangles,
// quadrangles and TE4 only: any other element writes nothing and returns
// nno = ndim = 0.
void elrfd2(std::string_view elrefz, JvSpan<const double> x, Int dimd, JvSpan<double> dff2,
            const ElrfShapeOut& out = {});

// Limits of the element-reference objects: points per family, nodes.
inline constexpr Int kMaxFamilyPoints = 1000;
inline constexpr Int kMaxNodes = 27;

// Builds, once per run, the objects "&INEL.<elrefe>.ELRA_I" and ".ELRA_R" of
// a reference element: for each Gauss family the weights, the points, the
// shape functions with their first and second derivatives at the points, and
// the Gauss-to-node matrix. liobj receives the two names (nbobj = 2) in any
// case.
void jni002(std::string_view elrefa, Int nmaxob, TextTable liobj, Int& nbobj);
// Gauss-to-node matrix of one family: mganos(1) = nno, mganos(2) = npg, then
// node after node the npg coefficients of the node (2 + nno x npg reals).
void inmat4(std::string_view elrefa, Int nno, Int nnos, Int npg, std::string_view nofpg, JvSpan<double> mganos);
// Points-to-vertices matrix of a family: mganos(p, s), 1000 x 27 by columns.
void inmat6(std::string_view elrefa, std::string_view fapg, JvSpan<double> mganos);
// Extends a points-to-vertices matrix to all nodes: a non-vertex node takes
// the linear interpolation of the vertices at its position.
void inmat5(std::string_view elrefa, Int nno, Int nnos, Int npg, JvSpan<const double> mganos, JvSpan<double> mgano2);
