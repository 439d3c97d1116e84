"""Writer of the catalogue text: a dump of store objects in fixed columns.

Every record is one line.  Integer fields take 12 columns (right-aligned),
real fields 12 columns in exponent notation, text fields exactly their
width.  An object is a header record "|TYPE_JEVEUX=" + genre ("SIMPLE",
"PT_NOM" or "COLLEC"), a description record, then its values one per record
(members of a collection each preceded by a member record).
"""

WIDTHS = {"K8": 8, "K16": 16, "K24": 24, "K32": 32, "K80": 80}


def _int(v):
    s = "%12d" % v
    assert len(s) == 12, v
    return s


def _real(v):
    s = "%12.5E" % v
    assert len(s) == 12, v
    return s


def _text(v, width):
    assert len(v) <= width, (v, width)
    return v.ljust(width)


def _name(v):
    return _text(v, 24)


def value_record(typ, v):
    if typ == "I":
        return _int(v)
    if typ == "R":
        return _real(v)
    return _text(v, WIDTHS[typ])


class Writer:
    def __init__(self):
        self.lines = []
        self.names = []

    def _values(self, typ, values):
        self.lines.extend(value_record(typ, v) for v in values)

    def simple(self, name, typ, values):
        self.names.append(name)
        self.lines.append("|TYPE_JEVEUX=SIMPLE")
        self.lines.append("|NOM=" + _name(name) + "|TYPE=" + typ.ljust(3) + "|LONMAX=" +
                          _int(len(values)))
        self._values(typ, values)

    def names_repertory(self, name, typ, values):
        assert typ in ("K8", "K16", "K24", "K32")
        assert len(set(values)) == len(values), name
        self.names.append(name)
        self.lines.append("|TYPE_JEVEUX=PT_NOM")
        self.lines.append("|NOM=" + _name(name) + "|TYPE=" + typ.ljust(3) + "|NOMMAX=" +
                          _int(len(values)))
        self._values(typ, values)

    def collection(self, name, typ, members, named=False, contig=False, constant=None):
        """members: list of value lists, or of (member name, values) when named."""
        self.names.append(name)
        values = [m[1] for m in members] if named else members
        if constant is not None:
            assert all(len(v) == constant for v in values), name
        total = sum(len(v) for v in values)
        rec = ("|NOM=" + _name(name) + "|TYPE=" + typ.ljust(3) + "|NMAXOC=" +
               _int(len(members)) + "|NUTIOC=" + _int(len(members)) +
               "|ACCES=" + ("NO" if named else "NU") +
               "|STOCKAGE=" + ("CONTIG  " if contig else "DISPERSE") +
               "|MODELONG=" + ("CONSTANT" if constant is not None else "VARIABLE") +
               "|LONMAX=" + _int(constant or 0) +
               "|LONT=" + _int(total if contig else 0))
        assert len(rec) == 161, len(rec)
        self.lines.append("|TYPE_JEVEUX=COLLEC")
        self.lines.append(rec)
        for i, v in enumerate(values):
            if named:
                self.lines.append("|NOM=" + _text(members[i][0], 8) + "|LONMAX=" + _int(len(v)))
            else:
                self.lines.append("|LONMAX=" + _int(len(v)))
            self._values(typ, v)

    def text(self):
        return "\n".join(self.lines) + "\n"
