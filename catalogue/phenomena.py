"""Phenomena and their modelisations: (phenomenon, [(modelisation,
topological dimension, geometric dimension)]).  The element type of each
cell type comes from the MODELISATIONS of the element families."""

PHENOMENA = [
    ("MECANIQUE", [("3D", 3, 3)]),
]
