"""How an element type is described.

An element type is a dict:
  name      element type name (at most 16 characters)
  cell      its cell type
  refelts   its reference elements, the main one first (may be empty)
  families  {local family: (reference element, Gauss family)}
  lists     {list name: [local families]} (the kernel asks for "MATER")
  attrs     [(attribute, value)]
  modes     {mode name: description}, a description being one of
              ("ELEM", quantity, [components])
              ("ELNO", quantity, [components])            every node alike
              ("ELNO", quantity, [[components], ...])     one list per node
              ("ELGA", quantity, [components], local family)
              ("VECT", quantity, row mode)
              ("MATR", quantity, row mode, column mode)
  options   {option: (routine number, [(input, mode)], [(output, mode)])}
"""


def element(name, cell, refelts=(), families=None, lists=None, attrs=(), modes=None,
            options=None):
    return {"name": name, "cell": cell, "refelts": list(refelts),
            "families": dict(families or {}), "lists": dict(lists or {}),
            "attrs": list(attrs), "modes": dict(modes or {}), "options": dict(options or {})}


# Component lists shared by the mechanical families.
XYZ = ["X", "Y", "Z"]
DXYZ = ["DX", "DY", "DZ"]
