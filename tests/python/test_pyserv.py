"""Functions of the built-in modules seen from Python: memory figures,
MPI_Warn's argument, service placeholders, the stand-in's behaviour
catalogue, and the material-property names exported by the entry library."""
import ctypes
import os

import pytest

from conftest import ROOT

TESTLIB = os.path.join(ROOT, "build", "testlib")


def test_memory_figures_by_name(registered):
    import vimbo_core

    assert vimbo_core.get_mem_stat() == ((), 0)
    values, iret = vimbo_core.get_mem_stat("VMPEAK", "VMSIZE")
    assert iret == 0 and all(isinstance(v, float) and v > 0 for v in values)
    values, iret = vimbo_core.get_mem_stat("VMSIZE", "NOTHING")
    assert len(values) == 2 and iret == -1


def test_mpi_warn_takes_an_integer(registered):
    import vimbo_core

    with pytest.raises(TypeError):
        vimbo_core.MPI_Warn("1")
    assert vimbo_core.MPI_Warn(1) is None


def test_service_functions_registered_and_placeholders(registered):
    import vimbo

    for name in ("fclose", "ulopen", "affiche", "impers", "argv", "getvectjev", "getcolljev",
                 "jeveux_getobjects", "jeveux_getattr", "jeveux_exists"):
        assert callable(getattr(vimbo, name)), name
    assert vimbo.argv("a", 1) is None
    assert vimbo.impers() is None
    assert "dans un tuple" in vimbo.getvectjev.__doc__
    with pytest.raises(TypeError):
        vimbo.getvectjev()


def test_behaviour_catalogue_of_the_stand_in():
    from code_vimbo.options import Options

    cat = Options().catalc
    ident = cat.create(("ELAS",))
    assert isinstance(ident, str) and len(ident) <= 16
    padded = ident.ljust(16)
    assert cat.get_info(padded) == (1, 1, 0)
    assert cat.get_vari(padded) == ("VIDE",)
    assert cat.get_variexte(padded) == ()
    assert cat.get_algo(padded)[0] == "ANALYTIQUE"
    assert cat.query(padded, "DEFORMATION     ", "PETIT           ") == 1
    assert cat.query(padded, "DEFORMATION", "GDEF_LOG") == 0
    assert cat.get_kit(("KIT_DDI", "ELAS", "VMIS_ISOT_LINE", "", "")) == ("ELAS", "VMIS_ISOT_LINE", "", "")
    with pytest.raises(ValueError):
        cat.get_kit(("KIT_DDI", "ELAS", "", ""))
    cat.discard(padded)
    with pytest.raises(KeyError):
        cat.get_type(padded)
    cat.create(("VMIS_ISOT_LINE", ""))
    cat.discard()
    with pytest.raises(KeyError):
        cat.create(("NO_SUCH_LAW",))


def test_material_property_names_through_a_plain_function_interface():
    lib = ctypes.CDLL(os.path.join(ROOT, "build", "lib", "libkermain.so"))
    libc = ctypes.CDLL(None)
    fn = lib.getMaterialPropertiesNames
    fn.restype = ctypes.POINTER(ctypes.c_void_p)
    fn.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint)]
    count = ctypes.c_uint(0)
    names = fn(b"Tridimensional", os.path.join(TESTLIB, "libvb_test_mfront.so").encode(), b"isoboth",
               ctypes.byref(count))
    got = [ctypes.string_at(names[i]).decode() for i in range(count.value)]
    for i in range(count.value):
        libc.free(ctypes.c_void_p(names[i]))
    libc.free(ctypes.cast(names, ctypes.c_void_p))
    assert got == ["YoungModulus", "PoissonRatio", "ThermalExpansion", "A_0", "A_1"]
    # A failure comes back as no names, never as an exception through the interface.
    assert not fn(b"Tridimensional", b"/nonexistent/lib.so", b"x", ctypes.byref(count))
    assert count.value == 0
