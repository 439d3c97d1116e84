"""The object-model core seen from Python: classes and module functions of
libvimbo, the object-name counter, saved keywords and the kernel's
information level."""

import libvimbo
import pytest

from test_messages import run_script


def test_root_classes_and_their_members():
    ds = libvimbo.DataStructure
    assert issubclass(libvimbo.DSWithCppPickling, ds)
    assert issubclass(libvimbo.ListOfFloats, ds)
    assert issubclass(libvimbo.ListOfIntegers, ds)
    with pytest.raises(TypeError):
        ds()
    for name in ("_ptr_sdj", "_ptr_cache", "id", "addDependency", "removeDependency", "resetDependencies",
                 "getDependencies", "getName", "userName", "getType", "setTitle", "getTitle", "debugPrint",
                 "build"):
        assert hasattr(ds, name), name
    doc = ds.getName.__doc__
    assert "\nReturn the internal (*Jeveux*) name of the *DataStructure*.\n" in doc
    assert "synchro (bool): To synchronize prints between processors (default: True)." in ds.debugPrint.__doc__
    assert isinstance(libvimbo.ListOfFloats.size, property)
    assert callable(libvimbo.debugJeveuxExists)
    assert callable(libvimbo.setFortranLoggingLevel)
    assert callable(libvimbo.resetFortranLoggingLevel)


def test_object_name_counter():
    naming = libvimbo.ResultNaming
    with pytest.raises(TypeError):
        naming()
    current = int(naming.getCurrentName(), 16)
    naming.initCounter(initValue=current + 255)
    assert naming.getCurrentName() == "%08x" % (current + 255)
    naming.initCounter(3)
    assert naming.getCurrentName() == "%08x" % (current + 255)
    with pytest.raises(TypeError):
        naming.initCounter(-1)


def test_counter_synchronised_on_one_process():
    status, out = run_script(
        """
        libvimbo.ResultNaming.initCounter(255)
        libvimbo.ResultNaming.syncCounter()
        print("name", libvimbo.ResultNaming.getCurrentName())
        libvimbo.setFortranLoggingLevel(level=2)
        libvimbo.resetFortranLoggingLevel()
        """
    )
    assert status == 0, out
    assert "name 000000ff" in out


def test_saved_keywords():
    saver = libvimbo.SyntaxSaver("AFFE_CHAR_MECA", 7, {"MODELE": "MO", "DDL_IMPO": {"DX": 0.0}})
    assert isinstance(saver, libvimbo.SyntaxSaver)
    with pytest.raises(IndexError):
        libvimbo.SyntaxSaver("CMD", 7, {"EMPTY": []})
    with pytest.raises(RuntimeError, match="Not allowed"):
        libvimbo.SyntaxSaver("CMD", 7, {"F": {"D": {"x": 1}}})
    with pytest.raises(RuntimeError):
        libvimbo.SyntaxSaver("CMD", 7, {"N": None})


def test_counter_synchronised_across_processes(tmp_path):
    """Processes whose counters are 3, 7 and 5 all hold 7 afterwards."""
    import os
    import shutil
    import subprocess
    import sys

    mpirun = shutil.which("mpirun")
    if mpirun is None:
        pytest.skip("no mpirun")
    script = tmp_path / "sync.py"
    script.write_text(
        "import os\n"
        "import libvimbo\n"
        "from code_vimbo.testing import register_for_tests\n"
        "register_for_tests()\n"
        "libvimbo.jeveux_init(0)\n"
        "rank = int(os.environ['OMPI_COMM_WORLD_RANK'])\n"
        "libvimbo.ResultNaming.initCounter((3, 7, 5)[rank])\n"
        "libvimbo.ResultNaming.syncCounter()\n"
        "open('name.%d' % rank, 'w').write(libvimbo.ResultNaming.getCurrentName())\n"
    )
    env = dict(
        os.environ,
        OMPI_ALLOW_RUN_AS_ROOT="1",
        OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1",
        OMPI_MCA_rmaps_base_oversubscribe="1",
    )
    proc = subprocess.run(
        [mpirun, "-n", "3", "--oversubscribe", sys.executable, str(script)],
        env=env, capture_output=True, text=True, timeout=120, cwd=tmp_path,
    )
    out = proc.stdout + proc.stderr
    assert proc.returncode == 0, out
    # Each process writes its answer to a file of its own: the outputs of the
    # processes interleave on the pipe.
    for rank in range(3):
        assert (tmp_path / f"name.{rank}").read_text() == "00000007", out
