"""Failures of a run: bad keywords of the first command, faulty base
descriptions, a missing or damaged catalogue base, an unusable base
directory, failed commands in the exception modes, the time limit and the
user's stop signal."""

import os

from test_run import exit_lines_in_order, run_script


def test_bad_keywords_of_debut_stop_before_the_kernel_starts(tmp_path):
    cases = [
        ("DEBUT(FOO=1)", "SyntaxCheckError", "FOO"),
        ("DEBUT(BASE={'FICHIER': 'GLOBALE', 'CASE': 'GROS'})", "SyntaxCheckError", "BASE/CASE"),
        ("DEBUT(RESERVE_CPU={'VALE': 'ten'})", "TypeError", "RESERVE_CPU/VALE"),
        ("POURSUITE(MEMOIRE={'TAILLE_BLOC': 'big'})", "TypeError", "MEMOIRE/TAILLE_BLOC"),
    ]
    for call, error, where in cases:
        status, out = run_script(
            """
            try:
                %s
            except Exception as exc:
                print("refused", type(exc).__name__, exc)
            print("store", libvimbo.jeveux_status())
            """
            % call,
            tmp_path,
        )
        assert status == 0, out
        assert "refused %s" % error in out and where in out, out
        assert "store 0" in out
        assert os.listdir(tmp_path) == [], call


def test_faulty_base_descriptions_open_no_base(tmp_path):
    cases = [
        ([{"FICHIER": "GLOBALE"}, {"FICHIER": "GLOBALE"}], [("SUPERVIS_13", ("GLOBALE",), (0,))]),
        ([{"FICHIER": "ARCHIVE"}], [("SUPERVIS_81", ("ARCHIVE", "GLOBALE", "VOLATILE"), (2,))]),
        ([{"FICHIER": "VOLATILE", "CAS": "ENORME"}], [("SUPERVIS_82", ("ENORME", "PETIT", "MOYEN", "GROS"), (3,))]),
        ([{"FICHIER": "GLOBALE", "NMAX_ENRE": 4000000, "LONG_ENRE": 100}], [("SUPERVIS_83", ("",), (3200000000, 2147483648))]),
    ]
    for i, (bases, expected) in enumerate(cases):
        work = tmp_path / str(i)
        work.mkdir()
        status, out = run_script(
            """
            libvimbo.onFatalError("EXCEPTION")
            try:
                DEBUT(BASE=%r)
            except libvimbo.VimboError as exc:
                print("raised", exc.args[0])
            print("errors", [(e[1], e[2], e[3]) for e in log.history if e[0] == "E"])
            """
            % (bases,),
            work,
        )
        assert status == 0, out
        # No base was opened: the first creation on the global base fails.
        assert "raised JEVEUX_68" in out, out
        for key, texts, ints in expected:
            assert "(%r, %r, %r)" % (key, texts, ints) in out, (bases, out)
        assert out.count("'SUPERVIS_15'") == 1
        assert not (work / "glob.1").exists()
    # In the error mode ABORT the same fault ends the run with code 6.
    status, out = run_script("DEBUT(BASE={'FICHIER': 'ARCHIVE'})\nprint('not reached')\n", tmp_path)
    assert status == 6, out
    assert "<JEVEUX_68>" in out and "not reached" not in out
    assert not [f for f in os.listdir(tmp_path) if f.startswith(("glob.", "vola."))]


