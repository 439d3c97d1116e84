"""Whole runs from start to end through the stand-in: the first command
(DEBUT or POURSUITE, operator 0), commands in between and FIN, each run in a
process and a working directory of its own."""

import os
import re
import shutil
import subprocess
import sys
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PRELUDE = """
import libvimbo, vimbo
from code_vimbo import registration
from code_vimbo.commands import DEBUT, POURSUITE, FIN, ECRIRE_CATA, run_command
from code_vimbo.options import Options
from code_vimbo.testing import make_command
options, log = registration.register(Options(**OPTIONS))

def keys(prefixes=("SUPERVIS_",)):
    return [e[1] for e in log.history if e[1].startswith(prefixes)]

def infos(key):
    return [e for e in log.history if e[1] == key]
"""


def run_script(body, cwd, options=None, env=None, args=None, timeout=60):
    """Runs PRELUDE + body with the launcher in cwd; answers (status, output).
    options: run options of the stand-in's options object."""
    script = "OPTIONS = %r\n" % (options or {}) + PRELUDE + textwrap.dedent(body)
    full_env = dict(os.environ)
    full_env.update(env or {})
    cmd = (args or []) + [sys.executable, "-c", script]
    proc = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=timeout, env=full_env)
    return proc.returncode, proc.stdout + proc.stderr


def exit_lines_in_order(out):
    """The end lines of a process, in the order the end-of-run handler prints them."""
    lines = ["End of the Code_Vimbo execution", "Code_Vimbo MPI exits normally", "Exited"]
    pos = [out.find(line) for line in lines]
    return all(p >= 0 for p in pos) and pos == sorted(pos)


def run_example(name, cwd):
    """Runs the README's example script name in cwd; answers its output once
    it has ended with status 0."""
    proc = subprocess.run([sys.executable, os.path.join(ROOT, "examples", name)], cwd=cwd,
                          capture_output=True, text=True, timeout=60)
    out = proc.stdout + proc.stderr
    assert proc.returncode == 0, out
    return out


def test_readme_script_runs_from_debut_to_fin(tmp_path):
    out = run_example("first_run.py", tmp_path)
    # Banner (part 1 of the run heading) before the first command's reports.
    assert out.find("Code_Vimbo stand-in") < out.find("<SUPERVIS_64>")
    # Time limit, new bases, catalogue copied from elem.1, end of run.
    for key in ("<SUPERVIS_64>", "<SUPERVIS_17>", "<SUPERVIS_52>", "<SUPERVIS2_99>"):
        assert key in out, key
    assert "unique concept names: _0000001 _0000002" in out
    assert "MEMOIRE JEVEUX MINIMALE REQUISE" in out
    assert exit_lines_in_order(out), out
    # The global base is kept for a continuation; nothing of the volatile one.
    assert (tmp_path / "glob.1").exists()
    assert not (tmp_path / "vola.1").exists()


def test_readme_mesh_and_model_example(tmp_path):
    out = run_example("mesh_and_model.py", tmp_path)
    # The mesh is checked and summarised (20 nodes, 4 HEXA8 and 2 QUAD4), then
    # every cell gets its element: 4 MECA_HEXA8 and 2 MECA_FACE4.
    assert "<MODELISA8_9>" in out
    assert re.search(r"NOMBRE DE NOEUDS +20\n", out), out
    assert "<MODELE1_4>" in out
    assert re.search(r"HEXA8 +MECA_HEXA8 +4\n", out), out
    assert re.search(r"QUAD4 +MECA_FACE4 +2\n", out), out
    assert "mesh: _0000001 model: _0000002" in out
    assert exit_lines_in_order(out), out


