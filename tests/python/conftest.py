import os
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@pytest.fixture
def registered():
    """A fresh options object and message log registered with vimbo_core."""
    from code_vimbo.testing import register_for_tests

    return register_for_tests()
