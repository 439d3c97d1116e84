"""Command objects: the keywords of one command, read back by the kernel.

A command holds a dictionary of keywords. A simple keyword holds a value or a
list/tuple of values; a factor keyword holds its occurrences, a list of
dictionaries (a single dictionary is one occurrence). The kernel asks for
values with occurrences counted from 0 (-1 for a simple keyword) and a room:
the readers answer (n, values), with n = -N when the keyword holds N values,
more than the room.

Keyword types: "TX" text, "IS" integer, "R8" real, "C8" complex, "PY" any
Python object, or a concept type name (such as "MAILLAGE") for data
structures given by name. A command of the catalogue checks its keywords
against their declared types; any other command takes the type of each value.
"""

import numbers

SIMPLE_TYPES = ("TX", "IS", "R8", "C8", "PY")


class SyntaxCheckError(ValueError):
    """A keyword that the command does not accept."""


class SimpleKeyword:
    """Declaration of a simple keyword: its type, default value and the most
    values it takes (None: no limit)."""

    def __init__(self, typ, default=None, max=1):
        self.typ = typ
        self.default = default
        self.max = max


class FactorKeyword:
    """Declaration of a factor keyword: its simple keywords and the most
    occurrences it takes (None: no limit). With always, a command that is not
    given the keyword holds one occurrence of the defaults."""

    def __init__(self, keywords, max=1, always=False):
        self.keywords = keywords
        self.max = max
        self.always = always


class CommandDef:
    """Declaration of a command: its operator number and its keywords."""

    def __init__(self, name, oper, keywords, result_type=None):
        self.name = name
        self.oper = oper
        self.keywords = keywords
        self.result_type = result_type


def _is_complex_tuple(value):
    """("RI", real, imaginary) or ("MP", modulus, phase in degrees)."""
    return (
        isinstance(value, tuple)
        and len(value) == 3
        and value[0] in ("RI", "MP")
        and all(isinstance(x, numbers.Real) and not isinstance(x, bool) for x in value[1:])
    )


def _as_values(value):
    """The values of a simple keyword as a tuple."""
    if value is None:
        return ()
    if isinstance(value, (list, tuple)) and not _is_complex_tuple(value):
        return tuple(value)
    return (value,)


def _concept_name(value):
    if isinstance(value, str):
        return value
    getname = getattr(value, "getName", None)
    if callable(getname):
        return getname()
    return None


def _type_of(value):
    """Keyword type that a value stands for, for commands outside the catalogue."""
    if isinstance(value, bool):
        return "PY"
    if isinstance(value, str):
        return "TX"
    if isinstance(value, numbers.Integral):
        return "IS"
    if isinstance(value, numbers.Real):
        return "R8"
    if isinstance(value, numbers.Complex) or _is_complex_tuple(value):
        return "C8"
    gettype = getattr(value, "getType", None)
    if callable(gettype):
        return gettype()
    return "PY"


def _check_value(typ, value):
    """Whether one value suits a keyword type."""
    if typ == "PY":
        return True
    if isinstance(value, bool):
        return False
    if typ == "TX":
        return isinstance(value, str)
    if typ == "IS":
        return isinstance(value, numbers.Integral)
    if typ == "R8":
        return isinstance(value, numbers.Real)
    if typ == "C8":
        return _is_complex_tuple(value) or isinstance(value, numbers.Complex)
    return _concept_name(value) is not None


