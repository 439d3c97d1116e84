// Main of the MPI units: starts MPI through the system layer's start, runs the
// tests on every process (rank 0 prints the full report, the other ranks their
// failures), and ends through the exit handler, which finalises MPI.
#include <gtest/gtest.h>

#include <cstdio>

#include "mpi_test_support.h"
#include "mpi_tree.h"

namespace {
class FailurePrinter : public ::testing::EmptyTestEventListener {
public:
    explicit FailurePrinter(int rank) : rank_(rank) {}
    void OnTestPartResult(const ::testing::TestPartResult& r) override {
        if (r.failed())
            std::printf("[rank %d] %s:%d: failure\n%s\n", rank_, r.file_name() ? r.file_name() : "?", r.line_number(),
                        r.summary());
    }

private:
    int rank_;
};
}  // namespace

int main(int argc, char** argv) {
    vimbo_mpi_init(0);
    ::testing::InitGoogleTest(&argc, argv);
    const int rank = world_rank();
    if (rank != 0) {
        auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new FailurePrinter(rank));
    }
    int rc = RUN_ALL_TESTS();
    int worst = 0;
    MPI_Allreduce(&rc, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
    std::fflush(stdout);
    return worst;
}