def test_size_class_of_the_global_base_is_kept_with_it(tmp_path):
    status, out = run_script("DEBUT(BASE={'FICHIER': 'GLOBALE', 'CAS': 'GROS'})\nFIN()\n", tmp_path)
    assert status == 0, out
    status, out = run_script(
        """
        POURSUITE()
        print("repertory", [e[3][4] for e in log.history if e[1] == "JEVEUX_21" and e[2][0] == "GLOBALE"])
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "repertory [6000]" in out


def _fatal_keys(out):
    return [line.split()[1] for line in out.splitlines() if line.startswith("<FATAL>")]


def test_missing_or_damaged_catalogue_base(tmp_path):
    empty = tmp_path / "empty"
    empty.mkdir()
    damaged = tmp_path / "damaged"
    damaged.mkdir()
    (damaged / "elem.1").write_bytes(b"\x07" * 4096)
    for elements, key in ((empty, "<JEVEUX_12>"), (damaged, "<JEVEUX_13>")):
        work = tmp_path / ("run_" + elements.name)
        work.mkdir()
        status, out = run_script("DEBUT()\nprint('not reached')\n", work, env={"VIMBO_ELEMENTSDIR": str(elements)})
        assert status == 6, out
        assert "not reached" not in out
        assert _fatal_keys(out) == [key], out
        # The new study's bases are not left behind, the catalogue base is untouched.
        assert not [f for f in os.listdir(work) if f.startswith(("glob.", "vola."))]
        assert sorted(os.listdir(elements)) == ([] if elements is empty else ["elem.1"])
    assert (damaged / "elem.1").read_bytes() == b"\x07" * 4096


def test_unusable_base_directory(tmp_path):
    status, out = run_script(
        "DEBUT()\nprint('not reached')\n",
        tmp_path,
        options={"repglob": str(tmp_path / "no" / "such" / "directory")},
    )
    assert status == 6, out
    assert "not reached" not in out
    assert _fatal_keys(out) == ["<JEVEUX_43>"], out
    assert not [f for f in os.listdir(tmp_path) if f.startswith(("glob.", "vola."))]


def test_failed_commands_in_the_exception_modes(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        libvimbo.onFatalError("EXCEPTION")
        for number in (5, 200):
            log.clear()
            libvimbo.call_oper(make_command("HOLE", {}, oper=number), 0)
            print(number, [(e[0], e[1], e[3]) for e in log.history if e[1].startswith("SUPERVIS")])
        try:
            libvimbo.call_oper(make_command("ABSENT", {}, oper=197, result=("RESU", "MAILLAGE")), 0)
        except libvimbo.VimboError as exc:
            print("raised", exc.args[0], [e[1] for e in log.history if e[1].startswith("CATAMESS")])
        libvimbo.call_oper(make_command("NEXT", {}, oper=8888), 0)
        print("next ran")
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "5 [('E', 'SUPERVIS_50', (5,))]" in out
    assert "200 [('E', 'SUPERVIS_61', (200,))]" in out
    assert "raised SUPERVIS_51 ['CATAMESS_69']" in out
    assert "next ran" in out
    assert exit_lines_in_order(out)

    valid = tmp_path / "valid"
    valid.mkdir()
    status, out = run_script(
        """
        DEBUT()
        libvimbo.onFatalError("EXCEPTION+VALID")
        try:
            libvimbo.call_oper(make_command("ABSENT", {}, oper=197, result=("RESU", "MAILLAGE")), 0)
        except libvimbo.VimboError as exc:
            print("raised", exc.args[0], [e[1] for e in log.history if e[1].startswith("CATAMESS")])
        FIN()
        """,
        valid,
    )
    assert status == 0, out
    assert "raised SUPERVIS_51 ['CATAMESS_70']" in out


def test_time_limit_stops_the_run_and_keeps_its_bases(tmp_path):
    status, out = run_script(
        """
        import time
        DEBUT()
        print("drawn", vimbo.get_nom_concept_unique("_"))
        time.sleep(1.2)
        try:
            run_command(make_command("LATE", {}, oper=8888))
        except libvimbo.TimeLimitError as exc:
            print("stopped", exc.args[0], libvimbo.jeveux_status())
        """,
        tmp_path,
        options={"tpmax": 1.0},
    )
    assert status == 0, out
    assert "drawn _0000001" in out
    assert "stopped SUPERVIS_63 0" in out
    assert (tmp_path / "glob.1").exists()
    status, out = run_script(
        """
        POURSUITE()
        print("continued", vimbo.get_nom_concept_unique("_"))
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "continued _0000003" in out


def test_user_signal_stops_after_the_current_command(tmp_path):
    status, out = run_script(
        """
        import os, signal
        from code_vimbo.commands import run_command
        DEBUT()
        os.kill(os.getpid(), signal.SIGUSR1)
        try:
            run_command(make_command("SIGNALLED", {}, oper=8888))
        except libvimbo.VimboError as exc:
            print("stopped", exc.args[0], exc.args[1], libvimbo.jeveux_status())
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "stopped SUPERVIS_39 ('USR1',) 0" in out
    assert (tmp_path / "glob.1").exists()
    assert exit_lines_in_order(out)


def test_catalogue_names_that_cannot_be_loaded(tmp_path):
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        try:
            DEBUT(CATALOGUE={"FICHIER": "AUTRE", "UNITE": 4})
        except libvimbo.VimboError as exc:
            print("raised", exc.args[0], exc.args[1][0].strip())
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "raised SUPERVIS_20 AUTRE" in out
    # The run was left without FIN: its bases are deleted at the end.
    assert not [f for f in os.listdir(tmp_path) if f.startswith(("glob.", "vola."))]
