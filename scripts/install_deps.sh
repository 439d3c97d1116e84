#!/bin/bash
# Installs the Debian packages the system builds and runs with. Safe to rerun:
# it installs only what is missing, waiting for the package lock if needed.
set -euo pipefail
PKGS=(g++ gfortran cmake ninja-build ccache pkg-config make git
  libopenmpi-dev openmpi-bin
  libopenblas-dev libopenblas-openmp-dev liblapack-dev liblapacke-dev
  petsc-dev libpetsc-real-dev libhypre-dev
  libmumps-dev libscotch-dev libptscotch-dev
  libhdf5-openmpi-dev hdf5-tools libmedc-dev libmed-tools
  libsuperlu-dev
  python3-dev python3-numpy python3-pytest pybind11-dev
  python3-petsc4py python3-mpi4py
  googletest libgtest-dev libgmock-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
