"""LIRE_MAILLAGE completes the mesh it reads: the table of geometric
characteristics in the mesh's list of tables, and the summary printed at the
command's information level."""

from test_run import run_script

TRIANGLE = """COOR_3D
A 0 0 2
B 3 0 2
C 0 4 2
FINSF
TRIA3
T1 A B C
FINSF
SEG2
S1 A B
S2 B C
FINSF
GROUP_MA
SIDES S1 S2
FINSF
FIN
"""

SCRIPT = """
from code_vimbo.commands import LIRE_MAILLAGE

DEBUT()
mesh = LIRE_MAILLAGE(UNITE=20, INFO=%d)
m = mesh.getName().ljust(19)
table = vimbo.getvectjev(m + ".LTNS")[0].strip().ljust(19)
items = vimbo.getvectjev(table + ".TBLP")
for k in range(0, len(items), 4):
    print("column", items[k].strip(), vimbo.getvectjev(items[k + 2])[0])
FIN()
"""


def figures(out, label):
    """The figure of the summary line that begins with the label."""
    for line in out.splitlines():
        if line.startswith(label) and len(line) == 44 and not line[len(label):32].strip():
            return int(line[32:])
    return None


def test_table_and_summary_of_a_read_mesh(tmp_path):
    (tmp_path / "fort.20").write_text(TRIANGLE)
    status, out = run_script(SCRIPT % 1, tmp_path)
    assert status == 0, out
    columns = {}
    for line in out.splitlines():
        if line.startswith("column "):
            _, name, value = line.split()
            columns[name] = float(value)
    assert columns == {"X_MIN": 0.0, "X_MAX": 3.0, "Y_MIN": 0.0, "Y_MAX": 4.0, "Z_MIN": 2.0, "Z_MAX": 2.0,
                       "AR_MIN": 3.0, "AR_MAX": 5.0}, out
    assert figures(out, "NOMBRE DE NOEUDS") == 3, out
    assert figures(out, "NOMBRE DE MAILLES") == 3, out
    assert figures(out, "NOMBRE DE GROUPES DE MAILLES") == 1, out
    assert "LISTE DES NOEUDS" not in out

    status, out = run_script(SCRIPT % 2, tmp_path)
    assert status == 0, out
    assert "LISTE DES NOEUDS" in out and "LISTE DES GROUPES DE MAILLES" in out, out