class Command:
    """A command object: its name, keywords, operator number and result."""

    def __init__(self, name, definition=None, oper=None):
        self._name = name
        self._def = definition
        self._oper = definition.oper if definition is not None else oper
        self._keywords = {}
        self._result_name = ""
        self._result_type = definition.result_type or "" if definition else ""
        self.result_value = None
        self.freed = False

    # --- building -------------------------------------------------------
    def define(self, keywords, check_syntax=False):
        """Sets the keywords (a dict). With check_syntax, a command of the
        catalogue rejects unknown keywords and values of the wrong type.
        Declared defaults are filled in."""
        if not isinstance(keywords, dict):
            raise TypeError("command %s: keywords must be given as a dict, not %s" % (self._name, type(keywords).__name__))
        values = {}
        for key, value in keywords.items():
            if isinstance(value, dict):
                value = [value]
            elif isinstance(value, (list, tuple)) and value and all(isinstance(v, dict) for v in value):
                value = [dict(v) for v in value]
            values[key] = value
        if self._def is not None:
            if check_syntax:
                self._check(values)
            self._fill_defaults(values)
        self._keywords = values

    def _check(self, values):
        decl = self._def.keywords
        for key, value in values.items():
            if key not in decl:
                raise SyntaxCheckError("command %s: unknown keyword %s" % (self._name, key))
            kdecl = decl[key]
            if isinstance(kdecl, FactorKeyword):
                if not isinstance(value, list) or not all(isinstance(v, dict) for v in value):
                    raise TypeError("command %s: factor keyword %s needs a dict or a list of dicts" % (self._name, key))
                if kdecl.max is not None and len(value) > kdecl.max:
                    raise SyntaxCheckError("command %s: at most %d occurrences of %s" % (self._name, kdecl.max, key))
                for occ in value:
                    for skey, svalue in occ.items():
                        if skey not in kdecl.keywords:
                            raise SyntaxCheckError("command %s: unknown keyword %s/%s" % (self._name, key, skey))
                        self._check_simple("%s/%s" % (key, skey), kdecl.keywords[skey], svalue)
            else:
                self._check_simple(key, kdecl, value)

    def _check_simple(self, where, decl, value):
        if not isinstance(decl, SimpleKeyword):
            raise SyntaxCheckError("command %s: %s is a factor keyword" % (self._name, where))
        vals = _as_values(value)
        if decl.max is not None and len(vals) > decl.max:
            raise SyntaxCheckError("command %s: keyword %s takes at most %d values, got %d" % (self._name, where, decl.max, len(vals)))
        for v in vals:
            if not _check_value(decl.typ, v):
                raise TypeError("command %s: keyword %s expects %s, got %r" % (self._name, where, _type_label(decl.typ), v))

    def _fill_defaults(self, values):
        for key, kdecl in self._def.keywords.items():
            if isinstance(kdecl, FactorKeyword):
                if kdecl.always and not values.get(key):
                    values[key] = [{}]
                for occ in values.get(key, ()):
                    for skey, sdecl in kdecl.keywords.items():
                        if sdecl.default is not None and skey not in occ:
                            occ[skey] = sdecl.default
            elif kdecl.default is not None and key not in values:
                values[key] = kdecl.default

    def setResult(self, name, typ):
        self._result_name = name
        self._result_type = typ

    def free(self):
        self._keywords = {}
        self.freed = True

    # --- what the kernel asks ---------------------------------------------
    def getName(self):
        return self._name

    def getoper(self):
        if self._oper is None:
            raise ValueError("command %s has no operator number" % self._name)
        return self._oper

    def getres(self):
        return (self._result_name, self._result_type, self._name)

    def setres(self, value):
        self.result_value = value

    def getmat(self):
        """The material names that the command is given (keyword MATER)."""
        names = []
        for key, value in self._walk():
            if key == "MATER":
                names.extend(_concept_name(v) or "" for v in _as_values(value))
        return (names,)

    def getfac(self, fact):
        value = self._keywords.get(fact)
        if value is None:
            return 0
        if isinstance(value, list) and all(isinstance(v, dict) for v in value):
            return len(value)
        raise TypeError("command %s: %s is not a factor keyword" % (self._name, fact))

    def getexm(self, fact, kw):
        if self._def is not None:
            decl = self._def.keywords
            if not fact:
                return int(kw in decl)
            fdecl = decl.get(fact)
            return int(isinstance(fdecl, FactorKeyword) and (not kw or kw in fdecl.keywords))
        if not fact:
            return int(kw in self._keywords)
        return int(any(kw in occ for occ in self._occurrences(fact)))

    def getvtx(self, fact, kw, iocc, room):
        return self._read(fact, kw, iocc, room, "TX", lambda v: v)

    def getvid(self, fact, kw, iocc, room):
        return self._read(fact, kw, iocc, room, "CO", _concept_name)

    def getvis(self, fact, kw, iocc, room):
        return self._read(fact, kw, iocc, room, "IS", lambda v: v)

    def getvr8(self, fact, kw, iocc, room):
        return self._read(fact, kw, iocc, room, "R8", float)

    def getvc8(self, fact, kw, iocc, room):
        return self._read(fact, kw, iocc, room, "C8", lambda v: v)

    def getltx(self, fact, kw, iocc, room, maxlen):
        n, values = self._read(fact, kw, iocc, room, "TX", lambda v: v)
        return n, tuple(min(len(v.encode()), maxlen) for v in values)

    def getvpy(self, fact, kw, iocc):
        value = self._value(fact, kw, iocc)
        return (0 if value is None else 1), value

    def getmjm(self, fact, iocc, room):
        """Keywords given in an occurrence (or the simple keywords of the
        command for a blank factor keyword) and their types."""
        if fact:
            occs = self._occurrences(fact)
            occ = occs[iocc] if 0 <= iocc < len(occs) else {}
            decl = self._def.keywords.get(fact).keywords if self._def and fact in self._def.keywords else {}
        else:
            occ = {k: v for k, v in self._keywords.items() if not _is_factor(v)}
            decl = self._def.keywords if self._def else {}
        names, types = [], []
        for key, value in occ.items():
            vals = _as_values(value)
            if not vals:
                continue
            sdecl = decl.get(key)
            names.append(key)
            types.append(sdecl.typ if isinstance(sdecl, SimpleKeyword) else _type_of(vals[0]))
        return names, types

    # --- helpers -----------------------------------------------------------
    def _occurrences(self, fact):
        value = self._keywords.get(fact)
        if value is None or value == []:
            return []
        if not _is_factor(value):
            raise TypeError("command %s: %s is not a factor keyword" % (self._name, fact))
        return value

    def _value(self, fact, kw, iocc):
        if not fact:
            value = self._keywords.get(kw)
            if _is_factor(value):
                raise TypeError("command %s: %s is a factor keyword, not a simple one" % (self._name, kw))
            return value
        occs = self._occurrences(fact)
        if not 0 <= iocc < len(occs):
            return None
        return occs[iocc].get(kw)

    def _declared_type(self, fact, kw):
        if self._def is None:
            return None
        decl = self._def.keywords
        if fact:
            fdecl = decl.get(fact)
            decl = fdecl.keywords if isinstance(fdecl, FactorKeyword) else {}
        sdecl = decl.get(kw)
        return sdecl.typ if isinstance(sdecl, SimpleKeyword) else None

    def _read(self, fact, kw, iocc, room, typ, convert):
        values = _as_values(self._value(fact, kw, iocc))
        where = "%s/%s" % (fact, kw) if fact else kw
        declared = self._declared_type(fact, kw)
        if declared is not None and declared != "PY":
            wanted = declared if declared in SIMPLE_TYPES else "CO"
            ok = wanted == typ or (typ == "R8" and wanted == "IS") or (typ == "C8" and wanted in ("IS", "R8"))
            if not ok:
                raise TypeError("command %s: keyword %s is declared %s, it cannot be read as %s" % (self._name, where, _type_label(declared), _type_label(typ)))
        for v in values:
            if not _check_value(typ, v):
                raise TypeError("command %s: keyword %s holds %r, %s was expected" % (self._name, where, v, _type_label(typ)))
        values = tuple(convert(v) for v in values)
        return (-len(values) if len(values) > room else len(values)), values

    def _walk(self):
        for key, value in self._keywords.items():
            if _is_factor(value):
                for occ in value:
                    yield from occ.items()
            else:
                yield key, value

    def __repr__(self):
        parts = []
        for key, value in self._keywords.items():
            parts.append("%s=%r" % (key, value))
        return "%s(%s)" % (self._name, ", ".join(parts))


def _is_factor(value):
    return isinstance(value, list) and bool(value) and all(isinstance(v, dict) for v in value)


def _type_label(typ):
    return {
        "TX": "a text",
        "IS": "an integer",
        "R8": "a real",
        "C8": "a complex",
        "CO": "a concept name",
        "PY": "a Python object",
    }.get(typ, "a concept of type %s" % typ)


def syntax(name):
    """A new command object for the command name (declared in the catalogue
    or not)."""
    from .catalogue import CATALOGUE

    return Command(name, CATALOGUE.get(name))
