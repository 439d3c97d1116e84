"""LIRE_MAILLAGE checks the mesh it read when VERI_MAIL asks for it: faults
come out as alarms with their keys, a repeated first node stops the command;
without VERI_MAIL or with VERIF="NON" nothing is checked."""

from test_run import run_script

SCRIPT = """
from code_vimbo.commands import LIRE_MAILLAGE

def checks(**kw):
    start = len(log.history)
    try:
        LIRE_MAILLAGE(**kw)
        end = "read"
    except libvimbo.VimboError as exc:
        end = "raised " + exc.args[0]
    found = [(e[0], e[1], tuple(t.strip() for t in e[2])) for e in log.history[start:]
             if e[1].startswith("MODELISA")]
    print(kw.get("UNITE"), end, found)

DEBUT()
libvimbo.onFatalError("EXCEPTION")
checks(UNITE=21, VERI_MAIL={"VERIF": "OUI"})
checks(UNITE=21, VERI_MAIL={"VERIF": "NON"})
checks(UNITE=21)
checks(UNITE=22, VERI_MAIL={"VERIF": "OUI"})
checks(UNITE=23, VERI_MAIL={"VERIF": "OUI", "APLAT": 0.01})
checks(UNITE=23, VERI_MAIL={"VERIF": "OUI", "APLAT": 0.001})
FIN()
"""


def test_mesh_checks_after_reading(tmp_path):
    # 21: node C in no cell; 22: a triangle repeating its first node;
    # 23: a triangle whose nodes A and B are 0.005 apart, longest side 1.
    (tmp_path / "fort.21").write_text("COOR_2D\nA 0 0\nB 1 0\nC 2 0\nFINSF\nSEG2\nS1 A B\nFINSF\nFIN\n")
    (tmp_path / "fort.22").write_text("COOR_2D\nA 0 0\nB 1 0\nFINSF\nTRIA3\nT1 A B A\nFINSF\nFIN\n")
    (tmp_path / "fort.23").write_text("COOR_2D\nA 0 0\nB 0.005 0\nC 0 1\nFINSF\nTRIA3\nT1 A B C\nFINSF\nFIN\n")
    status, out = run_script(SCRIPT, tmp_path)
    assert status == 0, out
    lines = [l for l in out.splitlines() if l[:3] in ("21 ", "22 ", "23 ")]
    assert lines[0] == (
        "21 read [('I', 'MODELISA8_9', ('',)), ('A', 'MODELISA8_11', ('3',)), ('A', 'MODELISA4_6', ('',))]"
    ), out
    assert lines[1] == "21 read []", out
    assert lines[2] == "21 read []", out
    assert lines[3].startswith("22 raised MODELISA4_10 [('I', 'MODELISA8_9', ('',)), ('A', 'MODELISA8_12', ('1', 'TRIA3'))"), out
    assert lines[4] == (
        "23 read [('I', 'MODELISA8_9', ('',)), ('A', 'MODELISA8_15', ('1', 'TRIA3')), ('A', 'MODELISA4_9', ('',))]"
    ), out
    assert lines[5] == "23 read [('I', 'MODELISA8_9', ('',))]", out
