"""The communicator tree from the module libvimbo, on one process."""

import subprocess
import sys
import textwrap


def test_split_set_get_free_and_info():
    script = textwrap.dedent(
        """
        import libvimbo
        from code_vimbo.testing import register_for_tests
        register_for_tests()
        libvimbo.jeveux_init(0)
        world = libvimbo.vbmpi_get()
        print("info", libvimbo.vbmpi_info(world))
        child = libvimbo.vbmpi_split(world, 0, "HALF")
        print("child differs", child != world)
        libvimbo.vbmpi_set(child)
        print("current is child", libvimbo.vbmpi_get() == child)
        print("child info", libvimbo.vbmpi_info(child))
        libvimbo.vbmpi_set(world)
        libvimbo.vbmpi_free(child)
        print("back", libvimbo.vbmpi_get() == world)
        libvimbo.jeveux_finalize(0)
        """
    )
    proc = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60)
    out = proc.stdout
    assert proc.returncode == 0, out + proc.stderr
    assert "info [0, 1]" in out
    assert "child differs True" in out
    assert "current is child True" in out
    assert "child info [0, 1]" in out
    assert "back True" in out
