"""A failed command in the error mode EXCEPTION destroys the objects of its
own result and nothing else: names that begin with the same letters belong
to other results."""

from test_run import run_script


def test_failed_command_destroys_only_its_own_result(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        libvimbo.onFatalError("EXCEPTION")
        lists = {}
        for name in ("MA", "MAIL", "RES", "RES2", "RES_1"):
            lists[name] = libvimbo.ListOfFloats(name)
            lists[name].setVectorValues([1.0, 2.0])

        def vale(name):
            return libvimbo.debugJeveuxExists(name.ljust(19) + ".VALE")

        print("before", [vale(n) for n in lists])
        for failed in ("MA", "RES"):
            try:
                libvimbo.call_oper(make_command("ABSENT", {}, oper=197, result=(failed, "LISTR8")), 0)
            except libvimbo.VimboError as exc:
                print("raised", exc.args[0], [e[2] for e in log.history if e[1] == "CATAMESS_69"][-1])
        print("after", {n: vale(n) for n in lists})
        print("values", lists["MAIL"].getValues(), lists["RES2"].getValues())
        FIN()
        """,
        tmp_path,
    )
    assert status == 0, out
    assert "before [True, True, True, True, True]" in out
    assert "raised SUPERVIS_51 ('MA',)" in out
    assert "raised SUPERVIS_51 ('RES',)" in out
    assert "after {'MA': False, 'MAIL': True, 'RES': False, 'RES2': True, 'RES_1': True}" in out
    assert "values [1.0, 2.0] [1.0, 2.0]" in out
