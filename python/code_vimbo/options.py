"""Run options read by name from the compiled core, and the other services
of the options object: time limit, run heading, data-structure check, test
result lines, random numbers, logical units and the command factory."""

import datetime
import os
import platform
import random
import socket
import sys

from .behaviours import BehaviourCatalogue
from .syntax import syntax as _syntax


def _mpi_rank_and_size():
    """Rank and size of the world of a process started by mpiexec (read from
    the environment, before MPI starts); (0, 1) otherwise."""
    for rank_var, size_var in (("OMPI_COMM_WORLD_RANK", "OMPI_COMM_WORLD_SIZE"), ("PMI_RANK", "PMI_SIZE")):
        if size_var in os.environ:
            return int(os.environ.get(rank_var, "0")), int(os.environ[size_var])
    return 0, 1


class LogicalUnitFile:
    """A file associated with a logical unit number."""

    def __init__(self, unit, filename, typ, access):
        self.unit = unit
        self.filename = filename
        self.type = typ
        self.access = access


class LogicalUnits:
    """Hands out logical unit numbers for files and takes them back.

    Free numbers are taken from 99 downwards; 6, 8 and 9 are the kernel's own
    message, result and error units and are never given out."""

    RESERVED = (6, 8, 9)
    FIRST, LAST = 99, 10

    def __init__(self):
        self._files = {}

    def open(self, filename, typ, access):
        for unit in range(self.FIRST, self.LAST - 1, -1):
            if unit not in self._files and unit not in self.RESERVED:
                self._files[unit] = LogicalUnitFile(unit, filename, typ, access)
                return self._files[unit]
        raise RuntimeError("no free logical unit left")

    def release_from_number(self, unit):
        self._files.pop(unit, None)

    def from_number(self, unit):
        return self._files.get(unit)


class Options:
    """Options of a run; the kernel reads them with get_option(name).

    Integers: dbgjeveux, numthreads, versMAJ, versMIN, versSUB and the job
    attributes TestMode, Continue, WarningAsError; reals: memory (MB), tpmax
    (s), maxbase; texts: repglob, repvola, versionD0, hostname, system,
    processor, versLabel, date. Unknown names answer None."""

    VERSION = (0, 1, 0)

    DEFAULTS = {
        "memory": 2048.0,
        "tpmax": 86400.0,
        # Megabytes: the record tables of a new base cover this size (one
        # file of the largest size a base file takes, 12 GB) and double when
        # more than half of the records are used, so a base grows past it.
        "maxbase": 12288.0,
        "numthreads": 1,
        "dbgjeveux": 0,
        "repglob": ".",
        "repvola": ".",
        "versMAJ": VERSION[0],
        "versMIN": VERSION[1],
        "versSUB": VERSION[2],
        "versionD0": "%02d.%02d.%02d" % VERSION,
        "versLabel": "Code_Vimbo stand-in %d.%d.%d" % VERSION,
        "hostname": socket.gethostname(),
        "system": platform.system(),
        "processor": platform.machine(),
        "date": datetime.date.today().strftime("%d/%m/%Y"),
        "TestMode": 0,
        "Continue": 0,
        "WarningAsError": 0,
    }

    # Factory of command objects: syntax(command_name).
    syntax = staticmethod(_syntax)

    def __init__(self, **values):
        self._values = dict(self.DEFAULTS)
        rank, size = _mpi_rank_and_size()
        if size > 1:
            # Every process of a parallel run has bases of its own.
            directory = "proc.%d" % rank
            os.makedirs(directory, exist_ok=True)
            self._values["repglob"] = self._values["repvola"] = directory
        self._values.update(values)
        self.logical_unit = LogicalUnits()
        # Behaviour catalogue questioned by the core.
        self.catalc = BehaviourCatalogue()
        self._random = random.Random(0)
        self.headers = []
        self.test_lines = []

    def get_option(self, name):
        return self._values.get(name.strip())

    def set_option(self, name, value):
        self._values[name.strip()] = value

    def sub_tpmax(self, seconds):
        """Lowers the time limit by the given seconds."""
        self._values["tpmax"] = self._values["tpmax"] - seconds

    def print_header(self, part):
        """Prints one part of the run heading."""
        self.headers.append(part)
        if part == 1:
            text = "%s - %s - %s" % (self._values["versLabel"], self._values["hostname"], self._values["date"])
            sys.stdout.write(text + "\n")
            sys.stdout.flush()

    def checksd(self, name, typ):
        """Data-structure check: this stand-in has no checker and finds no fault."""
        return 0

    def testresu_print(self, label, legend, f1, f2, f3, tol, ref=None, val=None, compare=None):
        """Prints one line of a checked result: label, reference, value, tolerance."""
        line = " %-16s %-16s ref=%s val=%s tol=%s" % (label.strip(), legend.strip(), ref, val, tol)
        self.test_lines.append((label.strip(), legend.strip(), f1, f2, f3, tol, ref, val, compare))
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def getran(self):
        """A random number in [0, 1)."""
        return (self._random.random(),)

    def iniran(self, seed):
        self._random.seed(seed)
