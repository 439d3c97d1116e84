#!/bin/bash
# Runs every test: the GoogleTest units under CTest, then the whole runs
# through the launcher under pytest.
set -uo pipefail
cd "$(dirname "$0")/.."
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 OMPI_MCA_rmaps_base_oversubscribe=1
status=0
(cd build && ctest -j 16 --output-on-failure --timeout 600) || status=1
./build/vimbo -m pytest -q -p no:cacheprovider tests/python || status=1
exit $status
