import os

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
