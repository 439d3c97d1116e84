// Shape-function derivatives along the physical coordinates at integration
// points and the points' measures.
#include "elements/point_derivatives.h"

#include <cmath>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/element_services.h"

namespace {

// Fatal message of a null Jacobian, naming the cell being computed.
void null_jacobian() {
    K8 cell;
    tecael_cell_name(cell);
    utmess("F", "ALGORITH2_59", {.valk = {cell.view()}});
}

bool is_null(double det) { return std::abs(det) <= 1.0 / r8gaem(); }

// g(i, j) = sum_n dN_n/dxi_i x_j(n) at point ipg, for d = 2 or 3.
void jacobian_matrix(Int d, Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double g[3][3]) {
    const Int block = idfde + d * nno * (ipg - 1);
    for (Int i = 0; i < d; ++i)
        for (Int j = 0; j < d; ++j) g[i][j] = 0.0;
    for (Int n = 1; n <= nno; ++n)
        for (Int i = 0; i < d; ++i) {
            const double de = zr(block + d * (n - 1) + i);
            for (Int j = 0; j < d; ++j) g[i][j] += de * coor(d * (n - 1) + j + 1);
        }
}

double det3(const double g[3][3]) {
    return g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) + g[0][1] * (g[1][2] * g[2][0] - g[1][0] * g[2][2]) +
           g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
}

double det2(const double g[3][3]) { return g[0][0] * g[1][1] - g[0][1] * g[1][0]; }

// Matrix g of the map at point ipg (dimension d) and its signed determinant;
// a null determinant ends the computation.
double checked_map(Int d, Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double g[3][3]) {
    jacobian_matrix(d, nno, ipg, idfde, coor, g);
    const double det = d == 3 ? det3(g) : det2(g);
    if (is_null(det)) null_jacobian();
    return det;
}

}  // namespace

void dfdm3d(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, double& jac,
            std::optional<JvSpan<double>> dfdx, std::optional<JvSpan<double>> dfdy,
            std::optional<JvSpan<double>> dfdz) {
    if (dfdx) {
        ASSERT_T(dfdy.has_value(), "present(dfdy)");
        ASSERT_T(dfdz.has_value(), "present(dfdz)");
    } else {
        ASSERT_T(!dfdy, ".not. present(dfdy)");
        ASSERT_T(!dfdz, ".not. present(dfdz)");
    }
    double g[3][3];
    const double det = checked_map(3, nno, ipg, idfde, coor, g);
    if (dfdx) {
        // c: adjugate of g, so that c / det is its inverse.
        const double c[3][3] = {{g[1][1] * g[2][2] - g[1][2] * g[2][1], g[0][2] * g[2][1] - g[0][1] * g[2][2],
                                 g[0][1] * g[1][2] - g[0][2] * g[1][1]},
                                {g[1][2] * g[2][0] - g[1][0] * g[2][2], g[0][0] * g[2][2] - g[0][2] * g[2][0],
                                 g[0][2] * g[1][0] - g[0][0] * g[1][2]},
                                {g[1][0] * g[2][1] - g[1][1] * g[2][0], g[0][1] * g[2][0] - g[0][0] * g[2][1],
                                 g[0][0] * g[1][1] - g[0][1] * g[1][0]}};
        JvSpan<double>* out[3] = {&*dfdx, &*dfdy, &*dfdz};
        const Int block = idfde + 3 * nno * (ipg - 1);
        for (Int n = 1; n <= nno; ++n) {
            const double de[3] = {zr(block + 3 * (n - 1)), zr(block + 3 * (n - 1) + 1), zr(block + 3 * (n - 1) + 2)};
            for (Int j = 0; j < 3; ++j) (*out[j])(n) = (c[j][0] * de[0] + c[j][1] * de[1] + c[j][2] * de[2]) / det;
        }
    }
    jac = std::abs(det) * zr(ipoids + ipg - 1);
}

void dfdm2d(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, double& jac,
            std::optional<JvSpan<double>> dfdx, std::optional<JvSpan<double>> dfdy) {
    if (dfdx) ASSERT_T(dfdy.has_value(), "present(dfdy)");
    else ASSERT_T(!dfdy, ".not. present(dfdy)");
    double g[3][3];  // g[0] = (dx/dxi, dy/dxi), g[1] = (dx/deta, dy/deta)
    const double det = checked_map(2, nno, ipg, idfde, coor, g);
    if (dfdx) {
        const Int block = idfde + 2 * nno * (ipg - 1);
        for (Int n = 1; n <= nno; ++n) {
            const double dk = zr(block + 2 * (n - 1)), de = zr(block + 2 * (n - 1) + 1);
            (*dfdx)(n) = (g[1][1] * dk - g[0][1] * de) / det;
            (*dfdy)(n) = (g[0][0] * de - g[1][0] * dk) / det;
        }
    }
    jac = std::abs(det) * zr(ipoids + ipg - 1);
}

void dfdm1d(Int nno, double poids, JvSpan<const double> dfrdk, JvSpan<const double> coor, JvSpan<double> dfdx,
            double& cour, double& jacp, double& cosa, double& sina) {
    double dxdk = 0.0, dydk = 0.0;
    for (Int n = 1; n <= nno; ++n) {
        dxdk += coor(2 * n - 1) * dfrdk(n);
        dydk += coor(2 * n) * dfrdk(n);
    }
    const double jac = std::sqrt(dxdk * dxdk + dydk * dydk);
    if (is_null(jac)) null_jacobian();
    cosa = dydk / jac;
    sina = -dxdk / jac;
    // Second derivatives of the curve through the end nodes 1, 2 and the
    // middle node 3; a two-node line is straight.
    cour = 0.0;
    if (nno >= 3) {
        const double d2x = coor(1) + coor(3) - 2.0 * coor(5), d2y = coor(2) + coor(4) - 2.0 * coor(6);
        cour = (d2y * dxdk - d2x * dydk) / (jac * jac * jac);
    }
    for (Int n = 1; n <= nno; ++n) dfdx(n) = dfrdk(n) / jac;
    jacp = jac * poids;
}

void dfdm2j(Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double& jac) {
    double g[3][3];
    jacobian_matrix(2, nno, ipg, idfde, coor, g);
    jac = nno <= 0 ? 0.0 : det2(g);
}

void dfdm3j(Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double& jac) {
    double g[3][3];
    jacobian_matrix(3, nno, ipg, idfde, coor, g);
    jac = nno <= 0 ? 0.0 : det3(g);
}

void dffno(std::string_view elrefe, Int& ndim, Int& nno, Int& nnos, JvSpan<double> dfdn) {
    double nodes[81];
    elrfno(elrefe, {.nno = &nno, .nnos = &nnos, .ndim = &ndim, .nodeCoor = nodes});
    for (Int i = 1; i <= nno; ++i) {
        double dff[81];
        elrfdf(elrefe, {nodes + 3 * (i - 1), ndim}, {dff, 81});
        for (Int j = 1; j <= ndim; ++j)
            for (Int k = 1; k <= nno; ++k) dfdn((i - 1) * ndim * nno + (j - 1) * nno + k) = dff[3 * (k - 1) + j - 1];
    }
}
