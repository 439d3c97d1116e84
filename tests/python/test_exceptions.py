"""Exception classes of libvimbo and the module's clean-up capsule."""

import pytest

from test_messages import run_script

import libvimbo

SUBCLASSES = ["ConvergenceError", "IntegrationError", "SolverError", "ContactError", "TimeLimitError"]


def test_classes_derive_from_vimbo_error():
    assert issubclass(libvimbo.VimboError, Exception)
    assert libvimbo.VimboError.__module__ == "libvimbo"
    for name in SUBCLASSES:
        cls = getattr(libvimbo, name)
        assert issubclass(cls, libvimbo.VimboError)
        assert cls.__name__ == name
    with pytest.raises(libvimbo.VimboError):
        try:
            libvimbo.raiseVimboError("FACTOR_13")
        except libvimbo.SolverError:
            pytest.fail("VimboError is not a SolverError")


def test_raise_vimbo_error():
    with pytest.raises(libvimbo.VimboError) as info:
        libvimbo.raiseVimboError()
    assert info.value.args == ("VIDE_1", (), (), ())
    with pytest.raises(libvimbo.VimboError) as info:
        libvimbo.raiseVimboError(idmess="MY_KEY_1 ")
    assert info.value.args[0] == "MY_KEY_1 "


def test_kernel_exceptions_carry_their_number():
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        for number in (197, 196):
            try:
                libvimbo.call_oper(Command(number), 0)
            except libvimbo.VimboError as exc:
                print(type(exc).__name__, exc.args[0], exc.args[2])
        """
    )
    assert status == 0, out
    assert "VimboError SUPERVIS_51 (197,)" in out
    assert "VimboError SUPERVIS_51 (196,)" in out


def test_finalize_only_while_the_store_is_alive():
    status, out = run_script(
        """
        print("status", libvimbo.jeveux_status())
        libvimbo.jeveux_finalize(0)
        libvimbo.jeveux_finalize(1)
        print("after finalize", libvimbo.jeveux_status())
        libvimbo.jeveux_init(0)
        libvimbo.jeveux_finalize(1)
        print("after second run", libvimbo.jeveux_status())
        """
    )
    assert status == 0, out
    assert "status 1" in out
    assert "after finalize 0" in out
    assert "after second run 0" in out


def test_matfpe_refuses_other_values():
    status, out = run_script(
        """
        libvimbo.matfpe(1)
        libvimbo.matfpe(-1)
        print("accepted")
        libvimbo.matfpe(0)
        """
    )
    assert "accepted" in out
    assert "Invalid value: expecting -1 or 1" in out
    assert "ABORT - exit code 17" in out
    assert status != 0
