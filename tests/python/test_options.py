import numbers

from code_vimbo.options import LogicalUnits, Options


def test_option_names_read_by_the_kernel_have_values_of_their_kind():
    options = Options()
    for name in ("dbgjeveux", "numthreads", "versMAJ", "versMIN", "versSUB", "TestMode", "Continue", "WarningAsError"):
        assert isinstance(options.get_option(name), int), name
    for name in ("memory", "tpmax", "maxbase"):
        assert isinstance(options.get_option(name), numbers.Real), name
    for name, width in (("repglob", 128), ("repvola", 128), ("versionD0", 8), ("hostname", 16),
                        ("system", 16), ("processor", 16), ("versLabel", 36), ("date", 16)):
        value = options.get_option(name)
        assert isinstance(value, str) and value, name
    assert len(options.get_option("versionD0")) <= 8
    # The kernel may pass names at full width.
    assert options.get_option("memory  ") == options.get_option("memory")
    assert options.get_option("no_such_option") is None


def test_time_limit_and_written_options():
    options = Options(tpmax=1000.0)
    options.sub_tpmax(100.0)
    assert options.get_option("tpmax") == 900.0
    options.set_option("sdveri", 1)
    assert options.get_option("sdveri") == 1


def test_random_numbers_restart_with_the_seed():
    options = Options()
    options.iniran(3)
    first = [options.getran() for _ in range(3)]
    options.iniran(3)
    assert [options.getran() for _ in range(3)] == first
    assert all(isinstance(v, tuple) and len(v) == 1 and 0.0 <= v[0] < 1.0 for v in first)


def test_logical_units_are_handed_out_and_taken_back():
    units = LogicalUnits()
    a = units.open("a.txt", 0, 1)
    b = units.open("b.txt", 0, 1)
    assert isinstance(a.unit, int) and a.unit != b.unit
    assert a.unit not in LogicalUnits.RESERVED
    units.release_from_number(a.unit)
    assert units.open("c.txt", 0, 1).unit == a.unit


def test_options_object_supplies_the_command_factory():
    options = Options()
    cmd = options.syntax("DEBUT")
    assert cmd.getName() == "DEBUT"
    assert cmd.getoper() == 0
    assert isinstance(options.checksd("MA", "sd_maillage"), int)
