"""3D continuum solids: linear elastic stiffness (routine 11) on every
volume cell of the modelisation "3D".  Nodes carry DX, DY, DZ; the matrix is
symmetric (MDEP_R) over them.  "RIGI" is the usual full-integration family of
each shape (FPG8 on HE8, FPG27 on the quadratic hexahedra, FPG1/FPG4 on the
tetrahedra, FPG6/FPG21 on the prisms, FPG5/FPG6 on the pyramids).  The
TOU_INI_* options (no computation) give the layouts of cell fields."""
from ._description import DXYZ, XYZ, element

SIEF3D = ["SIXX", "SIYY", "SIZZ", "SIXY", "SIXZ", "SIYZ"]

# (element type, cell, reference element, family of "RIGI")
_SOLIDS = [
    ("MECA_HEXA8", "HEXA8", "HE8", "FPG8"),
    ("MECA_HEXA20", "HEXA20", "H20", "FPG27"),
    ("MECA_HEXA27", "HEXA27", "H27", "FPG27"),
    ("MECA_TETRA4", "TETRA4", "TE4", "FPG1"),
    ("MECA_TETRA10", "TETRA10", "T10", "FPG4"),
    ("MECA_PENTA6", "PENTA6", "PE6", "FPG6"),
    ("MECA_PENTA15", "PENTA15", "P15", "FPG21"),
    ("MECA_PENTA18", "PENTA18", "P18", "FPG21"),
    ("MECA_PYRAM5", "PYRAM5", "PY5", "FPG5"),
    ("MECA_PYRAM13", "PYRAM13", "P13", "FPG6"),
]


def _solid(name, cell, refe, rigi):
    return element(
        name, cell, refelts=[refe],
        families={"RIGI": (refe, rigi), "FPG1": (refe, "FPG1"), "NOEU": (refe, "NOEU")},
        lists={"MATER": ["RIGI", "FPG1", "NOEU"]},
        attrs=[("ALIAS8", "MECA_" + refe), ("PHENO", "ME"), ("MODELI", "3D"),
               ("TYPMOD", "3D"), ("DIM_TOPO_MODELI", "3"), ("DIM_TOPO_MAILLE", "3"),
               ("NBSIGM", "6")],
        modes={"GEOM": ("ELNO", "GEOM_R", XYZ),
               "MATER": ("ELEM", "ADRSJEVE", ["I1"]),
               "TEMPS": ("ELEM", "INST_R", ["INST"]),
               "DDL_MECA": ("ELNO", "DEPL_R", DXYZ),
               "MATR": ("MATR", "MDEP_R", "DDL_MECA", "DDL_MECA"),
               "GEOM_EL": ("ELEM", "GEOM_R", XYZ),
               "GEOM_NO": ("ELNO", "GEOM_R", XYZ),
               "GEOM_GA": ("ELGA", "GEOM_R", XYZ, "RIGI"),
               "NEUT_EL": ("ELEM", "NEUT_R", ["X1", "X2"]),
               "SIEF_NO": ("ELNO", "SIEF_R", SIEF3D),
               "SIEF_GA": ("ELGA", "SIEF_R", SIEF3D, "RIGI"),
               "VARI_GA": ("ELGA", "VARI_R", ["VARI"], "RIGI")},
        options={"RIGI_MECA": (11, [("PGEOMER", "GEOM"), ("PMATERC", "MATER"),
                                    ("PINSTR", "TEMPS")],
                               [("PMATUUR", "MATR")]),
                 "TOU_INI_ELEM": (99, [], [("PGEOM_R", "GEOM_EL"), ("PNEUT_R", "NEUT_EL")]),
                 "TOU_INI_ELNO": (99, [], [("PGEOM_R", "GEOM_NO"), ("PSIEF_R", "SIEF_NO")]),
                 "TOU_INI_ELGA": (99, [], [("PGEOM_R", "GEOM_GA"), ("PSIEF_R", "SIEF_GA"),
                                          ("PVARI_R", "VARI_GA")])})


ELEMENT_TYPES = [_solid(*s) for s in _SOLIDS]

MODELISATIONS = {("MECANIQUE", "3D"): {s[1]: s[0] for s in _SOLIDS}}
