#!/bin/bash
# Runs every test: the GoogleTest units under CTest, then the whole runs
# through the launcher under pytest.
set -uo pipefail
cd "$(dirname "$0")/.."
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 OMPI_MCA_rmaps_base_oversubscribe=1
# What the tests put in the temporary directory (their work directories, MPI
# session directories, those of processes a test kills) goes into one
# directory of this run, removed at the end.
work=$(mktemp -d "${TMPDIR:-/tmp}/vbtest.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
status=0
(cd build && ctest -j 16 --output-on-failure --timeout 600) || status=1
./build/vimbo -m pytest -q -p no:cacheprovider tests/python || status=1
exit $status
