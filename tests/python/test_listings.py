"""Listings asked by a run: the machine constants of the first command
(DEBUG/ENVIMA), the usage of the global base at the end (bit 16 of the end
of run), the file size of a base (BASE/TAILLE) and the dump of a data
structure (DataStructure.debugPrint)."""

import pytest

from test_run import run_script


def test_envima_test_prints_the_machine_constants(tmp_path):
    status, out = run_script(
        """
        DEBUT(DEBUG={"ENVIMA": "TEST"})
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "---- ENVIMA VERSION 97 MULTI MACHINES    --------" in out
    assert " FORMAT D'IMPRESSION DES FLOTTANTS (1X,A,1PD24.15,2X,Z16)" in out
    assert "NaN  7FF8000000000000" in out
    assert "---- FIN TEST ENVIMA MULTI MACHINES -------------" in out
    # Printed by the first command, before the end of the run.
    assert out.index("FIN TEST ENVIMA") < out.index("<SUPERVIS2_99>")


@pytest.mark.parametrize("debug", ["{}", '{"ENVIMA": "NON"}', '{"JXVERI": "OUI"}'])
def test_machine_constants_only_on_request(tmp_path, debug):
    status, out = run_script("DEBUT(DEBUG=%s)\nFIN()\n" % debug, tmp_path)
    assert status == 0, out
    assert "ENVIMA" not in out


@pytest.mark.parametrize("bits, listed", [(1, False), (1 | 16, True)])
def test_usage_of_the_global_base_at_the_end(tmp_path, bits, listed):
    status, out = run_script(
        """
        DEBUT()
        print("before end")
        libvimbo.jeveux_finalize(%d)
        """
        % bits,
        tmp_path,
    )
    assert status == 0, out
    assert ("Concepts de la base: G" in out) == listed
    if listed:
        tail = out[out.index("before end"):]
        lines = tail.splitlines()
        total = [l for l in lines if l.startswith("    TOTAL   ")]
        assert len(total) == 1, tail
        # The element catalogue copied into the global base is one concept.
        cata = [l for l in lines if l.startswith("    &CATA   ")]
        assert len(cata) == 1, tail
        assert int(cata[0][49:61]) > 10 and int(total[0][49:61]) >= int(cata[0][49:61])
        assert " (*) sous-objets non accessible directement" in tail
        assert tail.index("Concepts de la base") < tail.index("<SUPERVIS2_99>")


def glob_files(path):
    return sorted(p.name for p in path.glob("glob.*"))


def test_taille_sets_the_file_size_of_the_global_base(tmp_path):
    small, default = tmp_path / "small", tmp_path / "default"
    small.mkdir()
    default.mkdir()
    # 4.8 megabytes of values in the global base: six records of 800
    # kilobytes at least; TAILLE (kilobytes) allows three records per file.
    script = """
        DEBUT(%s)
        values = libvimbo.ListOfFloats()
        values.setVectorValues([float(i) for i in range(600000)])
        print("name", values.getName())
        FIN()
        """
    status, out = run_script(script % 'BASE={"FICHIER": "GLOBALE", "TAILLE": 2400}', small)
    assert status == 0, out
    name = out.split("name ", 1)[1].split()[0]
    status, out = run_script(script % "", default)
    assert status == 0, out
    assert glob_files(default) == ["glob.1"]
    files = glob_files(small)
    assert len(files) >= 2 and "glob.2" in files, files
    assert all((small / f).stat().st_size <= 3 * 800 * 1024 + 8 for f in files)
    # The continuation reads the values back from the files.
    status, out = run_script(
        """
        POURSUITE()
        values = libvimbo.ListOfFloats(%r)
        got = values.getValues()
        print("continued", len(got), got[0], got[-1])
        FIN()
        """
        % name,
        small,
    )
    assert status == 0, out
    assert "continued 600000 0.0 599999.0" in out


def test_debug_print_lists_the_objects_of_a_data_structure(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        values = libvimbo.ListOfFloats()
        values.setVectorValues([1.5, -2.0, 3.25])
        print("name", values.getName())
        values.debugPrint()
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    name = out.split("name ", 1)[1].split()[0]
    assert " ====> IMPR_CO DE LA STRUCTURE DE DONNEE : %s" % name in out
    assert " ATTRIBUT :  F CONTENU :  T BASE : > <" in out
    assert " IMPRESSION SEGMENT DE VALEURS >%s.VALE" % name.ljust(19) in out
    assert "1.50000D+00 -2.00000D+00  3.25000D+00" in out
    assert " ====> FIN IMPR_CO DE LA STRUCTURE DE DONNEE : %s" % name in out
