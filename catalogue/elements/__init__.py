"""Element families of the catalogue: one module per family.

Every module of this package that does not start with "_" is a family; it
defines ELEMENT_TYPES (a list of element type descriptions, see
_description.py) and MODELISATIONS, a dict {(phenomenon, modelisation): {cell
type: element type}} of the assignments it contributes.  The generator reads
the modules in the order of their names.
"""
