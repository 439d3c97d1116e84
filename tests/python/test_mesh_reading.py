"""LIRE_MAILLAGE through the stand-in: a native-format mesh read by operator 1
into the objects of a mesh, kept by FIN and found again by POURSUITE; a faulty
file stops the command with its message key and leaves nothing of the mesh."""

import os
import shutil

from test_run import run_script

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ALL_CELLS = os.path.join(ROOT, "tests", "data", "mesh", "all_cells_3d.mail")

SHOW = """
from code_vimbo.commands import LIRE_MAILLAGE

def show(name):
    m = name.ljust(8)
    print("dime", list(vimbo.getvectjev(m + ".DIME")))
    print("cells", len(vimbo.getvectjev(m + ".TYPMAIL")), len(vimbo.getvectjev(m + ".COORDO    .VALE")))
    print("groups", sorted(k.strip() for k in vimbo.getcolljev(m + ".GROUPEMA")))
"""


def test_mesh_read_saved_and_continued(tmp_path):
    shutil.copy(ALL_CELLS, tmp_path / "fort.20")
    status, out = run_script(
        SHOW
        + """
DEBUT()
mesh = LIRE_MAILLAGE(UNITE=20, FORMAT="VIMBO")
print("name", mesh.getName(), mesh.getType())
show(mesh.getName())
FIN()
""",
        tmp_path,
    )
    assert status == 0, out
    assert "dime [127, 0, 18, 0, 0, 3]" in out, out
    assert "cells 18 381" in out
    assert "groups ['EDGES', 'FACES', 'VOLUMES']" in out
    name = out.split("name ", 1)[1].split()[0]

    status, out = run_script(SHOW + "POURSUITE()\nshow(%r)\nFIN()\n" % name, tmp_path)
    assert status == 0, out
    assert "dime [127, 0, 18, 0, 0, 3]" in out, out
    assert "groups ['EDGES', 'FACES', 'VOLUMES']" in out


def test_faulty_file_leaves_no_mesh_and_the_next_reading_works(tmp_path):
    (tmp_path / "fort.21").write_text("COOR_2D\nA 0 0\nB 1 0\nFINSF\nSEG2\nS1 A C\nFIN\n")
    (tmp_path / "fort.22").write_text("COOR_2D\nA 0 0\nB 1 0\nFINSF\nSEG2\nS1 A B\nFIN\n")
    status, out = run_script(
        SHOW
        + """
DEBUT()
libvimbo.onFatalError("EXCEPTION")
before = set(vimbo.jeveux_getobjects("G")) | set(vimbo.jeveux_getobjects("V"))
try:
    LIRE_MAILLAGE(UNITE=21)
except libvimbo.VimboError as exc:
    print("raised", exc.args[0], exc.args[1])
left = sorted((set(vimbo.jeveux_getobjects("G")) | set(vimbo.jeveux_getobjects("V"))) - before)
print("left", [n for n in left if not n.startswith("&&_NUM")])
mesh = LIRE_MAILLAGE(UNITE=22, VERI_MAIL={"VERIF": "NON"})
show(mesh.getName())
FIN()
""",
        tmp_path,
    )
    assert status == 0, out
    assert "raised MODELISA5_4 ('C', 'S1')" in out, out
    assert "left []" in out, out
    # A plane mesh: dimension 2 in .DIME.
    assert "dime [2, 0, 1, 0, 0, 2]" in out, out
