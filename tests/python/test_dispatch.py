"""Commands run through call_oper: dispatch, frame, and the step stack."""

from test_messages import run_script


def test_call_oper_dispatch_from_python():
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        for number in (5, 200, 8888):
            log.clear()
            libvimbo.call_oper(Command(number), 2)
            print(number, [(e[0], e[1], e[3]) for e in reported()])
        libvimbo.call_oper_init()
        libvimbo.cmd_ctxt_enter()
        libvimbo.cmd_ctxt_exit()
        print("deletes", libvimbo.deleteTemporaryObjects(), libvimbo.deleteCachedObjects())
        libvimbo.write(text="written by the test")
        libvimbo.affich(code="MESSAGE", text="shown by the test")
        libvimbo.jeveux_delete(prefix="&&NOTHING")
        libvimbo.fe_invalid(value=1)
        libvimbo.reset_tpmax()
        """
    )
    assert status == 0, out
    assert "5 [('E', 'SUPERVIS_50', (5,))]" in out
    assert "200 [('E', 'SUPERVIS_61', (200,))]" in out
    assert "8888 []" in out
    assert "deletes True True" in out


def test_failed_command_leaves_the_next_one_running():
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        for attempt in range(3):
            try:
                libvimbo.call_oper(Command(7), 1)
            except libvimbo.VimboError as exc:
                print("attempt", attempt, exc.args[0])
        log.clear()
        libvimbo.call_oper(Command(9), 0)
        print("after", [e[1] for e in reported()])
        """
    )
    assert status == 0, out
    for attempt in range(3):
        assert f"attempt {attempt} SUPERVIS_51" in out
    assert "after ['SUPERVIS_50']" in out
