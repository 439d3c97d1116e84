"""Whole runs under mpiexec, run by CTest with the number of processes as
argument (vimbo tests/mpi_runs/check_runs.py <np>):

1. the README script (DEBUT ... FIN) on np processes: every process reaches
   the end and prints the end lines, each keeps its own global base;
2. the README continuation (POURSUITE) of those bases on np processes;
3. a fatal error on the last process only, in the error mode ABORT: the whole
   run ends with code 6 instead of waiting for it;
4. a model on a mesh with every 3D cell type dealt cell by cell
   ("MAIL_DISPERSE"): every element type has np groups, and on more than one
   process a partition gives each cell with an element its process in turn,
   process 0 left without cells (no CHARGE_PROC0_MA).

Exit status 0 when every check holds; the failed checks are printed."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
END_LINES = ("End of the Code_Vimbo execution", "Code_Vimbo MPI exits normally", "Exited")

FATAL_ON_LAST = """
import os, libvimbo
from code_vimbo.commands import DEBUT, FIN
from code_vimbo.testing import make_command
DEBUT()
if int(os.environ["OMPI_COMM_WORLD_RANK"]) == int(os.environ["OMPI_COMM_WORLD_SIZE"]) - 1:
    libvimbo.call_oper(make_command("ABSENT", {}, oper=197), 0)
FIN()
print("rank went past the failure")
"""


MODEL_ON_PROCESSES = """
import os, shutil, vimbo
from code_vimbo.commands import DEBUT, FIN, LIRE_MAILLAGE, AFFE_MODELE
shutil.copy(os.path.join(%r, "tests", "data", "mesh", "all_cells_3d.mail"), "fort.20")
DEBUT()
mesh = LIRE_MAILLAGE(UNITE=20)
model = AFFE_MODELE(MAILLAGE=mesh, AFFE={"TOUT": "OUI", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D"},
                    DISTRIBUTION={"METHODE": "MAIL_DISPERSE"})
lig = model.getName().ljust(8) + ".MODELE".ljust(11)
print("GROUPS=%%d" %% len(vimbo.getcolljev(lig + ".LIEL")))
part = vimbo.getvectjev(lig + ".LGRF")[1].strip()
print("NUPR=%%s" %% (list(vimbo.getvectjev(part.ljust(8) + ".NUPR")) if part else None))
FIN()
""" % ROOT


def mpiexec(np, args, cwd, timeout=120):
    """Runs the launcher on np processes; answers the exit status, the output
    of every process in rank order (each kept apart by mpiexec, so that the
    lines of the processes do not mix) and mpiexec's own output."""
    env = dict(os.environ, OMPI_ALLOW_RUN_AS_ROOT="1", OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1",
               OMPI_MCA_rmaps_base_oversubscribe="1")
    outdir = tempfile.mkdtemp(prefix="out_", dir=cwd)
    cmd = [shutil.which("mpiexec") or "mpiexec", "-n", str(np), "--output-filename", outdir, sys.executable] + args
    proc = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, timeout=timeout)
    per_rank = []
    for rank in range(np):
        text = ""
        for root, _, files in os.walk(outdir):
            if os.path.basename(root) == "rank.%d" % rank:
                for name in sorted(files):
                    with open(os.path.join(root, name)) as f:
                        text += f.read()
        per_rank.append(text)
    shutil.rmtree(outdir, ignore_errors=True)
    return proc.returncode, per_rank, proc.stdout + proc.stderr


def main(np):
    failures = []

    def check(cond, what, out=""):
        if not cond:
            failures.append(what)
            print("FAILED:", what)
            print(textwrap.indent(out[-3000:], "    "))

    work = tempfile.mkdtemp(prefix="mpi_runs_")
    try:
        status, outs, rest = mpiexec(np, [os.path.join(ROOT, "examples", "first_run.py")], work)
        check(status == 0, "README script ends with status 0", rest + "".join(outs))
        for rank, out in enumerate(outs):
            check("unique concept names: _0000001 _0000002" in out, "process %d runs the script" % rank, out)
            pos = [out.find(line) for line in END_LINES]
            check(min(pos) >= 0 and pos == sorted(pos), "process %d prints the end lines in order" % rank, out)
            # One process alone works in the directory of the run.
            bases = os.path.join(work, "proc.%d" % rank) if np > 1 else work
            check(os.path.exists(os.path.join(bases, "glob.1")), "process %d keeps its base" % rank)
            check(not os.path.exists(os.path.join(bases, "vola.1")), "process %d drops vola.1" % rank)

        status, outs, rest = mpiexec(np, [os.path.join(ROOT, "examples", "continuation.py")], work)
        check(status == 0, "continuation ends with status 0", rest + "".join(outs))
        for rank, out in enumerate(outs):
            check("unique concept names: _0000004 _0000005" in out, "process %d continues its own base" % rank, out)

        status, outs, rest = mpiexec(np, ["-c", FATAL_ON_LAST], work, timeout=60)
        if status < 0:
            # mpiexec itself was killed by a signal while it tore the job down
            # (seen rarely with Open MPI on a loaded machine): run it again.
            print("mpiexec ended on signal %d; the scenario runs again" % -status)
            status, outs, rest = mpiexec(np, ["-c", FATAL_ON_LAST], work, timeout=60)
        check(status == 6, "a fatal error on one process ends the run with code 6 (got %d)" % status,
              rest + "".join(outs))
        check("<SUPERVIS_51>" in outs[-1], "the last process reports the fatal message", outs[-1])
        # The failing process does not end normally (the others may finish
        # their own end of run before the abort reaches them).
        check("exits normally" not in outs[-1] and "rank went past the failure" not in outs[-1],
              "the failing process does not end normally", outs[-1])

        status, outs, rest = mpiexec(np, ["-c", MODEL_ON_PROCESSES], work)
        check(status == 0, "the model run ends with status 0", rest + "".join(outs))
        # Process 0 takes no cell: the first cell goes to process 1, then
        # cell i to process i mod (np - 1) + 1; the last item is np.
        ranks = [1] + [i % (np - 1) + 1 for i in range(2, 19)] + [np] if np > 1 else None
        for rank, out in enumerate(outs):
            check("GROUPS=%d" % (18 * np) in out, "process %d: %d groups of each element type" % (rank, np), out)
            check("NUPR=%s" % ranks in out, "process %d: the cells dealt in turn" % rank, out)
    except subprocess.TimeoutExpired as exc:
        failures.append("run did not end: %s" % exc)
        print("FAILED: run did not end (%s)" % exc)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d processes: %s" % (np, "all checks passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1])))
