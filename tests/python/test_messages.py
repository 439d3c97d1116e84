"""Error modes seen from Python, and the stand-in message log.

Each scenario that sets an error mode runs in its own process: the first mode
set holds for the life of the process.
"""

import subprocess
import sys
import textwrap

from code_vimbo.messages import MessageLog

PRELUDE = """
import libvimbo
from code_vimbo import registration
from code_vimbo.messages import MessageLog
from code_vimbo.options import Options

class QuietLog(MessageLog):
    # No first command runs in these scenarios: the clean-up after each
    # command recreates the small volatile base of the kernel's start, whose
    # reports are not what these scenarios check.
    def __call__(self, kind, key, *args, **kwargs):
        if kind.strip() == "I" and key.strip() in ("JEVEUX_63", "JEVEUX_45"):
            return
        return super().__call__(kind, key, *args, **kwargs)

options, log = registration.register(Options(), QuietLog())
libvimbo.jeveux_init(0)

class Command:
    def __init__(self, number, result=" "):
        self.number = number
        self.result = result
    def getoper(self):
        return self.number
    def getres(self):
        return (self.result, " ", "TEST")

def reported():
    # The messages received, less the information messages of the volatile
    # base being recreated after a command (always past its threshold here).
    return [e for e in log.history if not (e[0] == "I" and e[1] in ("JEVEUX_63", "JEVEUX_45"))]
"""


def run_script(body):
    """Runs PRELUDE + body in a fresh launcher process; answers (status, stdout)."""
    script = PRELUDE + textwrap.dedent(body)
    proc = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    return proc.returncode, proc.stdout + proc.stderr


def test_abort_mode_ends_the_run_with_status_6():
    status, out = run_script(
        """
        print("mode", libvimbo.onFatalError())
        libvimbo.call_oper(Command(197), 0)
        print("still running")
        """
    )
    assert status == 6, out
    assert "mode ABORT" in out
    assert "<SUPERVIS_51>" in out
    assert "still running" not in out


def test_first_mode_abort_is_locked():
    status, out = run_script(
        """
        assert libvimbo.onFatalError("ABORT") == "ABORT"
        assert libvimbo.onFatalError("EXCEPTION") == "ABORT"
        assert libvimbo.onFatalError("EXCEPTION+VALID") == "ABORT"
        assert libvimbo.onFatalError("INIT") == "ABORT"
        assert libvimbo.onFatalError() == "ABORT"
        print("locked")
        """
    )
    assert status == 0, out
    assert "locked" in out


def test_on_fatal_error_answers_and_sets():
    status, out = run_script(
        """
        assert libvimbo.onFatalError() == "ABORT"
        assert libvimbo.onFatalError("EXCEPTION") == "EXCEPTION"
        assert libvimbo.onFatalError("exception") == "EXCEPTION"
        assert libvimbo.onFatalError(" EXCEPTION+VALID") == "EXCEPTION"
        assert libvimbo.onFatalError("EXCEPTION+VALID") == "EXCEPTION+VALID"
        assert libvimbo.onFatalError("INIT") == "INIT"
        assert libvimbo.onFatalError() == "EXCEPTION"
        assert libvimbo.onFatalError("ABORT") == "ABORT"
        assert libvimbo.onFatalError("EXCEPTION") == "EXCEPTION"
        print("modes ok")
        """
    )
    assert status == 0, out
    assert "modes ok" in out


def test_fatal_in_exception_mode_reaches_python_with_key_and_arguments():
    status, out = run_script(
        """
        libvimbo.onFatalError("EXCEPTION")
        log.clear()
        try:
            libvimbo.call_oper(Command(197, "RESU"), 0)
        except libvimbo.VimboError as exc:
            print("raised", exc.args)
        keys = [entry[1] for entry in reported()]
        print("keys", keys)
        """
    )
    assert status == 0, out
    assert "raised ('SUPERVIS_51', ('',), (197,), (0.0,))" in out
    assert "keys ['SUPERVIS_51', 'CATAMESS_69']" in out


def test_message_log_counts_and_disables_alarms():
    class Sink:
        def __init__(self):
            self.text = ""

        def write(self, s):
            self.text += s

        def flush(self):
            pass

    sink = Sink()
    log = MessageLog(stream=sink)
    log("A ", "ALARM_1".ljust(24), ("x",), (0,), (0.0,), 0, files=" " * 256)
    log.disable_alarm("ALARM_1", True)
    log("A ", "ALARM_1".ljust(24), ("x",), (0,), (0.0,), 0, files="")
    log("E+", "ERR_1", (), (), (), 0)
    log("E ", "ERR_2", (), (), (), 0)
    log("I ", "SUPERVIS_50", ("",), (5,), (0.0,), 1)
    assert log.get_info_alarm_nb() == 2
    assert log.check_counter(0) == 1
    assert sink.text.count("ALARM_1") == 1
    assert "5" in sink.text.splitlines()[-1]
    assert log.history[0] == ("A", "ALARM_1", ("x",), (0,), (0.0,), 0)
    assert log.raw[0][1] == "ALARM_1".ljust(24)
    log.reset_alarm("ALARM_1", True)
    log("A ", "ALARM_1", (), (), (), 0)
    assert sink.text.count("ALARM_1") == 2
