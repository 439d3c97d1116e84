# The six deliverables. Only libkermain names the five others as needed
# libraries; their symbols resolve against one another in the common load of
# libkermain (the interpreter loads it as the module libvimbo). CMake cannot
# express that cycle with target_link_libraries, so the five are linked only
# to third-party libraries and may keep undefined symbols.

# Optional arguments are designated-initializer structs: missing fields are intended.
set(VB_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Headers shared by every deliverable.
add_library(vimbo_headers INTERFACE)
target_include_directories(vimbo_headers INTERFACE
  ${PROJECT_SOURCE_DIR}/kernum/include
  ${PROJECT_SOURCE_DIR}/kernum
  ${PROJECT_SOURCE_DIR}/kersys
  ${PROJECT_SOURCE_DIR}/kerobj)
target_link_libraries(vimbo_headers INTERFACE MPI::MPI_C)

# Python headers only (no libpython: the interpreter that loads us provides it).
add_library(vimbo_python_headers INTERFACE)
target_link_libraries(vimbo_python_headers INTERFACE Python3::Module Python3::NumPy)

function(vb_collect out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE f CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${f})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(vb_deliverable name)
  target_link_libraries(${name} PRIVATE vimbo_headers)
  target_compile_options(${name} PRIVATE ${VB_WARNINGS} -fno-strict-aliasing)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
endfunction()

# libkernum: the kernel (no Python).
vb_collect(KERNUM_SOURCES kernum)
list(FILTER KERNUM_SOURCES EXCLUDE REGEX "/kernum/third_party_interf/")
add_library(kernum SHARED ${KERNUM_SOURCES})
vb_deliverable(kernum)
target_link_libraries(kernum PRIVATE OpenMP::OpenMP_CXX LAPACK::LAPACK BLAS::BLAS
  med::medC PkgConfig::HDF5 ${CMAKE_DL_LIBS})
# Versions of the external libraries the system is built with, for the run
# heading. No MFront library is available on this platform.
file(STRINGS ${MUMPS_INCLUDE_DIR}/dmumps_c.h VB_MUMPS_VERSION_LINE REGEX "define MUMPS_VERSION \"")
string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" VB_MUMPS_VERSION "${VB_MUMPS_VERSION_LINE}")
target_compile_definitions(kernum PRIVATE VB_MUMPS_VERSION="${VB_MUMPS_VERSION}"
  VB_PETSC_VERSION="${PETSC_VERSION}" VB_MFRONT_VERSION="none")

# libkernum_ext: the external solver interfaces.
vb_collect(KERNUM_EXT_SOURCES kernum/third_party_interf)
add_library(kernum_ext SHARED ${KERNUM_EXT_SOURCES})
vb_deliverable(kernum_ext)
target_link_libraries(kernum_ext PRIVATE PkgConfig::PETSC mumps::mumps LAPACK::LAPACK)

# libVimboGC: the reinforcement interaction-diagram module.
vb_collect(GC_SOURCES libs/gc)
add_library(VimboGC SHARED ${GC_SOURCES})
vb_deliverable(VimboGC)
set_target_properties(VimboGC PROPERTIES PREFIX "lib" OUTPUT_NAME "VimboGC")
target_link_libraries(VimboGC PRIVATE vimbo_python_headers)

# libkersys: the system layer and its built-in modules.
vb_collect(KERSYS_SOURCES kersys)
list(FILTER KERSYS_SOURCES EXCLUDE REGEX "/kersys/(main|launcher)/")
add_library(kersys SHARED ${KERSYS_SOURCES})
vb_deliverable(kersys)
target_link_libraries(kersys PRIVATE vimbo_python_headers superlu::superlu scotch::scotch
  PkgConfig::HDF5 med::medC PkgConfig::PETSC ${CMAKE_DL_LIBS})

# libkerobj: the object layer and the init of module libvimbo.
vb_collect(KEROBJ_SOURCES kerobj)
add_library(kerobj SHARED ${KEROBJ_SOURCES})
vb_deliverable(kerobj)
target_link_libraries(kerobj PRIVATE vimbo_python_headers pybind11::headers
  scotch::ptscotch med::medC PkgConfig::PETSC BLAS::BLAS)

# libkermain: entry library, names the five others.
vb_collect(KERMAIN_SOURCES kersys/main)
add_library(kermain SHARED ${KERMAIN_SOURCES})
vb_deliverable(kermain)
target_link_libraries(kermain PRIVATE vimbo_python_headers kersys kernum kerobj kernum_ext VimboGC)
# Every one of the five must stay a needed library, referenced or not.
target_link_options(kermain PRIVATE -Wl,--no-as-needed)

# The module file: libvimbo.so is libkermain.so (same inode through a link).
add_custom_command(TARGET kermain POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink libkermain.so ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/libvimbo.so)

# All six, for executables that call into any of them.
add_library(vimbo_all INTERFACE)
target_link_libraries(vimbo_all INTERFACE vimbo_headers kermain kersys kernum kerobj kernum_ext VimboGC)

# The launcher: an embedded interpreter with the built-in modules.
add_executable(vimbo_exe kersys/launcher/launcher.cpp)
target_link_libraries(vimbo_exe PRIVATE vimbo_all Python3::Python)
# libpython provides the symbols the libraries leave undefined: keep it needed.
target_link_options(vimbo_exe PRIVATE -Wl,--no-as-needed)
target_compile_options(vimbo_exe PRIVATE ${VB_WARNINGS})

# Wrapper script that sets the environment of a run and starts the launcher.
set(VB_ELEMENTSDIR ${CMAKE_BINARY_DIR}/catalogue)
configure_file(${PROJECT_SOURCE_DIR}/scripts/vimbo.in ${CMAKE_BINARY_DIR}/vimbo @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
