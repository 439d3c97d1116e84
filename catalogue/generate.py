"""Builds the element catalogue text from the catalogue source.

    python3 generate.py OUTPUT

reads the cell types, quantities, options, phenomena and every element family
of the package `elements`, numbers everything, codes the local modes and
writes the store objects of the catalogue in the fixed-column text format.
"""
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
if HERE not in sys.path:
    sys.path.insert(0, HERE)

import cells  # noqa: E402
import options as options_source  # noqa: E402
import phenomena  # noqa: E402
import quantities  # noqa: E402
from catalogue_text import Writer  # noqa: E402

CMP_PER_INT = 30
KIND_OF = {"VECT": 3, "MATR_SYM": 4, "MATR_NS": 5}
MODE_TYPE = {"ELEM": 1, "ELNO": 2, "ELGA": 3, "VECT": 4, "MATR": 5}


class CatalogueError(Exception):
    pass


def load_families():
    import elements
    families = []
    for info in sorted(pkgutil.iter_modules(elements.__path__), key=lambda m: m.name):
        if info.name.startswith("_"):
            continue
        families.append(importlib.import_module("elements." + info.name))
    return families


def coded(components, chosen, where):
    nec = (len(components) - 1) // CMP_PER_INT + 1
    dg = [0] * nec
    for c in chosen:
        if c not in components:
            raise CatalogueError("%s: component %s unknown" % (where, c))
        i = components.index(c) + 1
        dg[(i - 1) // CMP_PER_INT] |= 1 << (i - CMP_PER_INT * ((i - 1) // CMP_PER_INT))
    return dg


class Catalogue:
    def __init__(self):
        self.comments = []
        self.cell_names = [c[0] for c in cells.CELL_TYPES]
        self.cell_nno = {c[0]: c[1] for c in cells.CELL_TYPES}
        self.fpg_names = []
        self.fpg_counts = []
        for refe, _, fams in cells.REFERENCE_ELEMENTS:
            for fam, npg in fams:
                self.fpg_names.append(refe.ljust(8) + fam)
                self.fpg_counts.append(npg)
        self.fpg_number = {n: i + 1 for i, n in enumerate(self.fpg_names)}

        self.gd_names = [q[0] for q in quantities.QUANTITIES] + [d[0] for d in quantities.DERIVED]
        self.gd_number = {n: i + 1 for i, n in enumerate(self.gd_names)}
        self.gd_components = {q[0]: q[2] for q in quantities.QUANTITIES}
        self.gd_type = {q[0]: q[1] for q in quantities.QUANTITIES}
        for name, kind, base, _ in quantities.DERIVED:
            self.gd_type[name] = self.gd_type[base]
        self.families = load_families()
        self.element_types = [te for f in self.families for te in f.ELEMENT_TYPES]
        self.te_number = {te["name"]: i + 1 for i, te in enumerate(self.element_types)}
        if len(self.te_number) != len(self.element_types):
            raise CatalogueError("element type defined twice")
        self.opt_names = [o[0] for o in options_source.OPTIONS]
        self.opt_number = {n: i + 1 for i, n in enumerate(self.opt_names)}

    def comment(self, text):
        """Adds one comment line; returns (count, index of the first line)."""
        if text is None:
            return 0, 0
        self.comments.append(text[:80])
        return 1, len(self.comments)

    # ---- quantities
    def quantity_objects(self):
        descr, nomcmp, typegd = [], [], []
        for name, typ, cmps, com in quantities.QUANTITIES:
            n, i = self.comment(com)
            nec = (len(cmps) - 1) // CMP_PER_INT + 1
            descr.append([1, 0, nec, 0, 0, n, i])
            nomcmp.append((name, cmps))
            typegd.append(typ)
        for name, kind, base, com in quantities.DERIVED:
            n, i = self.comment(com)
            g = self.gd_number[base]
            descr.append([KIND_OF[kind], 0, 0, g, g if kind != "VECT" else 0, n, i])
            nomcmp.append((name, []))
            typegd.append(self.gd_type[base])
        return descr, nomcmp, typegd

    # ---- options
    def option_objects(self):
        descopt, optpara, localis = [], [], []
        self.opt_params = {}
        for name, ins, outs, com in options_source.OPTIONS:
            params = [p[0] for p in ins] + [p[0] for p in outs]
            if len(set(params)) != len(params):
                raise CatalogueError("option %s: parameter named twice" % name)
            gds = [self.gd_number[p[1]] for p in ins] + [self.gd_number[p[1]] for p in outs]
            member = [0, len(ins), len(outs), 0] + gds
            member += list(self.comment(com))
            for p in ins + outs:
                member += [0, 0]
            descopt.append(member)
            optpara.append(params + [p[2] for p in outs])
            localis.append([w for p in ins for w in p[2:5]])
            self.opt_params[name] = ({p[0]: p[1] for p in ins}, {p[0]: p[1] for p in outs})
        return descopt, optpara, localis

    # ---- element types and local modes
    def mode_objects(self):
        self.mode_names, modeloc = [], []
        self.mode_number = {}
        pending = []  # vector and matrix modes refer to other modes by number
        for te in self.element_types:
            nno = self.cell_nno[te["cell"]]
            for mname, d in te["modes"].items():
                key = te["name"].ljust(16) + mname
                self.mode_names.append(key)
                self.mode_number[(te["name"], mname)] = len(self.mode_names)
                modeloc.append(None)
                pending.append((te, mname, d, nno))
        sizes = {}
        for stage in (0, 1):
            for k, (te, mname, d, nno) in enumerate(pending):
                kind = d[0]
                if (kind in ("VECT", "MATR")) != (stage == 1):
                    continue
                where = "%s %s" % (te["name"], mname)
                gd = self.gd_number[d[1]]
                if kind in ("VECT", "MATR"):
                    rows = self.mode_number[(te["name"], d[2])]
                    n = sizes[rows]
                    if kind == "VECT":
                        member = [4, gd, n, rows]
                    else:
                        cols = self.mode_number[(te["name"], d[3])]
                        sym = dict((q[0], q[1]) for q in quantities.DERIVED)[d[1]] == "MATR_SYM"
                        member = [5, gd, n * (n + 1) // 2 if sym else n * n, rows, cols]
                else:
                    cmps = self.gd_components[d[1]]
                    if kind == "ELNO" and d[2] and isinstance(d[2][0], list):
                        if len(d[2]) != nno:
                            raise CatalogueError("%s: %d nodes" % (where, len(d[2])))
                        dgs = [coded(cmps, c, where) for c in d[2]]
                        total = sum(len(c) for c in d[2])
                        member = [2, gd, total, 10000 + nno] + [x for dg in dgs for x in dg]
                    else:
                        dg = coded(cmps, d[2], where)
                        npt = {"ELEM": 1, "ELNO": nno}.get(kind)
                        if kind == "ELGA":
                            refe, fam = te["families"][d[3]]
                            fnum = self.fpg_number[refe.ljust(8) + fam]
                            npt = self.fpg_counts[fnum - 1]
                        member = [MODE_TYPE[kind], gd, npt * len(d[2]), npt] + dg
                        if kind == "ELGA":
                            member.append(fnum)
                sizes[k + 1] = member[2]
                modeloc[k] = member
        return modeloc

    def pair_objects(self):
        optmod, optnom, optt2 = [], [], []
        for te in self.element_types:
            for opt, (numc, ins, outs) in te["options"].items():
                if opt not in self.opt_number:
                    raise CatalogueError("%s: option %s unknown" % (te["name"], opt))
                modes = [self.mode_number[(te["name"], m)] for _, m in ins + outs]
                optmod.append([numc, len(ins), len(outs)] + modes)
                optnom.append([p for p, _ in ins + outs])
                optt2 += [self.opt_number[opt], self.te_number[te["name"]]]
        return optmod, optnom, optt2

    def refelt_objects(self):
        nbelrefe, noelrefe, pnloc, noloc, lists, listes = [], [], [], [], [], []
        for te in self.element_types:
            refs = te["refelts"]
            nbelrefe += [len(refs), len(noelrefe) + 1 if refs else 0]
            noelrefe += refs
            for loc, (refe, fam) in te["families"].items():
                pnloc.append(te["name"].ljust(16) + refe.ljust(8) + loc)
                noloc.append(self.fpg_number.get(refe.ljust(8) + fam, 0))
            for lname, fams in te["lists"].items():
                if len(fams) > 10:
                    raise CatalogueError("%s: list %s too long" % (te["name"], lname))
                lists.append(te["name"].ljust(16) + lname)
                listes.append(list(fams) + [refs[0]])
        return nbelrefe, noelrefe, pnloc, noloc, lists, listes

    def phenomenon_objects(self):
        out = []
        assigned = {}
        for f in self.families:
            for key, table in f.MODELISATIONS.items():
                target = assigned.setdefault(key, {})
                for cell, te in table.items():
                    if cell in target:
                        raise CatalogueError("%s %s: cell %s assigned twice" % (key + (cell,)))
                    target[cell] = te
        for phen, modls in phenomena.PHENOMENA:
            members = []
            for modl, tdim, gdim in modls:
                table = assigned.get((phen, modl), {})
                members.append([self.te_number[table[c]] if c in table else 0
                                for c in self.cell_names] + [tdim, gdim])
            out.append((phen, [m[0] for m in modls], members))
        return out

    def write(self):
        w = Writer()
        w.names_repertory("&CATA.TM.NOMTM", "K8", self.cell_names)
        w.collection("&CATA.TM.NBNO", "I", [(c[0], [c[1]]) for c in cells.CELL_TYPES],
                     named=True, constant=1)
        w.collection("&CATA.TM.TMDIM", "I", [[c[2]] for c in cells.CELL_TYPES], constant=1)
        w.names_repertory("&CATA.TM.NOFPG", "K16", self.fpg_names)
        w.simple("&CATA.TM.TMFPG", "I", self.fpg_counts)

        descr, nomcmp, typegd = self.quantity_objects()
        w.names_repertory("&CATA.GD.NOMGD", "K8", self.gd_names)
        w.collection("&CATA.GD.NOMCMP", "K8", nomcmp, named=True)
        w.collection("&CATA.GD.DESCRIGD", "I", descr, contig=True, constant=7)
        w.simple("&CATA.GD.TYPEGD", "K8", typegd)

        descopt, optpara, localis = self.option_objects()
        w.names_repertory("&CATA.OP.NOMOPT", "K16", self.opt_names)
        w.collection("&CATA.OP.DESCOPT", "I", descopt)
        w.collection("&CATA.OP.OPTPARA", "K8", optpara)
        w.collection("&CATA.OP.LOCALIS", "K24", localis)

        w.names_repertory("&CATA.TE.NOMTE", "K16", [te["name"] for te in self.element_types])
        w.simple("&CATA.TE.TYPEMA", "K8", [te["cell"] for te in self.element_types])
        modeloc = self.mode_objects()
        w.names_repertory("&CATA.TE.NOMMOLOC", "K24", self.mode_names)
        w.collection("&CATA.TE.MODELOC", "I", modeloc, contig=True)
        optmod, optnom, optt2 = self.pair_objects()
        w.collection("&CATA.TE.OPTMOD", "I", optmod, contig=True)
        w.collection("&CATA.TE.OPTNOM", "K8", optnom, contig=True)
        w.simple("&CATA.TE.OPTT2", "I", optt2)
        w.collection("&CATA.TE.CTE_ATTR", "K16",
                     [[x for a in te["attrs"] for x in a] for te in self.element_types])
        nbelrefe, noelrefe, pnloc, noloc, lists, listes = self.refelt_objects()
        w.simple("&CATA.TE.NBELREFE", "I", nbelrefe)
        w.simple("&CATA.TE.NOELREFE", "K8", noelrefe)
        w.simple("&CATA.TE.PNLOCFPG", "K32", pnloc)
        w.simple("&CATA.TE.NOLOCFPG", "I", noloc)
        w.names_repertory("&CATA.TE.NOFPG_LISTE", "K24", lists)
        w.collection("&CATA.TE.FPG_LISTE", "K8", listes)

        phens = self.phenomenon_objects()
        w.names_repertory("&CATA.PHENOMENE", "K16", [p[0] for p in phens])
        for phen, modls, members in phens:
            w.collection("&CATA." + phen.ljust(16), "I", members)
            w.names_repertory("&CATA." + phen[:13].ljust(13) + ".MODL", "K16", modls)

        # Comment lines are gathered while the objects above are built.
        w.simple("&CATA.CL.COMLIBR", "K80", self.comments)
        if len(w.names) > 50:
            raise CatalogueError("more than 50 objects")
        return w.text()


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    text = Catalogue().write()
    out = argv[1]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
