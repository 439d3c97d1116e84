"""Signals of a whole run, through the launcher in a child process."""
import os
import subprocess

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LAUNCHER = os.path.join(ROOT, "build", "vimbo")

PRELUDE = """
import ctypes, os, signal, resource
lib = ctypes.PyDLL(None)  # keeps the interpreter lock: the kernel calls into Python
lib.etausr.restype = ctypes.c_int64
lib.inisig()
"""


def run(code):
    return subprocess.run([LAUNCHER, "-c", PRELUDE + code], capture_output=True, text=True, timeout=60)


def test_cpu_time_limit_ends_the_run_with_status_24():
    # A real CPU limit of one second, then a busy loop.
    r = run("resource.setrlimit(resource.RLIMIT_CPU, (1, 5))\n"
            "while True:\n"
            "    pass\n")
    assert r.returncode == 24
    assert "SUPERVIS_38" in r.stdout


def test_floating_point_signal_ends_the_run_with_status_8():
    r = run("os.kill(os.getpid(), signal.SIGFPE)\nprint('still running')\n")
    assert r.returncode == 8
    assert "DVP_2" in r.stdout
    assert "still running" not in r.stdout


def test_user_signal_only_sets_the_flag():
    r = run("import code_vimbo.testing as t\n"
            "opts, log = t.register_for_tests()\n"
            "os.kill(os.getpid(), signal.SIGUSR1)\n"
            "print('flag', lib.etausr())\n"
            "lib.clrusr()\n"
            "print('flag', lib.etausr())\n")
    assert r.returncode == 0, r.stdout + r.stderr
    assert "flag 1" in r.stdout and r.stdout.rstrip().endswith("flag 0")
    assert r.stdout.count("SUPERVIS_96") == 1
