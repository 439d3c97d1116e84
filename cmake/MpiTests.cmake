# MPI units: their own main starts MPI through the system layer and ends it at
# exit, so the folder tests/unit/mpi is built apart from the generic loop. The
# units run alone and under mpirun with 2 and 4 processes; a scenario driver
# runs the paths that end a process (exercised by tests/python/test_mpi_runs.py).
file(GLOB VB_MPI_UNIT_SRCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/mpi/*.cpp)
add_executable(test_mpi ${VB_MPI_UNIT_SRCS})
target_link_libraries(test_mpi PRIVATE vimbo_all Python3::Python GTest::gtest)
target_include_directories(test_mpi PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/mpi)
target_link_options(test_mpi PRIVATE -Wl,--no-as-needed)
target_compile_options(test_mpi PRIVATE ${VB_WARNINGS} -fno-strict-aliasing)

add_executable(mpi_scenarios ${PROJECT_SOURCE_DIR}/tests/unit/mpi/scenarios/mpi_scenarios.cpp)
target_link_libraries(mpi_scenarios PRIVATE vimbo_all Python3::Python PkgConfig::PETSC)
target_link_options(mpi_scenarios PRIVATE -Wl,--no-as-needed)
target_compile_options(mpi_scenarios PRIVATE ${VB_WARNINGS})

set(VB_MPI_ENV "OMPI_ALLOW_RUN_AS_ROOT=1;OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1;OMPI_MCA_rmaps_base_oversubscribe=1;OPENBLAS_NUM_THREADS=1")
add_test(NAME unit_mpi_np1 COMMAND test_mpi)
set_tests_properties(unit_mpi_np1 PROPERTIES ENVIRONMENT "${VB_MPI_ENV}" PROCESSORS 1 TIMEOUT 120)
foreach(np 2 4)
  add_test(NAME unit_mpi_np${np}
    COMMAND ${MPIEXEC_EXECUTABLE} ${MPIEXEC_NUMPROC_FLAG} ${np} --oversubscribe $<TARGET_FILE:test_mpi>)
  set_tests_properties(unit_mpi_np${np} PROPERTIES ENVIRONMENT "${VB_MPI_ENV}" PROCESSORS ${np} TIMEOUT 120)
endforeach()

# Data-structure services completed over processes: a main with the embedded
# interpreter that ends through the exit handlers (which finalise MPI), run
# alone and under mpirun with 2 and 4 processes.
file(GLOB VB_DSSERV_MPI_SRCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/dsserv/mpi/*.cpp
     ${PROJECT_SOURCE_DIR}/tests/unit/dsserv/ds_fixture.cpp)
add_executable(test_dsserv_mpi ${VB_DSSERV_MPI_SRCS})
target_link_libraries(test_dsserv_mpi PRIVATE vimbo_all Python3::Python GTest::gtest)
target_compile_definitions(test_dsserv_mpi PRIVATE
  VB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VB_LIBRARY_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
target_link_options(test_dsserv_mpi PRIVATE -Wl,--no-as-needed)
target_compile_options(test_dsserv_mpi PRIVATE ${VB_WARNINGS} -fno-strict-aliasing)
foreach(np 1 2 4)
  add_test(NAME unit_dsserv_mpi_np${np}
    COMMAND ${MPIEXEC_EXECUTABLE} ${MPIEXEC_NUMPROC_FLAG} ${np} --oversubscribe $<TARGET_FILE:test_dsserv_mpi>)
  set_tests_properties(unit_dsserv_mpi_np${np} PROPERTIES
    ENVIRONMENT "${VB_MPI_ENV}"
    PROCESSORS ${np} TIMEOUT 120)
endforeach()

# Whole runs of the launcher under mpiexec (README script, continuation,
# fatal error on one process): tests/mpi_runs/check_runs.py starts them.
foreach(np 1 2 4)
  add_test(NAME run_mpi_np${np}
    COMMAND ${CMAKE_BINARY_DIR}/vimbo ${PROJECT_SOURCE_DIR}/tests/mpi_runs/check_runs.py ${np})
  set_tests_properties(run_mpi_np${np} PROPERTIES ENVIRONMENT "${VB_MPI_ENV}" PROCESSORS ${np} TIMEOUT 300)
endforeach()
