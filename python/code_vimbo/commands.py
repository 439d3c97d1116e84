"""User commands: each builds its command object from the keywords given
and runs it through the compiled core."""

import libvimbo
import vimbo

from .syntax import syntax


# Exceptions after which the run stops: the time limit of the run is reached
# (SUPERVIS_63) or the user asked it to stop (SIGUSR1, SUPERVIS_39).
_STOP_KEYS = ("SUPERVIS_63", "SUPERVIS_39")


def _run(cmd):
    """Runs a command object through the kernel's dispatch (call_oper): the
    command is the current one while its operator runs. When the run must
    stop after the command, its global base is saved for a continuation
    (POURSUITE) before the exception goes on to the script."""
    try:
        libvimbo.call_oper(cmd, 0)
    except libvimbo.VimboError as exc:
        if exc.args and exc.args[0] in _STOP_KEYS and libvimbo.jeveux_status() == 1:
            libvimbo.jeveux_finalize(1)
        raise
    return cmd


def run_command(cmd):
    """Runs a command object of any operator (see testing.make_command)."""
    return _run(cmd)


def _first_command(name, keywords, continued):
    from . import registration

    options, _ = registration.ensure_registered()
    cmd = syntax(name)
    cmd.define(keywords, check_syntax=True)
    if libvimbo.jeveux_status() == 0:
        # The job attribute "Continue" tells the kernel to reopen the saved
        # global base and to keep the catalogue it holds.
        options.set_option("Continue", 1 if continued else 0)
        # A run locks the directories of its bases for its whole life, so
        # that a second run on the same bases is refused (JEVEUX1_93).
        options.set_option("LockBases", 1)
        libvimbo.jeveux_init(0)
    return _run(cmd)


def DEBUT(**keywords):
    """Starts a new study: the kernel and the store (jeveux_init), then the
    first command (operator 0) opens new bases and loads the element
    catalogue. Registers a default options object and message log first when
    none was registered through code_vimbo.registration.register."""
    return _first_command("DEBUT", keywords, continued=False)


def POURSUITE(**keywords):
    """Continues a study from the global base that an earlier run saved in
    the working directory (operator 0 with the job attribute "Continue")."""
    return _first_command("POURSUITE", keywords, continued=True)


def FIN(**keywords):
    """Ends a run: the global base is kept ("RETASSAGE"="OUI" compacts it
    first), the volatile base is destroyed (jeveux_finalize)."""
    cmd = syntax("FIN")
    cmd.define(keywords, check_syntax=True)
    bits = 1
    n, (retassage,) = cmd.getvtx("", "RETASSAGE", -1, 1)
    if retassage == "OUI":
        bits |= 4
    libvimbo.jeveux_finalize(bits)
    cmd.free()
    return cmd


def ECRIRE_CATA(**keywords):
    """Operator 20: "ELEMENT" writes the element catalogue of the global base
    as the catalogue base file (elem.1 in the directory VIMBO_ELEMENTSDIR),
    "TYPE_ELEM" prints the table of element types and options on "UNITE"."""
    cmd = syntax("ECRIRE_CATA")
    cmd.define(keywords, check_syntax=True)
    return _run(cmd)


class Result:
    """A data structure that a command made: its name in the store (8
    characters at most) and its concept type."""

    def __init__(self, name, typ):
        self._name = name
        self._type = typ

    def getName(self):
        return self._name

    def getType(self):
        return self._type

    def __repr__(self):
        return "%s(%r)" % (self._type, self._name)


def _run_with_result(name, keywords):
    """Runs a command of the catalogue whose result takes a new unique name
    ("_" followed by the counter of the global base); answers the result."""
    cmd = syntax(name)
    cmd.define(keywords, check_syntax=True)
    result = Result(vimbo.get_nom_concept_unique("_"), cmd.getres()[1])
    cmd.setResult(result.getName(), result.getType())
    _run(cmd)
    cmd.free()
    return result


def LIRE_MAILLAGE(**keywords):
    """Operator 1: reads the mesh file of the logical unit "UNITE" (native
    text format) into a new mesh; answers the mesh."""
    return _run_with_result("LIRE_MAILLAGE", keywords)


def AFFE_MODELE(**keywords):
    """Operator 18: assigns finite elements to the cells of a mesh; answers
    the model."""
    return _run_with_result("AFFE_MODELE", keywords)


def MODI_MODELE(**keywords):
    """Operator 103: deals the cells of the model "MODELE" out to the
    processes again; the model is the result."""
    cmd = syntax("MODI_MODELE")
    cmd.define(keywords, check_syntax=True)
    model = keywords["MODELE"]
    name = model if isinstance(model, str) else model.getName()
    cmd.setResult(name, "MODELE")
    _run(cmd)
    cmd.free()
    return model
