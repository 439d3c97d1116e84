"""Registration used by the compiled unit tests and by pytest fixtures."""

from .options import Options
from .messages import MessageLog

OPTIONS = None
LOG = None


def register_for_tests():
    """Registers a fresh options object and message log with vimbo_core."""
    global OPTIONS, LOG
    import vimbo_core

    OPTIONS = Options()
    LOG = MessageLog()
    vimbo_core.register(OPTIONS, LOG)
    return OPTIONS, LOG
