// Geometry of one skin cell copied out of the mesh.
#include "mesh/cell_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/geometry.h"
#include "utilitai/listing_lines.h"

namespace mesh_cell_module {

using mesh_type::MT_NNOMAX3D;

namespace {

std::string_view family(const Cell_geom& g) { return g.cellCode.view().substr(0, 2); }

double* glob(Cell_geom& g, Int node) { return g.coorNodeGlob + 3 * (node - 1); }
const double* glob(const Cell_geom& g, Int node) { return g.coorNodeGlob + 3 * (node - 1); }

// Distance with the largest component difference factored out, so that
// neither tiny nor huge coordinates underflow or overflow.
double scaled_distance(const double* a, const double* b) {
    double d[3], m = 0.0;
    for (Int i = 0; i < 3; ++i) {
        d[i] = a[i] - b[i];
        m = std::max(m, std::abs(d[i]));
    }
    if (m == 0.0) return 0.0;
    double s = 0.0;
    for (Int i = 0; i < 3; ++i) s += (d[i] / m) * (d[i] / m);
    return m * std::sqrt(s);
}

std::string real_text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %.15G", v);
    return buf;
}

}  // namespace

void cellsettype(JvSpan<const Int> meshTypeGeom, Int cellNume, Cell_geom& cellGeom) {
    K8 typeName;
    jenuno(jexnum("&CATA.TM.NOMTM", meshTypeGeom(cellNume)), typeName);
    struct Pair {
        const char *type, *code;
    };
    static constexpr Pair codes[] = {{"QUAD4", "QU4"}, {"QUAD8", "QU8"}, {"QUAD9", "QU9"}, {"SEG2", "SE2"},
                                     {"SEG3", "SE3"},  {"TRIA3", "TR3"}, {"TRIA6", "TR6"}};
    const Pair* found = nullptr;
    for (const Pair& p : codes)
        if (typeName == p.type) found = &p;
    ASSERT_T(found != nullptr, ".false.");
    cellGeom.cellCode = std::string_view(found->code);
    cellGeom.isSkin = true;
    Int nno = 0, nnos = 0, ndim = 0;
    elrfno(cellGeom.cellCode, {.nno = &nno, .nnos = &nnos, .ndim = &ndim, .nodeCoor = cellGeom.coorNodePara});
    cellGeom.cellDime = ndim;
    cellGeom.nbNode = nno;
    cellGeom.isLinear = nno == nnos;
    ASSERT_T(cellGeom.isSkin, "cellGeom%isSkin");
    const std::string_view fam = family(cellGeom);
    cellGeom.nbVertex = fam == "SE" ? 2 : fam == "TR" ? 3 : fam == "QU" ? 4 : 0;
    ASSERT_T(cellGeom.nbVertex != 0, ".false.");
}

void cellcreate(Int cellNume, JvSpan<const double> nodeCoor, JvSpan<const Int> meshTypeGeom,
                JvSpan<const Int> connex, JvSpan<const Int> connexLen, Cell_geom& cellGeom,
                const CellCreateOpt& opt) {
    cellGeom = Cell_geom{};
    if (opt.cellGeomLine) *opt.cellGeomLine = Cell_geom{};
    cellsettype(meshTypeGeom, cellNume, cellGeom);
    std::fill(std::begin(cellGeom.coorNodeGlob), std::end(cellGeom.coorNodeGlob), 0.0);
    for (Int i = 1; i <= cellGeom.nbNode; ++i) {
        const Int node = connex(connexLen(cellNume) + i - 1);
        for (Int k = 1; k <= 3; ++k) glob(cellGeom, i)[k - 1] = nodeCoor(3 * (node - 1) + k);
    }
    cellcompbary(cellGeom);
    cellcompdiam(cellGeom);
    if (!opt.cellGeomLine) return;
    Cell_geom& line = *opt.cellGeomLine;
    line = cellGeom;
    const std::string_view code = cellGeom.cellCode.trimmed();
    if (code == "SE2" || code == "SE3") {
        line.cellCode = std::string_view("SE2");
        line.nbNode = 2;
    } else if (code == "TR3" || code == "TR6") {
        line.cellCode = std::string_view("TR3");
        line.nbNode = 3;
    } else if (code == "QU4" || code == "QU8" || code == "QU9") {
        line.cellCode = std::string_view("QU4");
        line.nbNode = 4;
    } else {
        ListingUnit(6).line(std::string(" cellGeom%cellCode: ") + std::string(code));
        ASSERT_T(false, ".false.");
    }
    line.isLinear = true;
    std::fill(line.coorNodeGlob + 3 * line.nbNode, std::end(line.coorNodeGlob), 0.0);
    std::fill(line.coorNodePara + 3 * line.nbNode, std::end(line.coorNodePara), 0.0);
    cellcompbary(line);
    cellcompdiam(line);
}

