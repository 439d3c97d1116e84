"""Registration of the run's options object and message log with the
compiled core (vimbo_core.register), done once per process."""

from .messages import MessageLog
from .options import Options

OPTIONS = None
LOG = None
_EXIT_HOOK = False


def _end_of_interpreter():
    """Ends a run that the script left without FIN while the interpreter is
    still whole (the message log and the options object are asked at the
    end of a run): the bases are deleted, as the module's own clean-up does
    when it is unloaded."""
    import libvimbo

    if libvimbo.jeveux_status() == 1:
        libvimbo.jeveux_finalize(0)


def register(options=None, log=None):
    """Registers the options object and the message log (new ones when not
    given) and returns them."""
    global OPTIONS, LOG
    import libvimbo  # noqa: F401  (loads the compiled core)
    import vimbo_core

    OPTIONS = options if options is not None else Options()
    LOG = log if log is not None else MessageLog()
    vimbo_core.register(OPTIONS, LOG)
    global _EXIT_HOOK
    if not _EXIT_HOOK:
        import atexit

        atexit.register(_end_of_interpreter)
        _EXIT_HOOK = True
    return OPTIONS, LOG


def ensure_registered():
    if OPTIONS is None:
        register()
    return OPTIONS, LOG
