"""Registration used by the compiled unit tests and by pytest fixtures, and
small helpers to build command objects in tests."""

from .catalogue import CATALOGUE
from .messages import MessageLog
from .options import Options
from .syntax import Command, CommandDef

OPTIONS = None
LOG = None


def register_for_tests():
    """Registers a fresh options object and message log with vimbo_core."""
    global OPTIONS, LOG
    from . import registration

    OPTIONS, LOG = registration.register(Options(), MessageLog())
    return OPTIONS, LOG


def make_command(name, keywords, oper=None, declared=None, result=("", "")):
    """A command object holding the given keywords (not checked). With
    declared (a dict of keyword declarations) the command checks its
    keywords and reads them back by their declared types."""
    if declared is not None:
        cmd = Command(name, CommandDef(name, oper, declared))
    else:
        cmd = Command(name, CATALOGUE.get(name), oper=oper)
    cmd.define(keywords, check_syntax=declared is not None)
    if result[0]:
        cmd.setResult(*result)
    return cmd
