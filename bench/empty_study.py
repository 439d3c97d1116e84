#!/usr/bin/env python3
"""Start-up cost of a run: an empty study (DEBUT() then FIN()) through the
launcher, wall and CPU seconds and the size of the glob.1 it leaves, side by
side with a bare MPI_Init/MPI_Finalize singleton (bench_mpi_singleton) with the
MPI settings of the run and with none. Each figure is the median of the runs.

Usage: python3 bench/empty_study.py [build directory] [--runs N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

STUDY = "from code_vimbo.commands import DEBUT, FIN\nDEBUT()\nFIN()\n"


def timed(cmd, cwd, env=None):
    """Runs cmd in cwd: (wall seconds, CPU seconds of the process and its
    waited-for children, standard output)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s failed:\n%s" % (" ".join(cmd), out.decode(errors="replace")))
    return wall, usage.ru_utime + usage.ru_stime, out.decode(errors="replace")


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(here, "build"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    launcher = os.path.join(args.build, "vimbo")
    singleton = os.path.join(args.build, "bin", "bench_mpi_singleton")

    work = tempfile.mkdtemp(prefix="vbbench")
    try:
        with open(os.path.join(work, "empty.py"), "w") as f:
            f.write(STUDY)
        walls, cpus, sizes = [], [], []
        for _ in range(args.runs):
            for name in os.listdir(work):
                if name != "empty.py":
                    os.remove(os.path.join(work, name))
            wall, cpu, _ = timed([launcher, "empty.py"], work)
            walls.append(wall)
            cpus.append(cpu)
            sizes.append(os.path.getsize(os.path.join(work, "glob.1")))
        print("%-44s %8s %8s %10s" % ("", "wall s", "CPU s", "glob.1 MB"))
        print("%-44s %8.3f %8.3f %10.2f" % ("empty study (DEBUT, FIN)", statistics.median(walls),
                                            statistics.median(cpus), statistics.median(sizes) / 2**20))
        if os.path.exists(singleton):
            for label, extra in (("bare MPI_Init/Finalize, settings of the run", []),
                                 ("bare MPI_Init/Finalize, no settings", ["--plain"])):
                inner_walls, inner_cpus = [], []
                # One OpenBLAS thread, as in a run: idle threads would spin
                # while MPI starts.
                env = dict(os.environ, OPENBLAS_NUM_THREADS="1")
                for _ in range(args.runs):
                    _, _, out = timed([singleton] + extra, work, env)
                    wall, cpu = (float(x) for x in out.split()[-2:])
                    inner_walls.append(wall)
                    inner_cpus.append(cpu)
                print("%-44s %8.3f %8.3f" % (label, statistics.median(inner_walls), statistics.median(inner_cpus)))
        else:
            print("(no %s: build the benchmarks for the MPI figures)" % singleton)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
