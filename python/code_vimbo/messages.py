"""The message log: formats and prints the kernel's messages by key."""

import sys


class MessageLog:
    """Callable message log; keeps every message it receives in `history`."""

    def __init__(self):
        self.history = []

    def __call__(self, kind, key, texts, ints, reals, num_except=0, files=""):
        kind = kind.strip()
        key = key.strip()
        self.history.append((kind, key, tuple(texts), tuple(ints), tuple(reals), num_except))
        args = " ".join(str(a) for a in (*texts, *ints, *reals))
        sys.stdout.write(f"<{kind}> <{key}> {args}\n")
        sys.stdout.flush()
