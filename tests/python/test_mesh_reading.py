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
    nodes = "COOR_2D\nA 0 0\nB 1 0\nFINSF\n"
    faulty = [
        # stopped in the first pass, the second pass, the conversion of names
        nodes + "SEG2\nS1 A B\nFINSF\nA 1 1\nFIN\n",
        nodes + "COOR_2D\nB 2 2\nFINSF\nSEG2\nS1 A B\nFIN\n",
        nodes + "SEG2\nS1 A C\nFIN\n",
    ]
    for unit, text in enumerate(faulty, start=21):
        (tmp_path / ("fort.%d" % unit)).write_text(text)
    (tmp_path / "fort.30").write_text(nodes + "SEG2\nS1 A B\nFIN\n")
    status, out = run_script(
        SHOW
        + """
DEBUT()
libvimbo.onFatalError("EXCEPTION")
for unit in (21, 22, 23):
    before = set(vimbo.jeveux_getobjects("G")) | set(vimbo.jeveux_getobjects("V"))
    try:
        LIRE_MAILLAGE(UNITE=unit)
    except libvimbo.VimboError as exc:
        print("raised", exc.args[0], exc.args[1])
    left = sorted((set(vimbo.jeveux_getobjects("G")) | set(vimbo.jeveux_getobjects("V"))) - before)
    print("left", [n for n in left if not n.startswith("&&_NUM")])
mesh = LIRE_MAILLAGE(UNITE=30, VERI_MAIL={"VERIF": "NON"})
show(mesh.getName())
FIN()
""",
        tmp_path,
    )
    assert status == 0, out
    assert "raised MODELISA_1 " in out, out
    assert "raised MODELISA7_10 ('B',)" in out, out
    assert "raised MODELISA5_4 ('C', 'S1')" in out, out
    assert out.count("left []") == 3, out
    # A plane mesh: dimension 2 in .DIME.
    assert "dime [2, 0, 1, 0, 0, 2]" in out, out


def test_the_mesh_check_runs_only_when_asked(tmp_path):
    shutil.copy(ALL_CELLS, tmp_path / "fort.20")
    status, out = run_script(
        SHOW
        + """
DEBUT()
for label, veri in (("absent", None), ("NON", {"VERIF": "NON"}), ("OUI", {"VERIF": "OUI"}), ("empty", {})):
    log.clear()
    kw = {"UNITE": 20} if veri is None else {"UNITE": 20, "VERI_MAIL": veri}
    mesh = LIRE_MAILLAGE(**kw)
    tables = vimbo.jeveux_exists(mesh.getName().ljust(19) + ".LTNT")
    print("veri", label, [e[1] for e in log.history if e[1] == "MODELISA8_9"], "tables", tables)
FIN()
""",
        tmp_path,
    )
    assert status == 0, out
    assert "veri absent [] tables True" in out, out
    assert "veri NON [] tables True" in out
    assert "veri OUI ['MODELISA8_9'] tables True" in out
    # VERIF takes "OUI" when the factor keyword is given without it.
    assert "veri empty ['MODELISA8_9'] tables True" in out
