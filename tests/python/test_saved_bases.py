"""A saved global base is always the state it had before a run or the whole
state of a finished save: runs that raise, are interrupted, are killed while
saving, fill the disk, lose one of their processes, or start on a base that
another run uses leave it as it was."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pytest

from test_run import PRELUDE, run_script

# Small bases: the copies a run makes stay quick.
SMALL = {"maxbase": 200.0}
VALE = "%-19s.VALE"

SAVE = """
DEBUT()
kept = libvimbo.ListOfFloats("KEPT")
kept.setVectorValues([float(i) for i in range(20000)])
FIN()
"""

# A continuation that changes the saved list and adds a large one.
CHANGE = """
POURSUITE()
kept = libvimbo.ListOfFloats("KEPT")
kept.setVectorValues([-1.0] * 30000)
extra = libvimbo.ListOfFloats("EXTRA")
extra.setVectorValues([2.0] * 300000)
"""

READ = """
POURSUITE()
v = vimbo.getvectjev(%r)
# One write per line: the lines of two processes under mpirun never mix.
print("read %%d %%r %%r" %% (len(v), v[0], v[-1]), flush=True)
print("extra %%s" %% (vimbo.getvectjev(%r) is not None), flush=True)
FIN()
""" % (VALE % "KEPT", VALE % "EXTRA")

ORIGINAL = "read 20000 0.0 19999.0"


@pytest.fixture
def work():
    """A directory of its own, removed afterwards."""
    path = tempfile.mkdtemp(prefix="vb_saved_")
    yield path
    shutil.rmtree(path, ignore_errors=True)


def base_files(work):
    """The files of the bases in work (the unit files "fort.*" aside)."""
    return sorted(n for n in os.listdir(work) if not n.startswith("fort."))


def drop_leftovers(work):
    """Removes what a killed run leaves besides the saved base: its working
    copies and its volatile base."""
    for name in os.listdir(work):
        if name.endswith(".work") or name.startswith("vola."):
            os.remove(os.path.join(work, name))


def saved(work):
    status, out = run_script(SAVE, work, SMALL)
    assert status == 0, out
    return open(os.path.join(work, "glob.1"), "rb").read()


def assert_original(work, before=None):
    """The saved base is the one of the first run: byte for byte when
    before is given, and a continuation reads it back."""
    names = base_files(work)
    assert names == ["glob.1"], names
    if before is not None:
        assert open(os.path.join(work, "glob.1"), "rb").read() == before
    status, out = run_script(READ, work, SMALL)
    assert status == 0, out
    assert ORIGINAL in out and "extra False" in out, out


@pytest.mark.parametrize(
    "ending",
    [
        "raise RuntimeError('the script fails')",
        "os.kill(os.getpid(), signal.SIGINT)\ntime.sleep(5)",
    ],
    ids=["exception", "sigint"],
)
def test_a_failed_continuation_keeps_the_base_it_continued(work, ending):
    before = saved(work)
    status, out = run_script("import os, signal, time\n" + CHANGE + ending + "\n", work, SMALL)
    assert status != 0, out
    assert_original(work, before)


@pytest.mark.parametrize(
    "point, signo, fin",
    [
        ("records", signal.SIGKILL, "FIN()"),
        ("records", signal.SIGTERM, "FIN()"),
        ("written", signal.SIGKILL, "FIN()"),
        ("commit", signal.SIGKILL, "FIN()"),
        ("records", signal.SIGKILL, "FIN(RETASSAGE='OUI')"),
        ("copied", signal.SIGKILL, "FIN(RETASSAGE='OUI')"),
        ("commit", signal.SIGTERM, "FIN(RETASSAGE='OUI')"),
    ],
)
def test_a_save_cut_short_leaves_the_previous_base(work, point, signo, fin):
    before = saved(work)
    env = {"VIMBO_SAVE_STOP": "%s:%d" % (point, signo)}
    status, out = run_script(CHANGE + fin + "\n", work, SMALL, env=env)
    assert status == -signo, out
    # The killed run's working files stay behind; the saved base is whole.
    drop_leftovers(work)
    assert_original(work, before)


@pytest.mark.parametrize("fin", ["FIN()", "FIN(RETASSAGE='OUI')"])
def test_a_finished_save_replaces_the_base_as_a_whole(work, fin):
    saved(work)
    status, out = run_script(CHANGE + fin + "\n", work, SMALL)
    assert status == 0, out
    assert base_files(work) == ["glob.1"]
    status, out = run_script(READ, work, SMALL)
    assert status == 0, out
    assert "read 30000 -1.0 -1.0" in out and "extra True" in out, out


def test_objects_written_back_during_the_run_leave_the_saved_base(work):
    before = saved(work)
    # In debug mode every release writes the object back to its base, as the
    # unloading under a memory limit does; the run then dies before FIN.
    body = """
