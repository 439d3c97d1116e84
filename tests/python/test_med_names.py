"""MED names of meshes and fields as the module vimbo gives them."""
import pytest


@pytest.mark.parametrize(
    "args, name",
    [
        (("MA",), "MA"),
        (("MAILLAGE",), "MAILLAGE"),
        (("M1      ",), "M1"),
    ],
)
def test_mesh_name(registered, args, name):
    import vimbo

    assert vimbo.mdnoma(*args) == name


@pytest.mark.parametrize(
    "args, name",
    [
        ((0, "RESU", "DEPL", ""), "RESU"),
        ((1, "RESU", "DEPL", ""), "RESU____DEPL"),
        ((1, "R", "DEPL", "ignored"), "R_______DEPL"),
        ((1, "EVOLNOLI", "SIEF_ELGA", ""), "EVOLNOLISIEF_ELGA"),
    ],
)
def test_field_name(registered, args, name):
    import vimbo

    assert vimbo.mdnoch(*args) == name
