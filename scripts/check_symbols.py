#!/usr/bin/env python3
"""Fails when a routine or variable is defined in more than one of the shared
libraries of a directory.

At run time the dynamic linker binds every reference to the first definition
in load order, weak or not: a provisional weak definition in one library
would shadow the real one added to another. A symbol defined in two libraries
is therefore a fault, unless every definition is one the compiler emits for
each library that uses it (inline functions and template instantiations:
weak 'W', weak object 'V', unique global 'u'), and none of them is a
provisional definition. Provisional definitions are those defined weak in the
objects of files named "*_pending.cpp" found under the --objects directories:
such a symbol defined in any other library is a fault whatever its kind
(weak by request: outside the COMDAT groups that hold the copies of inline
functions and templates).
Symbols the linker defines in every library (_end, _edata ...) are left out.

Usage: check_symbols.py LIBDIR [--objects DIR ...] [--expect NAME,NAME]
With --expect, succeeds when the faulty symbols (by demangled name without
arguments) are exactly those named: the check of the checker itself.
"""

import argparse
import os
import re
import subprocess
import sys

VAGUE = {"W", "V", "u"}
LINKER_DEFINED = {"_end", "_edata", "__bss_start", "_init", "_fini", "__end__"}


def defined_symbols(path):
    """{symbol: nm type letter} of the dynamic symbols the library defines."""
    cmd = ["nm", "--defined-only", "-D", path]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    symbols = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            symbols[parts[2]] = parts[1]
    return symbols


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def libraries(libdir):
    """The shared libraries of the directory, each once (links followed)."""
    seen, libs = set(), []
    for name in sorted(os.listdir(libdir)):
        path = os.path.join(libdir, name)
        real = os.path.realpath(path)
        if name.endswith(".so") and os.path.isfile(real) and real not in seen:
            seen.add(real)
            libs.append(real)
    return libs


def weak_definitions_outside_groups(path):
    """Symbols an object file defines weak outside any COMDAT group: weak by
    request ([[gnu::weak]]), not the vague-linkage copies of inline functions
    and templates, which the compiler puts in groups."""
    run = lambda *opts: subprocess.run(["readelf", "-W"] + list(opts) + [path], check=True,
                                       capture_output=True, text=True).stdout
    grouped = set(re.findall(r"^\s+\[\s*(\d+)\]\s", run("-g"), re.M))
    symbols = set()
    for line in run("-s").splitlines():
        parts = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(parts) >= 8 and parts[4] == "WEAK" and parts[6].isdigit() and parts[6] not in grouped:
            symbols.add(parts[7])
    return symbols


def provisional_symbols(directories):
    """Symbols defined weak by request in the objects of "*_pending.cpp" files."""
    symbols = set()
    for top in directories:
        for root, _, files in os.walk(top):
            for name in files:
                if name.endswith("_pending.cpp.o"):
                    symbols.update(weak_definitions_outside_groups(os.path.join(root, name)))
    return symbols


def faults(libdir, object_dirs):
    """[(symbol, [(library, type)])] of the symbols defined in two libraries
    against the rule above."""
    where = {}
    for lib in libraries(libdir):
        for symbol, kind in defined_symbols(lib).items():
            if symbol not in LINKER_DEFINED:
                where.setdefault(symbol, []).append((os.path.basename(lib), kind))
    provisional = provisional_symbols(object_dirs)
    found = []
    for symbol, defs in sorted(where.items()):
        if len(defs) < 2:
            continue
        if symbol in provisional or any(kind not in VAGUE for _, kind in defs):
            found.append((symbol, defs))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("libdir")
    parser.add_argument("--objects", action="append", default=[])
    parser.add_argument("--expect")
    args = parser.parse_args()

    found = faults(args.libdir, args.objects)
    names = demangle([symbol for symbol, _ in found])
    for (symbol, defs), name in zip(found, names):
        where = ", ".join("%s (%s)" % d for d in defs)
        print("%s [%s] defined in %d libraries: %s" % (name, symbol, len(defs), where))
    if args.expect is not None:
        expected = set(filter(None, args.expect.split(",")))
        reported = {name.split("(")[0] for name in names}
        if reported != expected:
            print("expected faults: %s; reported: %s" % (sorted(expected), sorted(reported)))
            return 1
        print("the expected faults are reported")
        return 0
    if found:
        print("%d symbols defined in several libraries: the first loaded definition would shadow the others"
              % len(found))
        return 1
    print("no symbol defined in two libraries of %s" % args.libdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
