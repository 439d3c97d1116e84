// Main of the completion units: the embedded interpreter as in the other
// units, MPI started by the store fixture; every process runs the tests and
// the run ends through the exit handlers, which finalise MPI.
#include <Python.h>
#include <gtest/gtest.h>
#include <mpi.h>

#include <cstdio>

#include "../../../support/embedded_python.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    if (!start_unit_test_process()) return 2;
    int rc = RUN_ALL_TESTS();
    int worst = rc;
    MPI_Allreduce(&rc, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
    std::fflush(stdout);
    return worst;
}