void cellcompcenterpara(const Cell_geom& cellGeom, JvSpan<double> centerPara) {
    for (Int k = 1; k <= 3; ++k) centerPara(k) = 0.0;
    for (Int i = 1; i <= cellGeom.nbNode; ++i)
        for (Int k = 1; k <= 3; ++k) centerPara(k) += cellGeom.coorNodePara[3 * (i - 1) + k - 1];
    for (Int k = 1; k <= 3; ++k) centerPara(k) /= static_cast<double>(cellGeom.nbNode);
}

void cellcompbary(Cell_geom& cellGeom) {
    for (Int k = 0; k < 3; ++k) {
        cellGeom.baryGlob[k] = 0.0;
        for (Int i = 1; i <= cellGeom.nbNode; ++i) cellGeom.baryGlob[k] += glob(cellGeom, i)[k];
        cellGeom.baryGlob[k] /= static_cast<double>(cellGeom.nbNode);
    }
    cellcompcenterpara(cellGeom, {cellGeom.baryPara, 3});
}

void cellcompdiam(Cell_geom& cellGeom) {
    cellGeom.diameter = 0.0;
    for (Int i = 1; i <= cellGeom.nbNode; ++i)
        for (Int j = i + 1; j <= cellGeom.nbNode; ++j)
            cellGeom.diameter = std::max(cellGeom.diameter, scaled_distance(glob(cellGeom, i), glob(cellGeom, j)));
}

void cellpoinparatoglob(const Cell_geom& cellGeom, JvSpan<const double> poinPara, JvSpan<double> poinGlob) {
    for (Int k = 1; k <= 3; ++k) poinGlob(k) = 0.0;
    if (cellGeom.nbNode == 0) return;
    double ff[MT_NNOMAX3D];
    elrfvf(cellGeom.cellCode, poinPara, {ff, MT_NNOMAX3D});
    for (Int k = 1; k <= 3; ++k)
        for (Int j = 1; j <= cellGeom.nbNode; ++j) poinGlob(k) += ff[j - 1] * glob(cellGeom, j)[k - 1];
}

void cellcompcenterglob(const Cell_geom& cellGeom, JvSpan<double> centerGlob) {
    double centerPara[3];
    cellcompcenterpara(cellGeom, {centerPara, 3});
    cellpoinparatoglob(cellGeom, {centerPara, 3}, centerGlob);
}

void cellcomptang(const Cell_geom& cellGeom, Int spaceDime, JvSpan<const double> dff, JvSpan<double> tau1,
                  JvSpan<double> tau2) {
    ASSERT_T(cellGeom.nbNode <= MT_NNOMAX3D, "cellGeom%nbNode .le. MT_NNOMAX3D");
    for (Int k = 1; k <= 3; ++k) tau1(k) = tau2(k) = 0.0;
    for (Int k = 1; k <= spaceDime; ++k)
        for (Int j = 1; j <= cellGeom.nbNode; ++j) {
            tau1(k) += dff(3 * (j - 1) + 1) * glob(cellGeom, j)[k - 1];
            if (spaceDime == 3) tau2(k) += dff(3 * (j - 1) + 2) * glob(cellGeom, j)[k - 1];
        }
}

