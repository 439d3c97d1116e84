"""Options: name, input parameters, output parameters, comment.

An input parameter is (name, quantity, origin, supplier, time marker): the
three words of its localisation.  An output parameter is (name, quantity,
localisation), the localisation being "ELEM", "ELNO", "ELGA" or "RESL".

Origins used: "CHMA" for fields of the model and the material field, "CARA"
for characteristics of the computation (the instant), "CHAR" for load maps;
the time marker is "NP1" (end of the step) throughout.

RIGI_ACOU, RIGI_THER, RIGI_MECA_TANG and FULL_MECA are declared so that the
question whether an element type computes a stiffness (CALC_RIGI) finds the
five stiffness options; no element type computes them yet, and their
parameters are the geometry and the material only.  RIGI_MECA declares
both stiffness outputs; an element type computes the ones it has modes for
(the 3D solids give PMATUUR only).

TOU_INI_ELEM, TOU_INI_ELNO and TOU_INI_ELGA compute nothing: they give the
layout (local modes) of cell fields built from values prepared cell by cell.
"""

OPTIONS = [
    ("RIGI_MECA",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PMATERC", "ADRSJEVE", "CHMA", "MATERIAU", "NP1"),
      ("PINSTR", "INST_R", "CARA", "INSTANT", "NP1")],
     [("PMATUUR", "MDEP_R", "RESL"),
      ("PMATUNS", "MDNS_R", "RESL")],
     "elastic stiffness matrix"),
    ("CHAR_MECA_PRES_R",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PPRESSR", "PRES_R", "CHAR", "PRESSION", "NP1"),
      ("PINSTR", "INST_R", "CARA", "INSTANT", "NP1")],
     [("PVECTUR", "VDEP_R", "RESL")],
     "load vector of a pressure given by values"),
    ("MECA_DDLM_R",
     [("PDDLMUR", "DDLM_R", "CHAR", "CMULT", "NP1")],
     [("PMATUUR", "MDEP_R", "RESL")],
     "matrix of the dual terms of imposed degrees of freedom"),
    ("MECA_DDLI_R",
     [("PDDLIMR", "DDLI_R", "CHAR", "CIMPO", "NP1")],
     [("PVECTUR", "VDEP_R", "RESL")],
     "imposed values of the dual terms of imposed degrees of freedom"),
    ("RIGI_ACOU",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PMATERC", "ADRSJEVE", "CHMA", "MATERIAU", "NP1")],
     [], "acoustic stiffness matrix"),
    ("RIGI_THER",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PMATERC", "ADRSJEVE", "CHMA", "MATERIAU", "NP1")],
     [], "thermal conduction matrix"),
    ("RIGI_MECA_TANG",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PMATERC", "ADRSJEVE", "CHMA", "MATERIAU", "NP1")],
     [("PMATUUR", "MDEP_R", "RESL")],
     "tangent stiffness matrix of a nonlinear step"),
    ("FULL_MECA",
     [("PGEOMER", "GEOM_R", "CHMA", "GEOMETRIE", "NP1"),
      ("PMATERC", "ADRSJEVE", "CHMA", "MATERIAU", "NP1")],
     [("PMATUUR", "MDEP_R", "RESL")],
     "tangent stiffness matrix and internal forces of a nonlinear step"),
    ("TOU_INI_ELEM", [],
     [("PGEOM_R", "GEOM_R", "ELEM"), ("PNEUT_R", "NEUT_R", "ELEM")],
     "layout of cell fields with one value set per element"),
    ("TOU_INI_ELNO", [],
     [("PGEOM_R", "GEOM_R", "ELNO"), ("PSIEF_R", "SIEF_R", "ELNO")],
     "layout of cell fields with values at the nodes of the elements"),
    ("TOU_INI_ELGA", [],
     [("PGEOM_R", "GEOM_R", "ELGA"), ("PSIEF_R", "SIEF_R", "ELGA"), ("PVARI_R", "VARI_R", "ELGA")],
     "layout of cell fields with values at the integration points"),
]
