# Third-party libraries, all from Debian's packages (see scripts/install_deps.sh).
find_package(PkgConfig REQUIRED)

find_package(MPI REQUIRED COMPONENTS C)
target_compile_definitions(MPI::MPI_C INTERFACE OMPI_SKIP_MPICXX=1 MPICH_SKIP_MPICXX=1)

find_package(OpenMP REQUIRED COMPONENTS CXX)

set(BLA_VENDOR OpenBLAS)
find_package(BLAS REQUIRED)
find_package(LAPACK REQUIRED)

pkg_check_modules(PETSC REQUIRED IMPORTED_TARGET PETSc)

find_path(MUMPS_INCLUDE_DIR dmumps_c.h REQUIRED)
foreach(l dmumps zmumps smumps cmumps mumps_common pord)
  find_library(MUMPS_${l}_LIB ${l} REQUIRED)
  list(APPEND MUMPS_LIBRARIES ${MUMPS_${l}_LIB})
endforeach()
add_library(mumps::mumps INTERFACE IMPORTED)
target_include_directories(mumps::mumps INTERFACE ${MUMPS_INCLUDE_DIR})
target_link_libraries(mumps::mumps INTERFACE ${MUMPS_LIBRARIES} MPI::MPI_C)

find_path(SCOTCH_INCLUDE_DIR scotch.h PATH_SUFFIXES scotch REQUIRED)
find_library(SCOTCH_LIB scotch REQUIRED)
find_library(SCOTCHERR_LIB scotcherr REQUIRED)
find_library(PTSCOTCH_LIB ptscotch REQUIRED)
find_library(PTSCOTCHERR_LIB ptscotcherr REQUIRED)
add_library(scotch::scotch INTERFACE IMPORTED)
target_include_directories(scotch::scotch INTERFACE ${SCOTCH_INCLUDE_DIR})
target_link_libraries(scotch::scotch INTERFACE ${SCOTCH_LIB} ${SCOTCHERR_LIB})
add_library(scotch::ptscotch INTERFACE IMPORTED)
target_include_directories(scotch::ptscotch INTERFACE ${SCOTCH_INCLUDE_DIR})
target_link_libraries(scotch::ptscotch INTERFACE ${PTSCOTCH_LIB} ${SCOTCH_LIB} ${PTSCOTCHERR_LIB} MPI::MPI_C)

pkg_check_modules(HDF5 REQUIRED IMPORTED_TARGET hdf5-openmpi)

find_path(MED_INCLUDE_DIR med.h REQUIRED)
find_library(MEDC_LIB medC REQUIRED)
add_library(med::medC INTERFACE IMPORTED)
target_include_directories(med::medC INTERFACE ${MED_INCLUDE_DIR})
target_link_libraries(med::medC INTERFACE ${MEDC_LIB} PkgConfig::HDF5 MPI::MPI_C)

find_package(superlu CONFIG REQUIRED)

# Debian's interpreter (a pyenv one without NumPy may come first on PATH).
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "")
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter Development.Module Development.Embed NumPy)
find_package(pybind11 CONFIG REQUIRED)

find_package(GTest REQUIRED)