import os
POURSUITE()
kept = libvimbo.ListOfFloats("KEPT")
kept.setVectorValues([-1.0] * 20000)
vimbo.getvectjev(%r)
more = libvimbo.ListOfFloats("MORE")
more.setVectorValues([3.0] * 400000)
vimbo.getvectjev(%r)
os.kill(os.getpid(), 9)
""" % (VALE % "KEPT", VALE % "MORE")
    status, out = run_script(body, work, dict(SMALL, dbgjeveux=1))
    assert status == -9, out
    drop_leftovers(work)
    assert_original(work, before)


def test_a_second_run_on_a_base_in_use_is_refused(work):
    saved(work)
    script = "OPTIONS = %r\n" % SMALL + PRELUDE + """
import os, time
POURSUITE()
kept = libvimbo.ListOfFloats("KEPT")
kept.setVectorValues([5.0] * 100)
open("ready", "w").close()
for _ in range(600):
    if os.path.exists("go"):
        break
    time.sleep(0.05)
FIN()
"""
    first = subprocess.Popen([sys.executable, "-c", script], cwd=work, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    try:
        for _ in range(600):
            if os.path.exists(os.path.join(work, "ready")) or first.poll() is not None:
                break
            time.sleep(0.05)
        assert os.path.exists(os.path.join(work, "ready"))
        for body in ("DEBUT()\nFIN()\n", "POURSUITE()\nFIN()\n"):
            status, out = run_script(body, work, SMALL)
            assert status != 0, out
            assert "<JEVEUX1_93>" in out, out
    finally:
        open(os.path.join(work, "go"), "w").close()
        out, _ = first.communicate(timeout=60)
    assert first.returncode == 0, out
    os.remove(os.path.join(work, "ready"))
    os.remove(os.path.join(work, "go"))
    status, out = run_script(READ, work, SMALL)
    assert status == 0, out
    assert "read 100 5.0 5.0" in out, out


def test_a_full_disk_is_reported_and_the_previous_base_survives(work):
    disk = os.path.join(work, "disk")
    os.mkdir(disk)
    saved(disk)
    size = os.path.getsize(os.path.join(disk, "glob.1"))
    shutil.rmtree(disk)
    os.mkdir(disk)
    # Room for the saved base, its working copy and a little more, not for
    # the large object the continuation adds.
    room = 2 * size + 1024 * 1024
    mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % room, "tmpfs", disk],
                           capture_output=True, text=True)
    if mount.returncode != 0:
        pytest.skip("a small file system cannot be mounted here: " + mount.stderr.strip())
    try:
        before = saved(disk)
        body = CHANGE.replace("300000", "3000000") + "FIN()\n"
        status, out = run_script(body, disk, SMALL)
        assert status != 0, out
        assert "<JEVEUX1_94>" in out, out
        assert base_files(disk) == ["glob.1"]
        assert open(os.path.join(disk, "glob.1"), "rb").read() == before
        status, out = run_script(READ, disk, SMALL)
        assert status == 0 and ORIGINAL in out, out
    finally:
        subprocess.run(["umount", disk], capture_output=True)


def test_a_process_killed_in_a_parallel_save_leaves_every_base(work):
    mpirun = shutil.which("mpirun")
    if mpirun is None:
        pytest.skip("no mpirun")
    env = dict(OMPI_ALLOW_RUN_AS_ROOT="1", OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1",
               OMPI_MCA_rmaps_base_oversubscribe="1")
    args = [mpirun, "-n", "2", "--oversubscribe"]
    status, out = run_script(SAVE, work, SMALL, env=env, args=args)
    assert status == 0, out
    before = [open(os.path.join(work, "proc.%d" % r, "glob.1"), "rb").read() for r in range(2)]
    # Process 1 dies once its own copy is written; process 0 must not put
    # its copy in place either.
    stop = dict(env, VIMBO_SAVE_STOP="written:%d:1" % signal.SIGKILL)
    status, out = run_script(CHANGE + "FIN()\n", work, SMALL, env=stop, args=args)
    assert status != 0, out
    for r in range(2):
        rank_dir = os.path.join(work, "proc.%d" % r)
        assert open(os.path.join(rank_dir, "glob.1"), "rb").read() == before[r]
        drop_leftovers(rank_dir)
    status, out = run_script(READ, work, SMALL, env=env, args=args)
    assert status == 0, out
    assert out.count(ORIGINAL) == 2, out


def test_a_new_study_that_fails_at_its_start_keeps_the_base_saved_before(work):
    before = saved(work)
    elements = os.path.join(work, "no_catalogue")
    os.mkdir(elements)
    status, out = run_script("DEBUT()\nprint('not reached')\n", work, SMALL, env={"VIMBO_ELEMENTSDIR": elements})
    assert status == 6 and "<JEVEUX_12>" in out, out
    os.rmdir(elements)
    assert_original(work, before)
