"""The bundled example: starts the system and shows what it can do so far."""


def main():
    import libvimbo  # noqa: F401  (loads the compiled core)
    import vimbo_core
    from .options import Options
    from .messages import MessageLog

    options, log = Options(), MessageLog()
    vimbo_core.register(options, log)
    print("memory limit (MB):", vimbo_core.get_option("memory"))
