"""Dual elements of imposed mechanical degrees of freedom.

A dual element couples one physical degree of freedom with the Lagrange
multipliers of one condition.  "D_DEPL_R_" + component: two multipliers, on
a SEG3 late cell (physical node, then the two multiplier nodes), routine 2.
"D_DEPL_RS" + component: one multiplier, on a SEG2 late cell, routine 330.
"""
from ._description import element

_COMPONENTS = ["DX", "DY", "DZ", "DRX", "DRY", "DRZ"]


def _dual(cmp, two):
    nodes = [[cmp], ["LAGR"], ["LAGR"]] if two else [[cmp], ["LAGR"]]
    return element(
        ("D_DEPL_R_" if two else "D_DEPL_RS") + cmp[:7], "SEG3" if two else "SEG2",
        attrs=[("PHENO", "ME"), ("DIM_TOPO_MAILLE", "1")],
        modes={"DDLMUR": ("ELEM", "DDLM_R", ["A1"]),
               "DDLIMR": ("ELEM", "DDLI_R", ["C"]),
               "DDL": ("ELNO", "DEPL_R", nodes),
               "MATR": ("MATR", "MDEP_R", "DDL", "DDL"),
               "VECT": ("VECT", "VDEP_R", "DDL")},
        options={"MECA_DDLM_R": (2 if two else 330, [("PDDLMUR", "DDLMUR")],
                                 [("PMATUUR", "MATR")]),
                 "MECA_DDLI_R": (2 if two else 330, [("PDDLIMR", "DDLIMR")],
                                 [("PVECTUR", "VECT")])})


ELEMENT_TYPES = [_dual(c, True) for c in _COMPONENTS] + [_dual(c, False) for c in _COMPONENTS]

MODELISATIONS = {}
