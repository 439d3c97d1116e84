def test_builtin_modules_and_register(registered):
    import vimbo_core
    import vimbo
    import vimbo_fonctions  # noqa: F401

    options, log = registered
    assert vimbo_core.get_option == options.get_option
    assert vimbo_core.get_option("memory") == options.get_option("memory")
