"""The generated element catalogue text: fixed columns and first content."""
import os
import subprocess
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATA = os.path.join(ROOT, "catalogue")


def parse(text):
    """Reads the objects back: {name: (genre, type, values or members)}."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    objs, i = {}, 0
    width = {"I": 12, "R": 12, "K8": 8, "K16": 16, "K24": 24, "K32": 32, "K80": 80}

    def values(typ, n):
        nonlocal i
        out = []
        for _ in range(n):
            rec = lines[i]
            i += 1
            assert len(rec) == width[typ], (typ, rec)
            out.append(int(rec) if typ == "I" else rec.rstrip())
        return out

    while i < len(lines):
        head = lines[i]
        assert head[:13] == "|TYPE_JEVEUX=" and len(head) == 19
        genre = head[13:19]
        d = lines[i + 1]
        i += 2
        name, typ = d[5:29].rstrip(), d[35:38].strip()
        assert d[:5] == "|NOM=" and d[29:35] == "|TYPE="
        if genre in ("SIMPLE", "PT_NOM"):
            assert len(d) == 58
            assert d[38:46] == ("|LONMAX=" if genre == "SIMPLE" else "|NOMMAX=")
            objs[name] = (genre, typ, values(typ, int(d[46:58])))
        else:
            assert genre == "COLLEC" and len(d) == 161 and d[38:46] == "|NMAXOC="
            m, named = int(d[66:78]), d[85:87] == "NO"
            members = []
            for _ in range(m):
                rec = lines[i]
                i += 1
                if named:
                    assert rec[:5] == "|NOM=" and rec[13:21] == "|LONMAX=" and len(rec) == 33
                    members.append((rec[5:13].rstrip(), values(typ, int(rec[21:33]))))
                else:
                    assert rec[:8] == "|LONMAX=" and len(rec) == 20
                    members.append(values(typ, int(rec[8:20])))
            objs[name] = (genre, typ, members)
    return objs


@pytest.fixture(scope="module")
def cata(tmp_path_factory):
    out = tmp_path_factory.mktemp("cata") / "catalogue.txt"
    subprocess.run([sys.executable, "-B", os.path.join(CATA, "generate.py"), str(out)], check=True)
    return parse(out.read_text())


def test_objects_and_cell_types(cata):
    assert len(cata) <= 50
    nomtm = cata["&CATA.TM.NOMTM"][2]
    assert len(nomtm) == 81
    for name, num in [("POI1", 1), ("SEG3", 4), ("HEXA8", 25), ("HEXA27", 27),
                      ("TETRA15", 28), ("HEXA9", 70), ("PENTA7", 71), ("QU9SE3", 81)]:
        assert nomtm.index(name) + 1 == num
    nbno = dict(cata["&CATA.TM.NBNO"][2])
    assert nbno["HEXA27"] == [27] and nbno["TR3QU4"] == [7] and nbno["SEG22"] == [4]
    tmdim = cata["&CATA.TM.TMDIM"][2]
    assert tmdim[nomtm.index("PYRAM5")] == [3] and tmdim[nomtm.index("POI1")] == [0]
    nofpg, tmfpg = cata["&CATA.TM.NOFPG"][2], cata["&CATA.TM.TMFPG"][2]
    assert tmfpg[nofpg.index("HE8     FPG8NOS")] == 16
    assert tmfpg[nofpg.index("TR3     FPG42")] == 42
    assert sum(1 for n in nofpg if n.startswith("TR3 ")) == 19


def test_quantities(cata):
    nomgd = cata["&CATA.GD.NOMGD"][2]
    cmps = dict(cata["&CATA.GD.NOMCMP"][2])
    assert cmps["DEPL_R"] == cmps["DEPL_C"] == cmps["DEPL_F"]
    assert "LAGR" in cmps["DEPL_R"]
    assert cmps["GEOM_R"] == ["X", "Y", "Z"]
    descr = cata["&CATA.GD.DESCRIGD"][2]
    assert descr[nomgd.index("GEOM_R")][:3] == [1, 0, 1]
    mdep = descr[nomgd.index("MDEP_R")]
    assert mdep[0] == 4 and mdep[3] == mdep[4] == nomgd.index("DEPL_R") + 1
    assert descr[nomgd.index("ADRSJEVE")][5] == 0
    typegd = cata["&CATA.GD.TYPEGD"][2]
    assert typegd[nomgd.index("DEPL_C")] == "C" and typegd[nomgd.index("MDEP_R")] == "R"


def test_modes_and_pairs(cata):
    nomte = cata["&CATA.TE.NOMTE"][2]
    nomgd = cata["&CATA.GD.NOMGD"][2]
    moloc = cata["&CATA.TE.NOMMOLOC"][2]
    modeloc = cata["&CATA.TE.MODELOC"][2]

    def mode(te, m):
        return modeloc[moloc.index(te.ljust(16) + m)]

    # X, Y, Z are bits 1, 2, 3: 2 + 4 + 8.
    assert mode("MECA_HEXA8", "GEOM") == [2, nomgd.index("GEOM_R") + 1, 24, 8, 14]
    matr = mode("MECA_HEXA8", "MATR")
    assert matr[:3] == [5, nomgd.index("MDEP_R") + 1, 300]
    dual = mode("D_DEPL_R_DZ", "DDL")
    lagr = 1 << 7
    assert dual == [2, nomgd.index("DEPL_R") + 1, 3, 10003, 1 << 3, lagr, lagr]
    optt2 = cata["&CATA.TE.OPTT2"][2]
    optmod = cata["&CATA.TE.OPTMOD"][2]
    nomopt = cata["&CATA.OP.NOMOPT"][2]
    pairs = {(optt2[2 * k], optt2[2 * k + 1]): optmod[k] for k in range(len(optmod))}
    rigi = nomopt.index("RIGI_MECA") + 1
    for te in ["MECA_HEXA8", "MECA_TETRA4", "MECA_PENTA6", "MECA_PYRAM5", "MECA_HEXA20"]:
        assert pairs[(rigi, nomte.index(te) + 1)][:3] == [11, 3, 1]
    pres = nomopt.index("CHAR_MECA_PRES_R") + 1
    assert pairs[(pres, nomte.index("MECA_FACE4") + 1)][0] == 18
    assert pairs[(nomopt.index("MECA_DDLM_R") + 1, nomte.index("D_DEPL_RSDX") + 1)][0] == 330


def test_generator_refuses_faults(tmp_path):
    """An element family that names an unknown component stops the generator."""
    code = (
        "import sys, importlib\n"
        "sys.path.insert(0, %r)\n"
        "import generate, elements.meca_3d as m\n"
        "m.ELEMENT_TYPES[0]['modes']['GEOM'] = ('ELNO', 'GEOM_R', ['X', 'W'])\n"
        "try:\n"
        "    generate.Catalogue().write()\n"
        "except generate.CatalogueError as e:\n"
        "    print('refused', e)\n" % CATA)
    res = subprocess.run([sys.executable, "-B", "-c", code], capture_output=True, text=True)
    assert "refused" in res.stdout and "W" in res.stdout
