"""Cell types of the mesh data structure and reference elements.

CELL_TYPES lists the 81 cell types in catalogue order: the rank of a name is
the cell type number that meshes store, and several routines rely on these
numbers (POI1 1, SEG2 2, ..., HEXA27 27, HEXA9 70, PENTA7 71).  Each entry is
(name, number of nodes, topological dimension).  The pair cells (names made
of two cell names, such as TR3QU4, and the doubled types SEG22 ... QUAD99)
carry the nodes of both cells; their dimension is the larger of the two.

REFERENCE_ELEMENTS lists, for the 25 reference elements, the Gauss families
in their order with their number of points: these are the families that the
kernel's reference-element table offers, and the catalogue's Gauss family
numbers are the ranks of (reference element, family) in this order.
"""

_SIMPLE = [
    ("POI1", 1, 0), ("SEG2", 2, 1), ("SEG3", 3, 1), ("SEG4", 4, 1),
    ("TRIA3", 3, 2), ("TRIA6", 6, 2), ("TRIA7", 7, 2),
    ("QUAD4", 4, 2), ("QUAD8", 8, 2), ("QUAD9", 9, 2),
    ("TETRA4", 4, 3), ("TETRA10", 10, 3), ("TETRA15", 15, 3),
    ("PENTA6", 6, 3), ("PENTA15", 15, 3), ("PENTA18", 18, 3), ("PENTA21", 21, 3),
    ("PENTA7", 7, 3),
    ("PYRAM5", 5, 3), ("PYRAM13", 13, 3), ("PYRAM19", 19, 3),
    ("HEXA8", 8, 3), ("HEXA20", 20, 3), ("HEXA27", 27, 3), ("HEXA9", 9, 3),
]
_PARTS = {n: (nno, dim) for n, nno, dim in _SIMPLE}
# Short names used inside the names of pair cells.
_PARTS.update({"SE2": (2, 1), "SE3": (3, 1), "TR3": (3, 2), "TR6": (6, 2), "QU4": (4, 2),
               "QU8": (8, 2), "QU9": (9, 2), "HE8": (8, 3), "PE6": (6, 3), "TE4": (4, 3)})

_ORDER = [
    "POI1", "SEG2", "SEG22", "SEG3", "SEG33", "SEG4", "TRIA3", "TRIA33", "TRIA6", "TRIA66",
    "TRIA7", "QUAD4", "QUAD44", "QUAD8", "QUAD88", "QUAD9", "QUAD99", "TETRA4", "TETRA10",
    "PENTA6", "PENTA15", "PENTA18", "PYRAM5", "PYRAM13", "HEXA8", "HEXA20", "HEXA27",
    "TETRA15", "PENTA21", "PYRAM19", "TR3QU4", "QU4TR3", "TR6TR3", "TR3TR6", "TR6QU4",
    "QU4TR6", "TR6QU8", "QU8TR6", "TR6QU9", "QU9TR6", "QU8TR3", "TR3QU8", "QU8QU4", "QU4QU8",
    "QU8QU9", "QU9QU8", "QU9QU4", "QU4QU9", "QU9TR3", "TR3QU9", "SEG32", "SEG23", "QU4QU4",
    "TR3TR3", "HE8HE8", "PE6PE6", "TE4TE4", "QU8QU8", "TR6TR6", "SE2TR3", "SE2TR6", "SE2QU4",
    "SE2QU8", "SE2QU9", "SE3TR3", "SE3TR6", "SE3QU4", "SE3QU8", "SE3QU9", "HEXA9", "PENTA7",
    "TR3SE2", "TR3SE3", "TR6SE2", "TR6SE3", "QU4SE2", "QU4SE3", "QU8SE2", "QU8SE3", "QU9SE2",
    "QU9SE3",
]

_DOUBLED = {"SEG22": "SEG2", "SEG33": "SEG3", "TRIA33": "TRIA3", "TRIA66": "TRIA6",
            "QUAD44": "QUAD4", "QUAD88": "QUAD8", "QUAD99": "QUAD9",
            "SEG32": ("SEG3", "SEG2"), "SEG23": ("SEG2", "SEG3")}


