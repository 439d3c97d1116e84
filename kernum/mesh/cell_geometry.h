// Geometry of one skin cell copied out of the mesh: reference-cell code,
// node coordinates in the global and parametric frames, barycentres,
// diameter, and the operations on it (image of a parametric point, tangents,
// normal, local base, inside test and projection on the reference cell).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

namespace mesh_type {

// Largest number of nodes of a cell.
inline constexpr Int MT_NNOMAX3D = 27;

struct Cell_geom {
    K8 cellCode;           // "SE2", "SE3", "TR3", "TR6", "QU4", "QU8", "QU9"
    bool isLinear = true;  // vertex nodes only
    bool isSkin = false;
    Int cellDime = 0;      // topological dimension of the reference cell
    Int nbNode = 0;
    Int nbVertex = 0;
    double diameter = -1.0;  // -1: not computed
    double baryGlob[3] = {};
    double baryPara[3] = {};
    double coorNodeGlob[3 * MT_NNOMAX3D] = {};  // node i in column i
    double coorNodePara[3 * MT_NNOMAX3D] = {};
};

// Local base at a point of a skin cell.
struct Cell_skin_base {
    Int spaceDime = 0;
    bool isSet = true;
    double normal[3] = {};
    double tau1[3] = {};
    double tau2[3] = {};
};

}  // namespace mesh_type

namespace mesh_cell_module {

using mesh_type::Cell_geom;
using mesh_type::Cell_skin_base;

struct CellCreateOpt {
    Cell_geom* cellGeomLine = nullptr;  // receives the linear version of the cell
};
// The record of cell cellNume of the mesh (coordinates, cell types,
// connectivity values and its cumulated lengths).
void cellcreate(Int cellNume, JvSpan<const double> nodeCoor, JvSpan<const Int> meshTypeGeom,
                JvSpan<const Int> connex, JvSpan<const Int> connexLen, Cell_geom& cellGeom,
                const CellCreateOpt& opt = {});
// Type part of the record: code, flags, dimension, node counts, parametric nodes.
void cellsettype(JvSpan<const Int> meshTypeGeom, Int cellNume, Cell_geom& cellGeom);
void cellcompbary(Cell_geom& cellGeom);
void cellcompcenterpara(const Cell_geom& cellGeom, JvSpan<double> centerPara);
void cellcompdiam(Cell_geom& cellGeom);
void cellpoinparatoglob(const Cell_geom& cellGeom, JvSpan<const double> poinPara, JvSpan<double> poinGlob);
void cellcompcenterglob(const Cell_geom& cellGeom, JvSpan<double> centerGlob);
// Tangents from the shape-function derivatives (3 rows per node).
void cellcomptang(const Cell_geom& cellGeom, Int spaceDime, JvSpan<const double> dff, JvSpan<double> tau1,
                  JvSpan<double> tau2);
void cellcompnorm(Int spaceDime, JvSpan<const double> tau1, JvSpan<const double> tau2, JvSpan<double> normal);
void cellcompbaseatpoint(const Cell_geom& cellGeom, Int spaceDime, JvSpan<const double> poinPara,
                         Cell_skin_base& base);
void cellcompnormatbary(Int spaceDime, const Cell_geom& cellGeom, JvSpan<double> normal);
bool cellpoininside(const Cell_geom& cellGeom, double toleInside, JvSpan<const double> poinCell);
struct CellPoinAdjustOpt {
    Int* iProj = nullptr;  // 0 inside, 1 projected within the tolerance, 2 beyond it
};
void cellpoinadjust(const Cell_geom& cellGeom, double toleProj, JvSpan<double> poinCell,
                    const CellPoinAdjustOpt& opt = {});
// Copy of the type part; every geometric value undefined.
void cellcopytype(const Cell_geom& cellGeom, Cell_geom& cellGeomOut);
void celldebug(const Cell_geom& cellGeom);

}  // namespace mesh_cell_module
