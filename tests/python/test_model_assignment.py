"""AFFE_MODELE through the stand-in on a mesh read by LIRE_MAILLAGE: every 3D
cell type gets its element type, the summary is logged, the model is saved
and found again; a command that fails leaves nothing of the model."""

import ast
import os
import shutil

from test_run import run_script

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ALL_CELLS = os.path.join(ROOT, "tests", "data", "mesh", "all_cells_3d.mail")

HELPERS = """
from code_vimbo.commands import LIRE_MAILLAGE, AFFE_MODELE

def objects():
    return set(vimbo.jeveux_getobjects("G")) | set(vimbo.jeveux_getobjects("V"))

def lig(model):
    return model.ljust(8) + ".MODELE".ljust(11)
"""

# Element type of each cell of the file, in cell order.
ELEMENTS = ["MECA_HEXA8", "MECA_HEXA20", "MECA_HEXA27", "MECA_PENTA6", "MECA_PENTA15", "MECA_PENTA18",
            "MECA_PYRAM5", "MECA_PYRAM13", "MECA_TETRA4", "MECA_TETRA10", "MECA_FACE4", "MECA_FACE8",
            "MECA_FACE9", "MECA_FACE3", "MECA_FACE6", "MECA_FACE7", "MECA_ARETE2", "MECA_ARETE3"]


def run(tmp_path, body):
    """Runs body after the helpers, with the mesh file on unit 20."""
    shutil.copy(ALL_CELLS, tmp_path / "fort.20")
    status, out = run_script(HELPERS + body, tmp_path)
    assert status == 0, out
    return out


def value(out, label):
    """The Python value printed after label on its line."""
    return ast.literal_eval(out.split(label, 1)[1].splitlines()[0].strip())


def test_every_cell_type_gets_its_element_and_the_model_is_kept(tmp_path):
    out = run(
        tmp_path,
        """
DEBUT()
mesh = LIRE_MAILLAGE(UNITE=20)
model = AFFE_MODELE(MAILLAGE=mesh, AFFE={"TOUT": "OUI", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D"})
print("MODEL=", repr((model.getName(), model.getType(), mesh.getName())))
print("LGRF=", [t.strip() for t in vimbo.getvectjev(lig(model.getName()) + ".LGRF")])
print("GROUPS=", len(vimbo.getcolljev(lig(model.getName()) + ".LIEL")))
print("LINES=", [(e[2], e[3]) for e in infos("MODELE1_21")])
print("SUMMARY=", infos("MODELE1_4")[0][3])
FIN()
""",
    )
    name, typ, mesh = value(out, "MODEL=")
    assert typ == "MODELE"
    assert value(out, "LGRF=") == [mesh, "", "", ""]
    assert value(out, "GROUPS=") == 18
    assert value(out, "SUMMARY=") == (18, 18, 18)
    lines = value(out, "LINES=")
    assert sorted(texts[3] for texts, _ in lines) == sorted(ELEMENTS)
    assert all(texts[:2] == ("3D", "_") and counts == (1,) for texts, counts in lines)

    # The model is found again by a continuation.
    out = run(tmp_path, "POURSUITE()\nprint('TYFE=', vimbo.getvectjev(lig(%r) + '.TYFE'))\nFIN()\n" % name)
    tyfe = value(out, "TYFE=")
    assert len(tyfe) == 18 and 0 not in tyfe


def test_failed_assignments_leave_no_object(tmp_path):
    out = run(
        tmp_path,
        """
DEBUT()
libvimbo.onFatalError("EXCEPTION")
mesh = LIRE_MAILLAGE(UNITE=20)
cases = [
    {"GROUP_MA": "NOWHERE", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D"},
    {"TOUT": "OUI", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D", "FORMULATION": "QUADRATIQUE"},
]
for affe in cases:
    before = objects()
    try:
        AFFE_MODELE(MAILLAGE=mesh, AFFE=affe)
    except libvimbo.VimboError as exc:
        print("RAISED=", repr((exc.args[0], exc.args[1][0])))
    print("LEFT=", sorted(n for n in objects() - before if not n.startswith("&&_NUM")))
model = AFFE_MODELE(MAILLAGE=mesh, AFFE={"GROUP_MA": ("VOLUMES", "EDGES"), "PHENOMENE": "MECANIQUE",
                                          "MODELISATION": "3D"})
print("TYFE=", vimbo.getvectjev(lig(model.getName()) + ".TYFE"))
FIN()
""",
    )
    raised = [ast.literal_eval(l.split("RAISED=", 1)[1].strip()) for l in out.splitlines() if "RAISED=" in l]
    assert raised == [("MODELISA7_77", "NOWHERE"), ("MODELE1_12", "QUADRATIQUE")], out
    assert [l for l in out.splitlines() if l.startswith("LEFT=")] == ["LEFT= []"] * 2, out
    tyfe = value(out, "TYFE=")
    assert [t != 0 for t in tyfe] == [True] * 10 + [False] * 6 + [True] * 2
