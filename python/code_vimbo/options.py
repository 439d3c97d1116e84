"""Run options read by name from the compiled core."""


class Options:
    """Options of a run; the kernel reads them with get_option(name)."""

    DEFAULTS = {
        "memory": 2048.0,
        "tpmax": 86400.0,
        "maxbase": 2048.0 * 1024.0,
        "numthreads": 1,
        "dbgjeveux": 0,
        "repglob": ".",
        "repvola": ".",
        "TestMode": 0,
        "Continue": 0,
        "WarningAsError": 0,
    }

    def __init__(self, **values):
        self._values = dict(self.DEFAULTS)
        self._values.update(values)

    def get_option(self, name):
        return self._values.get(name.strip())

    def set_option(self, name, value):
        self._values[name.strip()] = value
