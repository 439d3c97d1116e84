"""The message log: formats and prints the kernel's messages by key.

The kernel hands every message to the log as (kind, key, texts, ints, reals,
num_except, files=...): the letter pair padded to 2 characters, the key padded
to 24, tuples of texts, integers and reals, and the exception number. The log
keeps every message in `history` so that tests can inspect what was reported.
"""

import sys

# Texts of the messages the kernel itself emits; {k1}, {i1}, {r1} ... name the
# text, integer and real arguments (from 1). Other keys are printed with their
# arguments as they arrive.
TEXTS = {
    "CATAMESS_3": "The alarm {k1} is treated as an error (WarningAsError is set).",
    "CATAMESS_55": "A fatal error occurred while another fatal error was being processed.",
    "CATAMESS_69": "The objects of the result {k1} of the failed command are destroyed.",
    "CATAMESS_70": "The result {k1} of the failed command is kept.",
    "DVP_1": "Assertion failed: {k1} (file {k2}, line {i1}).",
    "DVP_2": "Floating-point exception.",
    "DVP_6": "Work memory is still allocated at the end of the command.",
    "JEVEUX1_73": "Memory limit of the store raised (outside the store: {r1} MB, "
    "process size: {r2} MB, increase: {r3} MB).",
    "SUPERVIS_3": "An operator left a store mark open ({k1}).",
    "SUPERVIS_38": "The CPU time limit is reached.",
    "SUPERVIS_39": "Signal {k1} received: the command is interrupted, its result is kept.",
    "SUPERVIS_50": "There is no operator number {i1}.",
    "SUPERVIS_51": "Operator number {i1} is not available in this build.",
    "SUPERVIS_61": "Invalid operator number {i1}.",
    "SUPERVIS_63": "Time limit exceeded by {r1} s: the command is interrupted.",
    "VIDE_1": "{k1}",
}

KINDS = {
    "E": "ERROR",
    "F": "FATAL",
    "I": "INFO",
    "M": "FATAL",
    "A": "ALARM",
    "S": "EXCEPTION",
    "Z": "EXCEPTION",
    "D": "DEBUG",
}


def format_message(key, texts, ints, reals):
    """Text of a message: the catalogue text when known, else its arguments."""
    fmt = TEXTS.get(key)
    if fmt is not None:
        values = {}
        for prefix, args in (("k", texts), ("i", ints), ("r", reals)):
            for i, arg in enumerate(args, 1):
                values[f"{prefix}{i}"] = arg
        try:
            return fmt.format(**values)
        except (KeyError, IndexError):
            pass
    return " ".join(str(a) for a in (*texts, *ints, *reals))


class MessageLog:
    """Callable message log; keeps every message it receives in `history`."""

    def __init__(self, stream=None):
        self.stream = stream
        self.history = []
        # (kind, key, files) exactly as received, blank padding included.
        self.raw = []
        self.disabled = set()
        self.counts = {kind: 0 for kind in KINDS}
        self._continued = False

    def __call__(self, kind, key, texts, ints, reals, num_except=0, files=""):
        self.raw.append((kind, key, files))
        kind = kind.strip()
        key = key.strip()
        entry = (kind, key, tuple(texts), tuple(ints), tuple(reals), num_except)
        self.history.append(entry)
        letter = kind[:1]
        if not self._continued and letter in self.counts:
            self.counts[letter] += 1
        self._continued = kind.endswith("+")
        if letter == "A" and key in self.disabled:
            return
        stream = self.stream or sys.stdout
        label = KINDS.get(letter, "FATAL")
        stream.write(f"<{label}> <{key}> {format_message(key, texts, ints, reals)}\n")
        stream.flush()

    def keys(self):
        """The keys received, in order."""
        return [entry[1] for entry in self.history]

    def clear(self):
        self.history.clear()
        self.raw.clear()

    def check_counter(self, code=0):
        """End-of-run check: the number of error messages (E) issued."""
        return self.counts["E"]

    def disable_alarm(self, key, hide=True):
        self.disabled.add(key.strip())

    def reset_alarm(self, key, hide=True):
        self.disabled.discard(key.strip())

    def get_info_alarm_nb(self):
        """Number of alarms issued."""
        return self.counts["A"]