void cellcompnorm(Int spaceDime, JvSpan<const double> tau1, JvSpan<const double> tau2, JvSpan<double> normal) {
    if (spaceDime == 2) {
        normal(1) = -tau1(2);
        normal(2) = tau1(1);
        normal(3) = 0.0;
    } else if (spaceDime == 3) {
        provec(tau2, tau1, normal);
    } else {
        ASSERT_T(false, ".false.");
    }
    double norm = 0.0;
    normev(normal, norm);
}

void cellcompbaseatpoint(const Cell_geom& cellGeom, Int spaceDime, JvSpan<const double> poinPara,
                         Cell_skin_base& base) {
    ASSERT_T(cellGeom.isSkin, "cellGeom%isSkin");
    double dff[3 * MT_NNOMAX3D] = {};
    elrfdf(cellGeom.cellCode, poinPara, {dff, 3 * MT_NNOMAX3D});
    double tau1[3], tau2[3], normal[3];
    cellcomptang(cellGeom, spaceDime, {dff, 3 * MT_NNOMAX3D}, {tau1, 3}, {tau2, 3});
    cellcompnorm(spaceDime, {tau1, 3}, {tau2, 3}, {normal, 3});
    base.spaceDime = spaceDime;
    for (Int k = 0; k < 3; ++k) {
        base.normal[k] = -normal[k];
        base.tau1[k] = tau1[k];
        base.tau2[k] = tau2[k];
    }
}

void cellcompnormatbary(Int spaceDime, const Cell_geom& cellGeom, JvSpan<double> normal) {
    ASSERT_T(cellGeom.isSkin, "cellGeom%isSkin");
    Cell_skin_base base;
    cellcompbaseatpoint(cellGeom, spaceDime, {cellGeom.baryPara, 3}, base);
    for (Int k = 1; k <= 3; ++k) normal(k) = base.normal[k - 1];
}

bool cellpoininside(const Cell_geom& cellGeom, double toleInside, JvSpan<const double> poinCell) {
    ASSERT_T(cellGeom.isSkin, "cellGeom%isSkin");
    const double t = toleInside, x = poinCell(1);
    const std::string_view code = cellGeom.cellCode.trimmed();
    if (code == "SE2" || code == "SE3") return x >= -1.0 - t && x <= 1.0 + t;
    const double y = poinCell(2);
    if (code == "TR3" || code == "TR6") return x >= -t && y >= -t && x + y <= 1.0 + t;
    if (code == "QU4" || code == "QU8" || code == "QU9")
        return x >= -1.0 - t && x <= 1.0 + t && y >= -1.0 - t && y <= 1.0 + t;
    ASSERT_T(false, ".false.");
    return false;
}

