# GoogleTest units: one executable per folder of tests/unit, run under CTest.
# Each executable starts an embedded interpreter with the stand-in driving
# package registered (tests/support/gtest_main.cpp), as a run does.
add_library(vb_gtest_main STATIC tests/support/gtest_main.cpp tests/support/mesh_fixture.cpp
            tests/support/function_builders.cpp)
target_link_libraries(vb_gtest_main PUBLIC vimbo_all Python3::Python GTest::gtest)
target_include_directories(vb_gtest_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(vb_gtest_main PRIVATE
  VB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VB_LIBRARY_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")

file(GLOB VB_TEST_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*)
foreach(dir ${VB_TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(tname ${dir} NAME)
    if(tname STREQUAL "mpi")
      continue()  # built by MpiTests.cmake
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
      add_executable(test_${tname} ${srcs})
      target_link_libraries(test_${tname} PRIVATE vb_gtest_main)
      target_link_options(test_${tname} PRIVATE -Wl,--no-as-needed)
      target_compile_options(test_${tname} PRIVATE ${VB_WARNINGS} -fno-strict-aliasing)
      if(tname STREQUAL "calcul_state")
        # The driver-state tests compute on the models of the model tests.
        target_sources(test_${tname} PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/model/model_fixture.cpp)
        target_include_directories(test_${tname} PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/model)
      endif()
      if(tname STREQUAL "med")
        # The MED tests read back with the library what the kernel only writes.
        target_link_libraries(test_${tname} PRIVATE med::medC)
      endif()
      add_test(NAME unit_${tname} COMMAND test_${tname})
      # Each run works in a fresh temporary directory that it removes
      # (tests/support/embedded_python.h).
      set_tests_properties(unit_${tname} PROPERTIES ENVIRONMENT "OPENBLAS_NUM_THREADS=1" TIMEOUT 300)
    endif()
  endif()
endforeach()

include(tests/unit/pyserv/pyserv_tests.cmake)
include(cmake/MpiTests.cmake)
include(cmake/SymbolCheck.cmake)
