# Libraries loaded at run time by the tests of test_pyserv (behaviour laws
# and behaviour metadata), and the store test support shared with the store's
# own units.
set(VB_PYSERV_LIBDIR ${CMAKE_BINARY_DIR}/testlib)
add_library(vb_test_umat SHARED tests/unit/pyserv/libs/umat_laws.cpp)
add_library(vb_test_mfront SHARED tests/unit/pyserv/libs/mfront_metadata.cpp)
add_library(vb_test_mfront_official SHARED tests/unit/pyserv/libs/mfront_metadata.cpp)
target_compile_definitions(vb_test_mfront_official PRIVATE VB_OFFICIAL_LIBRARY)
set_target_properties(vb_test_mfront_official PROPERTIES OUTPUT_NAME VimboMFrOfficial)
set_target_properties(vb_test_umat vb_test_mfront vb_test_mfront_official PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${VB_PYSERV_LIBDIR})

target_sources(test_pyserv PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/jeveux/store_fixture.cpp)
target_include_directories(test_pyserv PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit)
add_dependencies(test_pyserv vb_test_umat vb_test_mfront vb_test_mfront_official)
target_compile_definitions(test_pyserv PRIVATE
  VB_TEST_UMAT="$<TARGET_FILE:vb_test_umat>"
  VB_TEST_MFRONT="$<TARGET_FILE:vb_test_mfront>"
  VB_TEST_MFRONT_OFFICIAL="$<TARGET_FILE:vb_test_mfront_official>")
