"""Edges of 3D solids: the line cells of the modelisation "3D".  They carry
the displacement DX, DY, DZ of their nodes so that the nodes of edges that
no volume holds still count in the numbering, and they are the support of
later edge loads; they compute no option yet.  The "RIGI" family of each
edge is the lowest Gauss family exact for the mass of its shape functions."""
from ._description import DXYZ, XYZ, element

_EDGES = [
    ("MECA_ARETE2", "SEG2", "SE2", "FPG2"),
    ("MECA_ARETE3", "SEG3", "SE3", "FPG3"),
]


def _edge(name, cell, refe, rigi):
    return element(
        name, cell, refelts=[refe],
        families={"RIGI": (refe, rigi), "FPG1": (refe, "FPG1"), "NOEU": (refe, "NOEU")},
        attrs=[("ALIAS8", "MECA_" + refe), ("PHENO", "ME"), ("MODELI", "3D"),
               ("TYPMOD", "3D"), ("DIM_TOPO_MODELI", "3"), ("DIM_TOPO_MAILLE", "1")],
        modes={"GEOM": ("ELNO", "GEOM_R", XYZ),
               "DDL_MECA": ("ELNO", "DEPL_R", DXYZ)})


ELEMENT_TYPES = [_edge(*e) for e in _EDGES]

MODELISATIONS = {("MECANIQUE", "3D"): {e[1]: e[0] for e in _EDGES}}
