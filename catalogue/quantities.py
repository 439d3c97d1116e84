"""Physical quantities.

Each quantity with components of its own is (name, scalar type, components,
comment).  The order of the components gives each its bit in a coded
descriptor; new components are appended at the end so that existing coded
descriptors keep their meaning.

Choices:
- DEPL_R, DEPL_C and DEPL_F share one component list (checked when the
  catalogue is loaded): the translations, the rotations, then the Lagrange
  multiplier LAGR that the dual elements of imposed degrees of freedom carry.
- GEOM_R has the three coordinates X, Y, Z only, so that its coded
  descriptors fit in one integer.
- VARI_R has one catalogue component standing for every internal variable:
  a cell field holds as many per point as its element says (V1, V2, ...).
- ADRSJEVE (addresses of the material coefficients) has one component and no
  comment line.

Elementary vectors and matrices are (name, kind, base quantity, comment), kind
"VECT" (3), "MATR_SYM" (4) or "MATR_NS" (5); their scalar type is that of the
base quantity.
"""

DEPL_COMPONENTS = ["DX", "DY", "DZ", "DRX", "DRY", "DRZ", "LAGR"]

QUANTITIES = [
    ("GEOM_R", "R", ["X", "Y", "Z"], "coordinates of the nodes"),
    ("DEPL_R", "R", DEPL_COMPONENTS, "displacements (real)"),
    ("DEPL_C", "C", DEPL_COMPONENTS, "displacements (complex)"),
    ("DEPL_F", "K8", DEPL_COMPONENTS, "displacements (functions)"),
    ("PRES_R", "R", ["PRES", "CISA"], "pressure and shear on a boundary"),
    ("FORC_R", "R", ["FX", "FY", "FZ", "MX", "MY", "MZ"], "forces and moments"),
    ("NEUT_R", "R", ["X%d" % i for i in range(1, 31)], "neutral real components"),
    ("INST_R", "R", ["INST", "DELTAT", "THETA"], "instant, time step and theta"),
    ("ADRSJEVE", "I", ["I1"], None),
    ("DDLM_R", "R", ["A1"], "coefficient of a degree of freedom in a linear relation"),
    ("DDLI_R", "R", ["C"], "imposed value of a linear relation"),
    ("SIEF_R", "R", ["SIXX", "SIYY", "SIZZ", "SIXY", "SIXZ", "SIYZ"], "stresses and generalised forces"),
    ("VARI_R", "R", ["VARI"], "internal variables of behaviour laws (counted per element)"),
    ("DCEL_I", "I", ["NPG_DYN", "NCMP_DYN"], "sub-points and internal variables of each element"),
]

DERIVED = [
    ("VDEP_R", "VECT", "DEPL_R", "elementary vector over the displacements"),
    ("MDEP_R", "MATR_SYM", "DEPL_R", "symmetric elementary matrix over the displacements"),
    ("MDNS_R", "MATR_NS", "DEPL_R", "non-symmetric elementary matrix over the displacements"),
]
