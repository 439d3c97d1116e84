"""The message log: formats and prints the kernel's messages by key.

The kernel hands every message to the log as (kind, key, texts, ints, reals,
num_except, files=...): the letter pair padded to 2 characters, the key padded
to 24, tuples of texts, integers and reals, and the exception number. The log
keeps every message in `history` so that tests can inspect what was reported.
"""

import re
import sys

from code_vimbo.message_texts import TEXTS

# A placeholder of a message text: kind letter, position (or * for all the
# arguments of that kind) and an optional format.
_PLACEHOLDER = re.compile(r"\{([kir])(\d+|\*)(?::([^{}]*))?\}")


def _show(kind, value, style):
    """One argument as it appears in a text."""
    if style:
        return format(value, style)
    if kind == "r" and isinstance(value, float):
        return format(value, ".6g")
    return str(value)


def fill_text(fmt, texts, ints, reals):
    """Fills the placeholders of fmt; a missing argument raises IndexError."""
    args = {"k": tuple(texts), "i": tuple(ints), "r": tuple(reals)}

    def one(match):
        kind, pos, style = match.groups()
        values = args[kind]
        if pos == "*":
            return ", ".join(_show(kind, v, style) for v in values)
        index = int(pos)
        if index < 1:
            raise IndexError(pos)
        return _show(kind, values[index - 1], style)

    return _PLACEHOLDER.sub(one, fmt)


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
    """Text of a message: the text of its key filled with its arguments; a key
    without text, or a call whose arguments do not fit the text, gives the
    arguments as they arrive."""
    fmt = TEXTS.get(key)
    if fmt is not None:
        try:
            return fill_text(fmt, texts, ints, reals)
        except (IndexError, ValueError, TypeError):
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