def test_poursuite_reopens_the_saved_global_base(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        print("first", vimbo.get_nom_concept_unique("_"), vimbo.get_nom_concept_unique("S"))
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "first _0000001 S0000002" in out
    status, out = run_script(
        """
        POURSUITE()
        print("continued", vimbo.get_nom_concept_unique("_"))
        print("keys", keys())
        FIN()
        print("after", keys(("SUPERVIS2_99",)))
        """,
        tmp_path,
    )
    assert status == 0, out
    # The counter of the first run goes on: 3 was drawn by operator 0.
    assert "continued _0000004" in out
    # No catalogue is read on a continued base: it already holds it.
    assert "keys ['SUPERVIS_64', 'SUPERVIS_52']" in out
    assert "after ['SUPERVIS2_99']" in out
    assert exit_lines_in_order(out), out


def test_new_base_draws_names_from_one_after_operator_0(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        print("name", vimbo.get_nom_concept_unique("."))
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "name .0000001" in out


def test_fin_without_debut_is_harmless_and_a_second_first_command_is_refused(tmp_path):
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        DEBUT()
        for again in (DEBUT, POURSUITE):
            try:
                again()
            except libvimbo.VimboError as exc:
                print("refused", exc.args[0])
        print("name", vimbo.get_nom_concept_unique("."))
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert out.count("refused SUPERVIS_2") == 2
    # The refused commands changed nothing: the counter goes on from 1.
    assert "name .0000001" in out
    assert (tmp_path / "glob.1").exists()


def test_time_limit_and_reserve(tmp_path):
    cases = [
        ({"tpmax": 1000.0}, {}, (1000, 900, 100)),
        ({"tpmax": 1000.0, "TestMode": 1}, {}, (1000, 990, 10)),
        ({"tpmax": 1000.0}, {"RESERVE_CPU": {"POURCENTAGE": 0.25}}, (1000, 750, 250)),
        ({"tpmax": 1000.0}, {"RESERVE_CPU": {"VALE": 30}}, (1000, 970, 30)),
    ]
    for i, (options, keywords, expected) in enumerate(cases):
        work = tmp_path / str(i)
        work.mkdir()
        status, out = run_script(
            """
            DEBUT(**%r)
            print("figures", infos("SUPERVIS_64")[0][3], options.get_option("tpmax"))
            FIN()
            """
            % (keywords,),
            work,
            options=options,
        )
        assert status == 0, out
        # The reserve is taken off the run's time limit.
        assert "figures %r %r" % (expected, float(expected[1])) in out, (options, keywords, out)


def test_reserve_larger_than_the_limit_is_fatal(tmp_path):
    status, out = run_script(
        """
        DEBUT(RESERVE_CPU={"VALE": 2000})
        print("not reached")
        """,
        tmp_path,
        options={"tpmax": 1000.0},
    )
    assert status == 6, out
    assert "<SUPERVIS_31>" in out
    assert "not reached" not in out
    assert not [f for f in os.listdir(tmp_path) if f.startswith(("glob.", "vola."))]


def test_test_mode_declares_the_unit_code(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        libvimbo.affich(code="CODE", text="line on the unit CODE")
        libvimbo.affich(code="NO_SUCH", text="line on no unit")
        FIN()
        """,
        tmp_path,
        options={"TestMode": 1},
    )
    assert status == 0, out
    assert (tmp_path / "fort.15").read_text() == "line on the unit CODE\n"
    assert "line on no unit" not in out


def test_writing_the_catalogue_base_and_reading_it_back(tmp_path):
    catalogue = tmp_path / "elements"
    catalogue.mkdir()
    first = tmp_path / "first"
    first.mkdir()
    # The catalogue text the build generates, as the file of unit 4.
    shutil.copyfile(os.path.join(ROOT, "build", "catalogue", "catalogue.txt"), first / "fort.4")
    status, out = run_script(
        """
        DEBUT(CATALOGUE={"FICHIER": "CATAELEM", "UNITE": 4})
        ECRIRE_CATA(ELEMENT={})
        print("keys", keys())
        FIN()
        """,
        first,
        env={"VIMBO_ELEMENTSDIR": str(catalogue)},
    )
    assert status == 0, out
    assert "'SUPERVIS_52', 'SUPERVIS_16']" in out
    assert (catalogue / "elem.1").exists()
    second = tmp_path / "second"
    second.mkdir()
    status, out = run_script(
        """
        DEBUT()
        print("keys", keys())
        FIN()
        """,
        second,
        env={"VIMBO_ELEMENTSDIR": str(catalogue)},
    )
    assert status == 0, out
    assert "keys ['SUPERVIS_64', 'SUPERVIS_17', 'SUPERVIS_52']" in out