void cellpoinadjust(const Cell_geom& cellGeom, double toleProj, JvSpan<double> poinCell,
                    const CellPoinAdjustOpt& opt) {
    ASSERT_T(cellGeom.isSkin, "cellGeom%isSkin");
    constexpr double eps = 1.0e-12;
    const std::string_view fam = family(cellGeom);
    auto snap = [](double v, double target) { return std::abs(v - target) <= eps ? target : v; };
    double x = poinCell(1), y = fam == "SE" ? 0.0 : poinCell(2);
    bool inside = false;
    double dist = 0.0;
    if (fam == "SE") {
        x = snap(snap(x, -1.0), 1.0);
        inside = x >= -1.0 && x <= 1.0;
        if (!inside) {
            dist = std::abs(x) - 1.0;
            x = x < -1.0 ? -1.0 : 1.0;
        }
    } else if (fam == "QU") {
        x = snap(snap(x, -1.0), 1.0);
        y = snap(snap(y, -1.0), 1.0);
        inside = x >= -1.0 && x <= 1.0 && y >= -1.0 && y <= 1.0;
        if (!inside) {
            const double px = std::clamp(x, -1.0, 1.0), py = std::clamp(y, -1.0, 1.0);
            dist = std::hypot(x - px, y - py);
            x = px;
            y = py;
        }
    } else if (fam == "TR") {
        double s = x + y, d = y - x;
        if (std::abs(s - 1.0) <= eps) s = 1.0;
        d = snap(snap(d, -1.0), 1.0);
        x = snap(x, 0.0);
        y = snap(y, 0.0);
        inside = x >= 0.0 && y >= 0.0 && s <= 1.0;
        if (!inside) {
            double px = x, py = y;
            if (x < 0.0 && y < 0.0) {
                px = 0.0, py = 0.0;
            } else if (x < 0.0 && y <= 1.0) {
                px = 0.0;
            } else if (x < 0.0) {
                px = 0.0, py = 1.0;
            } else if (y < 0.0 && x <= 1.0) {
                py = 0.0;
            } else if (y < 0.0) {
                px = 1.0, py = 0.0;
            } else if (d > 1.0) {
                px = 0.0, py = 1.0;
            } else if (d < -1.0) {
                px = 1.0, py = 0.0;
            } else {
                px = (x - y + 1.0) / 2.0;
                py = (y - x + 1.0) / 2.0;
            }
            dist = std::hypot(x - px, y - py);
            x = px;
            y = py;
        }
    } else {
        ASSERT_T(false, ".false.");
    }
    Int code = 0;
    if (!inside) code = dist > toleProj && std::abs(dist - toleProj) > eps * toleProj + eps ? 2 : 1;
    poinCell(1) = x;
    if (fam != "SE") poinCell(2) = y;
    if (opt.iProj) *opt.iProj = code;
}

void cellcopytype(const Cell_geom& cellGeom, Cell_geom& cellGeomOut) {
    cellGeomOut = cellGeom;
    const double nan = r8nnem();
    cellGeomOut.diameter = nan;
    std::fill(std::begin(cellGeomOut.baryGlob), std::end(cellGeomOut.baryGlob), nan);
    std::fill(std::begin(cellGeomOut.baryPara), std::end(cellGeomOut.baryPara), nan);
    std::fill(std::begin(cellGeomOut.coorNodeGlob), std::end(cellGeomOut.coorNodeGlob), nan);
    std::fill(std::begin(cellGeomOut.coorNodePara), std::end(cellGeomOut.coorNodePara), nan);
}

void celldebug(const Cell_geom& cellGeom) {
    const ListingUnit out(6);
    auto reals = [](const double* v) { return real_text(v[0]) + real_text(v[1]) + real_text(v[2]); };
    out.line(FreeLine().text(cellGeom.isLinear ? "Linéaire" : "Quadratique"));
    out.line(FreeLine().text(cellGeom.isSkin ? "Maille de bord" : "Maille d'intérieur"));
    out.line(FreeLine().text("Type      :").text(cellGeom.cellCode));
    out.line(FreeLine().text("Dime      :").integer(cellGeom.cellDime));
    out.line(FreeLine().text("Nb node   :").integer(cellGeom.nbNode));
    for (Int i = 1; i <= cellGeom.nbNode; ++i) {
        out.line(FreeLine().text("Node (").integer(i).text("): ").text(reals(glob(cellGeom, i))).text(" (global frame)"));
        out.line(FreeLine()
                     .text("Node (")
                     .integer(i)
                     .text("): ")
                     .text(reals(cellGeom.coorNodePara + 3 * (i - 1)))
                     .text(" (local frame)"));
    }
    out.line(FreeLine().text("Diameter  :").text(real_text(cellGeom.diameter)));
    out.line(FreeLine().text("Barycenter:").text(reals(cellGeom.baryGlob)).text(" (global frame)"));
    out.line(FreeLine().text("Barycenter:").text(reals(cellGeom.baryPara)).text(" (local frame)"));
}

}  // namespace mesh_cell_module
