"""User commands: each builds its command object from the keywords given
and runs it through the compiled core."""

import libvimbo

from .syntax import syntax


def _run(cmd):
    call_oper = getattr(libvimbo, "call_oper", None)
    if call_oper is not None:
        call_oper(cmd, 0)
    return cmd


def DEBUT(**keywords):
    """Starts a run: the kernel and the store, then the first command
    (operator 0). Registers a default options object and message log first
    when none was registered through code_vimbo.registration.register."""
    from . import registration

    registration.ensure_registered()
    cmd = syntax("DEBUT")
    cmd.define(keywords, check_syntax=True)
    jeveux_init = getattr(libvimbo, "jeveux_init", None)
    if jeveux_init is not None and getattr(libvimbo, "jeveux_status", lambda: 0)() == 0:
        jeveux_init(0)
    return _run(cmd)


def FIN(**keywords):
    """Ends a run: the global base is kept ("RETASSAGE"="OUI" compacts it
    first)."""
    cmd = syntax("FIN")
    cmd.define(keywords, check_syntax=True)
    bits = 1
    n, (retassage,) = cmd.getvtx("", "RETASSAGE", -1, 1)
    if retassage == "OUI":
        bits |= 4
    jeveux_finalize = getattr(libvimbo, "jeveux_finalize", None)
    if jeveux_finalize is not None:
        jeveux_finalize(bits)
    cmd.free()
    return cmd
