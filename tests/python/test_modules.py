import subprocess
import sys
import textwrap

import pytest


def run_launcher(code):
    """Runs code in a new launcher process; returns (exit status, output)."""
    proc = subprocess.run(
        [sys.executable, "-c", textwrap.dedent(code)],
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
        timeout=60,
    )
    return proc.returncode, proc.stdout


def test_builtin_modules_and_register(registered):
    import vimbo_core
    import vimbo
    import vimbo_fonctions  # noqa: F401

    options, log = registered
    assert vimbo_core.get_option == options.get_option
    assert vimbo_core.get_option("memory") == options.get_option("memory")
    assert vimbo.__doc__


def test_register_again_replaces_both_objects(registered):
    import vimbo_core
    from code_vimbo.messages import MessageLog
    from code_vimbo.options import Options

    first, _ = registered
    second = Options(memory=512.0)
    vimbo_core.register(second, MessageLog())
    assert vimbo_core.get_option == second.get_option
    assert vimbo_core.get_option("memory") == 512.0
    assert vimbo_core.get_option != first.get_option


def test_register_parses_two_positional_objects(registered):
    import vimbo_core

    with pytest.raises(TypeError, match="register_jdc"):
        vimbo_core.register(registered[0])


def test_register_without_get_option_ends_the_run():
    status, out = run_launcher(
        """
        import libvimbo, vimbo_core
        vimbo_core.register(object(), print)
        print("not reached")
        """
    )
    assert status == 6
    assert "erreur lors de l'initialisation de 'vimbo_core.get_option'." in out
    assert "not reached" not in out


def test_unique_concept_name_is_empty_before_the_store_starts(registered):
    import vimbo

    assert vimbo.get_nom_concept_unique(".") == ""
    assert vimbo.get_nom_concept_unique("") == ""
    with pytest.raises(TypeError):
        vimbo.get_nom_concept_unique(1)


def test_keyword_demo_runs():
    import os

    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    proc = subprocess.run(
        [sys.executable, "-c", "from code_vimbo.demo import main; main()"],
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        text=True,
        timeout=60,
    )
    assert proc.returncode == 0, proc.stdout
    assert "BASE/CAS of occurrence 1: (1, ('GROS',))" in proc.stdout


def test_builtin_modules_come_only_with_the_launcher():
    import os

    import libvimbo

    # The launcher registered the three modules before its interpreter started...
    for name in ("vimbo_core", "vimbo", "vimbo_fonctions"):
        assert name in sys.builtin_module_names
    # ... a running interpreter that imports libvimbo gets none of them.
    env = dict(os.environ, PYTHONPATH=os.path.dirname(libvimbo.__file__))
    proc = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import sys, libvimbo\n"
         "print(sorted(set(sys.builtin_module_names) & {'vimbo_core', 'vimbo', 'vimbo_fonctions'}))\n"
         "import vimbo_core\n"],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env, timeout=60,
    )
    assert proc.stdout.startswith("[]\n"), proc.stdout
    assert "ModuleNotFoundError" in proc.stdout
