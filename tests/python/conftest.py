import os
import shutil
import tempfile

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The session's base directory of test directories when the session made it.
_OWN_BASETEMP = pytest.StashKey[str]()


def pytest_configure(config):
    """The tests' directories go under a fresh directory of this session,
    removed at its end (pytest would otherwise keep the last sessions')."""
    if config.option.basetemp is None:
        config.option.basetemp = tempfile.mkdtemp(prefix="vbpy")
        config.stash[_OWN_BASETEMP] = config.option.basetemp


def pytest_unconfigure(config):
    directory = config.stash.get(_OWN_BASETEMP, None)
    if directory is not None:
        shutil.rmtree(directory, ignore_errors=True)


@pytest.fixture(autouse=True)
def run_directory(tmp_path, monkeypatch):
    """Every test runs in its own directory: the bases and unit files a run
    writes in its working directory stay out of the source tree."""
    monkeypatch.chdir(tmp_path)
    return tmp_path


@pytest.fixture
def registered():
    """A fresh options object and message log registered with vimbo_core."""
    from code_vimbo.testing import register_for_tests

    return register_for_tests()