def _describe(name):
    if name in _PARTS and name not in ("SE2", "SE3", "TR3", "TR6", "QU4", "QU8", "QU9",
                                        "HE8", "PE6", "TE4"):
        return _PARTS[name]
    if name in _DOUBLED:
        parts = _DOUBLED[name]
        parts = (parts, parts) if isinstance(parts, str) else parts
    else:
        parts = (name[:3], name[3:])
    (n1, d1), (n2, d2) = _PARTS[parts[0]], _PARTS[parts[1]]
    return n1 + n2, max(d1, d2)


CELL_TYPES = [(name,) + _describe(name) for name in _ORDER]

# Reference element of each simple cell type (pair cells have none).
CELL_REFERENCE = {
    "POI1": "PO1", "SEG2": "SE2", "SEG3": "SE3", "SEG4": "SE4", "TRIA3": "TR3", "TRIA6": "TR6",
    "TRIA7": "TR7", "QUAD4": "QU4", "QUAD8": "QU8", "QUAD9": "QU9", "TETRA4": "TE4",
    "TETRA10": "T10", "TETRA15": "T15", "PENTA6": "PE6", "PENTA15": "P15", "PENTA18": "P18",
    "PENTA21": "P21", "PENTA7": "PE7", "PYRAM5": "PY5", "PYRAM13": "P13", "PYRAM19": "P19",
    "HEXA8": "HE8", "HEXA20": "H20", "HEXA27": "H27", "HEXA9": "HE9",
}

# (name, nno, nnos, families); a count of None stands for the node count
# ("NOEU"), the vertex count ("NOEU_S") or, for a family named ...NOS, the
# count of its base family plus the vertices.
_TE4 = ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG4", 4), ("FPG5", 5), ("FPG11", 11), ("FPG15", 15),
        ("FPG24", 24), "FPG4NOS", ("FPG35", 35), ("FPG46", 46), ("FPG59", 59), ("FPG74", 74),
        ("FPG94", 94), ("FPG117", 117), ("FPG144", 144), ("FPG204", 204)]
_P15 = [("FPG1", 1), ("FPG6", 6), ("FPG6B", 6), ("FPG8", 8), ("FPG21", 21), "FPG6NOS",
        ("FPG29", 29)]
_PE6 = _P15 + [("FPG52", 52), ("FPG95", 95), ("FPG168", 168)]
_PY5 = [("FPG1", 1), ("FPG1B", 1), ("FPG5", 5), ("FPG6", 6), ("FPG10", 10), "FPG5NOS",
        ("FPG15", 15), ("FPG24", 24), ("FPG31", 31), ("FPG47", 47), ("FPG62", 62), ("FPG83", 83)]
_HE8 = [("FPG1", 1), ("FPG8", 8), ("FPG27", 27), "FPG8NOS", ("FPG64", 64), ("FPG125", 125),
        ("FPG216", 216), ("FPG343", 343), ("FPG512", 512)]
_H27 = [("FPG1", 1), ("FPG8", 8), ("FPG27", 27), ("FPG64", 64), ("FPG125", 125),
        ("FPG216", 216), ("FPG343", 343), ("FPG512", 512)]

