"""Registration of the run's options object and message log with the
compiled core (vimbo_core.register), done once per process."""

from .messages import MessageLog
from .options import Options

OPTIONS = None
LOG = None


def register(options=None, log=None):
    """Registers the options object and the message log (new ones when not
    given) and returns them."""
    global OPTIONS, LOG
    import libvimbo  # noqa: F401  (loads the compiled core)
    import vimbo_core

    OPTIONS = options if options is not None else Options()
    LOG = log if log is not None else MessageLog()
    vimbo_core.register(OPTIONS, LOG)
    return OPTIONS, LOG


def ensure_registered():
    if OPTIONS is None:
        register()
    return OPTIONS, LOG
