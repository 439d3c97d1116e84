"""Boundary faces of 3D solids: pressure load on the surface cells of the
modelisation "3D".  Routine 18 is the small-displacement pressure routine that
serves any surface cell of a 3D model; PPRESSR carries one pressure per node.
The "RIGI" family of each face is the lowest Gauss family exact for the mass
of its shape functions."""
from ._description import DXYZ, XYZ, element

_FACES = [
    ("MECA_FACE3", "TRIA3", "TR3", "FPG3"),
    ("MECA_FACE4", "QUAD4", "QU4", "FPG4"),
    ("MECA_FACE6", "TRIA6", "TR6", "FPG6"),
    ("MECA_FACE8", "QUAD8", "QU8", "FPG9"),
    ("MECA_FACE9", "QUAD9", "QU9", "FPG9"),
    ("MECA_FACE7", "TRIA7", "TR7", "FPG12"),
]


def _face(name, cell, refe, rigi):
    return element(
        name, cell, refelts=[refe],
        families={"RIGI": (refe, rigi), "FPG1": (refe, "FPG1"), "NOEU": (refe, "NOEU")},
        attrs=[("ALIAS8", "MECA_" + refe), ("PHENO", "ME"), ("MODELI", "3D"),
               ("TYPMOD", "3D"), ("BORD", "-1"), ("DIM_TOPO_MODELI", "3"),
               ("DIM_TOPO_MAILLE", "2")],
        modes={"GEOM": ("ELNO", "GEOM_R", XYZ),
               "PRES": ("ELNO", "PRES_R", ["PRES"]),
               "TEMPS": ("ELEM", "INST_R", ["INST"]),
               "DDL_MECA": ("ELNO", "DEPL_R", DXYZ),
               "VECT": ("VECT", "VDEP_R", "DDL_MECA")},
        options={"CHAR_MECA_PRES_R": (18, [("PGEOMER", "GEOM"), ("PPRESSR", "PRES"),
                                           ("PINSTR", "TEMPS")],
                                      [("PVECTUR", "VECT")])})


ELEMENT_TYPES = [_face(*f) for f in _FACES]

MODELISATIONS = {("MECANIQUE", "3D"): {f[1]: f[0] for f in _FACES}}