_REFERENCE_TABLE = [
    ("PO1", 1, 1, ["NOEU", "NOEU_S", ("FPG1", 1)]),
    ("SE2", 2, 2, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG2", 2), ("FPG3", 3), ("FPG4", 4),
                   ("FPG5", 5), ("FPG6", 6), ("FPG7", 7), ("FPG8", 8), ("SIMP", 3),
                   ("SIMP1", 5), ("COTES", 4), ("COTES1", 5), ("COTES2", 10), "FPG2NOS",
                   "FPG3NOS"]),
    ("SE3", 3, 2, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG2", 2), ("FPG3", 3), ("FPG4", 4),
                   ("SIMP", 3), ("COTES", 4), "FPG2NOS", "FPG3NOS", ("FPG5", 5), ("FPG6", 6),
                   ("FPG7", 7), ("FPG8", 8)]),
    ("SE4", 4, 2, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG2", 2), ("FPG3", 3), ("FPG4", 4),
                   ("SIMP", 3), ("COTES", 4)]),
    ("TR3", 3, 3, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG3", 3), ("FPG4", 4), ("FPG6", 6),
                   ("FPG7", 7), ("FPG12", 12), ("COT3", 3), "FPG3NOS", ("FPG13", 13),
                   ("FPG16", 16), ("SIMP", 6), ("FPG19", 19), ("FPG25", 25), ("FPG28", 28),
                   ("FPG33", 33), ("FPG37", 37), ("FPG42", 42)]),
    ("TR6", 6, 3, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG3", 3), ("FPG4", 4), ("FPG6", 6),
                   ("FPG7", 7), ("FPG12", 12), "FPG3NOS", ("FPG13", 13), ("FPG16", 16)]),
    ("TR7", 7, 3, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG3", 3), ("FPG4", 4), ("FPG6", 6),
                   ("FPG7", 7), ("FPG12", 12), ("FPG13", 13), ("FPG16", 16), ("FPG19", 19),
                   ("FPG25", 25), ("FPG28", 28), ("FPG33", 33), ("FPG37", 37), ("FPG42", 42)]),
    ("QU4", 4, 4, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG4", 4), ("FPG9", 9), ("FPG16", 16),
                   ("FPG25", 25), ("FPG36", 36), ("FPG49", 49), ("FPG64", 64), ("FIS2", 2),
                   "FPG4NOS"]),
    ("QU8", 8, 4, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG4", 4), ("FPG9", 9), ("FPG9COQ", 9),
                   "FPG4NOS"]),
    ("QU9", 9, 4, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG4", 4), ("FPG9", 9), ("FPG9COQ", 9),
                   ("FPG16", 16), ("FPG25", 25), ("FPG36", 36), ("FPG49", 49), ("FPG64", 64)]),
    ("TE4", 4, 4, _TE4),
    ("T10", 10, 4, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG4", 4), ("FPG5", 5), ("FPG15", 15),
                    "FPG4NOS"]),
    ("T15", 15, 4, _TE4),
    ("PE6", 6, 6, ["NOEU", "NOEU_S"] + _PE6),
    ("P15", 15, 6, ["NOEU", "NOEU_S"] + _P15),
    ("P18", 18, 6, ["NOEU", "NOEU_S"] + _P15),
    ("P21", 21, 6, ["NOEU", "NOEU_S"] + _PE6),
    ("PE7", 7, 6, ["NOEU", "NOEU_S", ("FPG1", 1), ("LOB5", 5), ("LOB7", 7)]),
    ("PY5", 5, 5, ["NOEU", "NOEU_S"] + _PY5),
    ("P13", 13, 5, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG1B", 1), ("FPG5", 5), ("FPG6", 6),
                    ("FPG10", 10), "FPG5NOS", ("FPG15", 15), ("FPG24", 24), ("FPG31", 31)]),
    ("P19", 19, 5, ["NOEU", "NOEU_S"] + _PY5),
    ("HE8", 8, 8, ["NOEU", "NOEU_S"] + _HE8),
    ("H20", 20, 8, ["NOEU", "NOEU_S", ("FPG1", 1), ("FPG8", 8), ("FPG27", 27), "FPG8NOS",
                    ("FPG64", 64)]),
    ("H27", 27, 8, ["NOEU", "NOEU_S"] + _H27),
    ("HE9", 9, 8, ["NOEU", "NOEU_S", ("FPG1", 1), ("LOB5", 5), ("LOB7", 7), ("FPG8", 8)]),
]


def _families(nno, nnos, table):
    out = []
    for item in table:
        if item == "NOEU":
            out.append((item, nno))
        elif item == "NOEU_S":
            out.append((item, nnos))
        elif isinstance(item, str):  # ...NOS
            base = dict(out)[item[:-3]]
            out.append((item, base + nnos))
        else:
            out.append(item)
    return out


REFERENCE_ELEMENTS = [(name, nno, _families(nno, nnos, table))
                      for name, nno, nnos, table in _REFERENCE_TABLE]
