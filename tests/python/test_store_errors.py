"""Fatal messages of the store in a run whose error mode is EXCEPTION: raised
to Python with their key, and the run goes on normally."""

from test_run import run_script

# (object, attribute, key): attributes read inside the store's own level.
CASES = [
    ("&CATA.GD.NOMCMP", "LONMAX", "JEVEUX1_04"),  # whole collection of variable length
    ("&CATA.GD.NOMCMP", "LONUTI", "JEVEUX1_04"),
    ("&CATA.GD.NOMCMP", "NOTHING", "JEVEUX1_04"),
    ("&CATA.TM.TMDIM", "NOMMAX", "JEVEUX1_10"),  # not a repertory of names
    ("&CATA.ABSENT", "LONMAX", "JEVEUX_26"),
]


def test_store_errors_raise_and_the_run_goes_on(tmp_path):
    status, out = run_script(
        """
        DEBUT()
        libvimbo.onFatalError("EXCEPTION")
        for k, (name, attribute, key) in enumerate(%r):
            try:
                vimbo.jeveux_getattr(name, attribute)
                print("nothing raised", name, attribute)
            except libvimbo.VimboError as exc:
                print("raised", exc.args[0], "expected", key)
            values = libvimbo.ListOfFloats("NEXT%%d" %% k)
            values.setVectorValues([1.0, 2.5])
            print("next", values.getValues())
        FIN()
        """
        % (CASES,),
        tmp_path,
    )
    assert status == 0, out
    for name, attribute, key in CASES:
        assert "raised %s expected %s" % (key, key) in out, out
    assert out.count("next [1.0, 2.5]") == len(CASES), out
    assert "JEVEUX_06" not in out
