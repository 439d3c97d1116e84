"""Start and end of MPI, and the paths that end a process (assertion and
failure exits of the MPI layer, aborts of every process), run in child
processes alone or under mpirun."""
import os
import shutil
import signal
import subprocess
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _bin_dir():
    for path in sys.path:
        if path and os.path.exists(os.path.join(path, "libvimbo.so")):
            return os.path.join(os.path.dirname(path), "bin")
    return os.path.join(ROOT, "build", "bin")


DRIVER = os.path.join(_bin_dir(), "mpi_scenarios")
ENV = dict(
    os.environ,
    OMPI_ALLOW_RUN_AS_ROOT="1",
    OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1",
    OMPI_MCA_rmaps_base_oversubscribe="1",
)
START = ["checking MPI initialization...", "using COMM_WORLD."]
END = ["End of the Code_Vimbo execution", "Code_Vimbo MPI exits normally", "Exited"]
ABORTED = -signal.SIGABRT


def run(scenario, nprocs=0):
    cmd = [DRIVER, scenario]
    if nprocs:
        cmd = [shutil.which("mpirun"), "-n", str(nprocs), "--oversubscribe"] + cmd
    proc = subprocess.run(cmd, env=ENV, capture_output=True, text=True, timeout=60)
    return proc.returncode, proc.stdout.splitlines()


def assertion_exit(lines, text):
    """The three lines of the assertion exit of the MPI layer, with text."""
    idx = next(i for i, line in enumerate(lines) if line.startswith("DEBUG: "))
    first, second = lines[idx], lines[idx + 1]
    head = first.split(": ")[0] + ": " + first.split(": ")[1] + ": "
    assert first == head + head + text
    assert second == head + "ABORT - exit code 17"


pytestmark = pytest.mark.skipif(not os.path.exists(DRIVER), reason="scenario driver not built")


@pytest.mark.parametrize(
    "scenario, lines",
    [
        ("init_plain", START + ["calling MPI_Init...", "ROOT WORLD 1", "SCENARIO END"] + END),
        ("init_after_mpi", START + ["MPI is initialized.", "SCENARIO END"] + END),
        (
            "init_with_comm",
            [
                "checking MPI initialization...",
                "using MPI communicator passed in argument.",
                "MPI is initialized.",
                "ROOT_IS_GIVEN 1 PETSC_WORLD_IS_GIVEN 1",
                "SCENARIO END",
            ]
            + END,
        ),
        # MPI finalised before the exit handler: it is not finalised again.
        ("finalized_before_exit", START + ["calling MPI_Init...", "SCENARIO END"] + END),
    ],
)
def test_start_and_end_lines(scenario, lines):
    code, out = run(scenario)
    assert code == 0
    assert out == lines


@pytest.mark.parametrize(
    "scenario, text",
    [
        ("init_after_petsc", "Assertion failed: initializedByPetsc4Py == PETSC_FALSE"),
        ("too_many_children", "Assertion failed: parent->nbchild < MAX_CHILDS"),
        ("free_with_child", "Assertion failed: node->nbchild == 0"),
        ("unknown_handle", "Assertion failed: node"),
        ("bad_action", "Assertion failed: 0"),
        ("error_handler_success", "Assertion failed: *err != MPI_SUCCESS"),
        (
            "node_sendrecv_invalid",
            "Invalid communicator: MPI_Sendrecv( sendbuf, sendcnt, sendtype, recv, sendtag, recvbuf, recvcnt, "
            "recvtype, source, recvtag, node->id, MPI_STATUS_IGNORE )",
        ),
        (
            "scan_invalid",
            "Invalid communicator: MPI_Scan( (void *)sendbuf, (void *)recvbuf, *count, MPI_INTEGER4, mpiop, mpicom )",
        ),
        (
            "allreduce_invalid",
            "Unknown error: MPI_Allreduce( (void *)sendbuf, (void *)recvbuf, *count, MPI_INTEGER4, mpiop, mpicom )",
        ),
        ("bcast_bad_count", "Unknown error: MPI_Bcast( buffer, count, datatype, root, node->id )"),
        (
            "gatherv_bad_count",
            "Assertion failed: MPI_Gatherv( sendbuf, sendcnt, sendtype, recvbuf, recvcnt, displ, recvtype, root, "
            "node->id ) == MPI_SUCCESS",
        ),
    ],
)
def test_failed_checks_abort_the_process(scenario, text):
    code, out = run(scenario)
    assert code == ABORTED
    assertion_exit(out, text)
    assert "SCENARIO END" not in out
    assert "Exited" not in out
    if scenario == "too_many_children":
        assert "CHILDREN 2000" in out


def test_error_handler_reports_the_mpi_error_then_the_fatal_message():
    code, out = run("error_handler")
    # The driver's message service ends the process with 3 on a fatal message.
    assert code == 3
    idx = out.index("<F> MPI Error code 2:")
    assert out[idx - 1] == ""
    assert out[idx + 1].startswith("    ") and len(out[idx + 1].strip()) > 0
    assert out[idx + 2 :] == ["", "UTMESS F APPELMPI_5"]


def test_warn_without_exception_on_one_process_only_returns():
    code, out = run("warn_abort")
    assert code == 0
    assert "WARN RETURNED" in out


@pytest.mark.parametrize("nprocs", [2, 4])
def test_error_on_one_process_aborts_every_process(nprocs):
    code, out = run("warn_abort", nprocs)
    assert code == 6
    assert "calling MPI_Abort with errorcode 6..." in out
    assert "WARN RETURNED" not in out
    assert "SCENARIO END" not in out
