"""A small catalogue of behaviour laws, questioned by the compiled core
through the options object's attribute ``catalc``.

A behaviour object is made by ``create`` from the law's name (and kit
members) and named by a 16-character identifier; every other method takes
that identifier back, as the core hands it: at full width with its trailing
blanks."""


class Law:
    """Description of one behaviour law of the catalogue."""

    def __init__(self, name, number, variables, algorithms, symbol, type_="MECANIQUE", external=(),
                 symmetry="Symmetric", strain="MECANIQUE", regularisation="VIDE", properties=None):
        self.name = name
        self.number = number
        self.variables = tuple(variables)
        self.algorithms = tuple(algorithms)
        self.symbol = symbol
        self.type = type_
        self.external = tuple(external)
        self.symmetry = symmetry
        self.strain = strain
        self.regularisation = regularisation
        self.properties = properties or {}


LAWS = {
    law.name: law
    for law in (
        Law("ELAS", 1, ("VIDE",), ("ANALYTIQUE",), "lc0001",
            properties={"DEFORMATION": ("PETIT", "PETIT_REAC", "GROT_GDEP"), "ALGO_INTE": ("ANALYTIQUE",)}),
        Law("VMIS_ISOT_LINE", 2, ("V1", "V2"), ("ANALYTIQUE", "NEWTON"), "lc0002",
            properties={"DEFORMATION": ("PETIT", "PETIT_REAC", "GDEF_LOG"), "ALGO_INTE": ("ANALYTIQUE",)}),
    )
}

# Kits: relation -> the four relations it is made of, by member position.
KITS = {"KIT_DDI": 4}


class Behaviour:
    """A behaviour object: a law and the kit members it was created with."""

    def __init__(self, law, members):
        self.law = law
        self.members = members


class BehaviourCatalogue:
    """The behaviour objects made by ``create``, questioned by identifier."""

    def __init__(self):
        self._objects = {}
        self._counter = 0

    def _get(self, ident):
        return self._objects[ident.strip()]

    def create(self, names):
        """A new behaviour object for the law names[0]; answers its identifier."""
        law = LAWS[names[0].strip()]
        self._counter += 1
        ident = "COMPOR_%06d" % self._counter
        self._objects[ident] = Behaviour(law, tuple(n for n in names[1:] if n))
        return ident

    def get_algo(self, ident):
        return self._get(ident).law.algorithms

    def get_symbol(self, ident):
        return (self._get(ident).law.symbol,)

    def get_symmetry(self, ident):
        return (self._get(ident).law.symmetry,)

    def get_deformldc(self, ident):
        return (self._get(ident).law.strain,)

    def get_reguvisc(self, ident):
        return (self._get(ident).law.regularisation,)

    def get_info(self, ident):
        """(law number, number of internal variables, number of external state variables)."""
        law = self._get(ident).law
        return (law.number, len(law.variables), len(law.external))

    def get_vari(self, ident):
        return self._get(ident).law.variables

    def get_variexte(self, ident):
        return self._get(ident).law.external

    def query(self, ident, prop, value):
        """1 when the law accepts the value for the property, else 0."""
        allowed = self._get(ident).law.properties.get(prop.strip(), ())
        return 1 if value.strip() in allowed else 0

    def get_type(self, ident):
        return self._get(ident).law.type

    def discard(self, ident=None):
        """Forgets one behaviour object, or all of them without identifier."""
        if ident is None:
            self._objects.clear()
        else:
            self._objects.pop(ident.strip(), None)

    def get_kit(self, names):
        """The four relations of a kit: names are the kit and its four members."""
        if len(names) != 5 or names[0] not in KITS:
            raise ValueError("a kit and its four members are expected: %r" % (names,))
        for member in names[1:]:
            if member and member not in LAWS:
                raise KeyError(member)
        return tuple(names[1:])
