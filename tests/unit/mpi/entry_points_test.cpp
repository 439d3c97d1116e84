// Typed MPI entry points of the kernel and checked operations on nodes: every
// process gets the same, analytically known result whatever the process count.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "mpi_entry_points.h"
#include "mpi_test_support.h"
#include "mpi_tree.h"

namespace {
MPI_Fint world() { return vimbo_get_comm_world()->id; }
MPI_Fint sum_op() { return MPI_Op_c2f(MPI_SUM); }
MPI_Fint max_op() { return MPI_Op_c2f(MPI_MAX); }
}  // namespace

TEST(EntryPoints, ReductionsOfEveryValueType) {
    const int r = world_rank(), n = world_size();
    const Int rank_sum = n * (n - 1) / 2;

    const double sr[2] = {1.5 * r, 1.0};
    double rr[2] = {};
    vbmpi_allreduce_r(sr, rr, 2, sum_op(), world());
    EXPECT_DOUBLE_EQ(rr[0], 1.5 * rank_sum);
    EXPECT_DOUBLE_EQ(rr[1], n);

    const Complex sc{1.0 * r, -2.0};
    Complex rc{};
    vbmpi_allreduce_c(&sc, &rc, 1, sum_op(), world());
    EXPECT_EQ(rc, Complex(rank_sum, -2.0 * n));

    const Int si = Int(1) << 40 | r;  // needs 8 bytes
    Int ri = 0;
    vbmpi_allreduce_i(&si, &ri, 1, max_op(), world());
    EXPECT_EQ(ri, (Int(1) << 40) | (n - 1));

    const Int4 si4 = r + 1;
    Int4 ri4 = 0;
    vbmpi_allreduce_i4(&si4, &ri4, 1, sum_op(), world());
    EXPECT_EQ(ri4, rank_sum + n);

    Int root_sum = -1;
    const Int mine = r;
    vbmpi_reduce_i(&mine, &root_sum, 1, sum_op(), 0, world());
    EXPECT_EQ(root_sum, r == 0 ? rank_sum : -1);

    // Inclusive prefix sums.
    Int4 prefix = 0;
    vbmpi_scan_i4(&si4, &prefix, 1, sum_op(), world());
    EXPECT_EQ(prefix, (r + 1) * (r + 2) / 2);
    double prefr = 0;
    vbmpi_scan_r(&sr[1], &prefr, 1, sum_op(), world());
    EXPECT_DOUBLE_EQ(prefr, r + 1);
}

TEST(EntryPoints, BroadcastsAndGathersOfTexts) {
    const int r = world_rank(), n = world_size();
    // Three texts of 80 characters: 240 characters move.
    std::string texts(240, r == n - 1 ? 'x' : '.');
    texts[239] = r == n - 1 ? 'z' : '.';
    vbmpi_bcast_char80(texts.data(), 3, n - 1, world());
    EXPECT_EQ(texts, std::string(239, 'x') + "z");

    Int values[2] = {r == 0 ? 7 : 0, r == 0 ? -7 : 0};
    vbmpi_bcast_i(values, 2, 0, world());
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], -7);

    // Gather to all of one 8-character text per process.
    std::string name = "PROC" + std::to_string(r);
    name.resize(8, ' ');
    std::string all(8 * static_cast<std::size_t>(n), '?');
    vbmpi_allgather_char8(name.data(), 1, all.data(), 1, world());
    for (int k = 0; k < n; ++k) {
        std::string expect = "PROC" + std::to_string(k);
        expect.resize(8, ' ');
        EXPECT_EQ(all.substr(8 * k, 8), expect);
    }

    // Process k sends k + 1 texts of 16 characters; counts and displacements
    // are in texts and stay unchanged.
    std::vector<Int4> counts(n), displs(n);
    for (int k = 0; k < n; ++k) {
        counts[k] = k + 1;
        displs[k] = k * (k + 1) / 2;
    }
    const auto saved_counts = counts;
    const std::string mine(16 * static_cast<std::size_t>(r + 1), static_cast<char>('a' + r));
    std::string gathered(16 * static_cast<std::size_t>(n * (n + 1) / 2), '?');
    vbmpi_allgatherv_char16(mine.data(), r + 1, gathered.data(), counts.data(), displs.data(), world());
    std::string expect;
    for (int k = 0; k < n; ++k) expect += std::string(16 * static_cast<std::size_t>(k + 1), static_cast<char>('a' + k));
    EXPECT_EQ(gathered, expect);
    EXPECT_EQ(counts, saved_counts);
    if (n == 2) {
        EXPECT_EQ(gathered.size(), 48u);
    }

    std::vector<double> dv(n * (n + 1) / 2, -1.0), mined(r + 1, r * 10.0);
    vbmpi_allgatherv_r(mined.data(), r + 1, dv.data(), counts.data(), displs.data(), world());
    for (int k = 0; k < n; ++k)
        for (int j = 0; j <= k; ++j) EXPECT_DOUBLE_EQ(dv[displs[k] + j], k * 10.0);
}

TEST(EntryPoints, PointToPointAroundTheRing) {
    const int r = world_rank(), n = world_size();
    const int next = (r + 1) % n, prev = (r + n - 1) % n;
    const Int out[2] = {r, 100 + r};
    Int in[2] = {-1, -1};
    vbmpi_sendrecv_i(out, 2, next, 11, in, 2, prev, 11, world());
    EXPECT_EQ(in[0], prev);
    EXPECT_EQ(in[1], 100 + prev);

    // Non-blocking transfer tested until complete.
    Int4 sent = 1000 + r, got = -1;
    MPI_Fint rreq = 0, sreq = 0;
    vbmpi_irecv_i4(&got, 1, prev, 12, world(), rreq);
    vbmpi_isend_i4(&sent, 1, next, 12, world(), sreq);
    Int4 done = 0;
    const double start = vbmpi_wtime();
    while (!done) vbmpi_test(rreq, done);
    Int4 sdone = 0;
    while (!sdone) vbmpi_test(sreq, sdone);
    EXPECT_GE(vbmpi_wtime(), start);
    EXPECT_EQ(got, 1000 + prev);

    if (n > 1) {
        if (r == 0) {
            const double v[3] = {1.0, 2.0, 3.0};
            vbmpi_send_r(v, 3, 1, 13, world());
        } else if (r == 1) {
            double v[3] = {};
            vbmpi_recv_r(v, 3, 0, 13, world());
            EXPECT_DOUBLE_EQ(v[2], 3.0);
        }
    }
}

TEST(EntryPoints, CancelledReceiveCompletes) {
    Int never = -1;
    MPI_Fint req = 0;
    vbmpi_irecv_i(&never, 1, world_rank(), 99, vimbo_get_comm_world()->id, req);
    vbmpi_cancel(req);
    Int4 done = 0;
    while (!done) vbmpi_test(req, done);
    EXPECT_EQ(never, -1);
}

TEST(CheckedOps, CollectivesOnNodes) {
    const int r = world_rank(), n = world_size();
    vimbo_comm_t* root = vimbo_get_comm_world();
    int value = r, total = 0;
    EXPECT_EQ(vimbo_mpi_allreduce(&value, &total, 1, MPI_INT, MPI_SUM, root), 0);
    EXPECT_EQ(total, n * (n - 1) / 2);

    int b = r == 0 ? 42 : 0;
    EXPECT_EQ(vimbo_mpi_bcast(&b, 1, MPI_INT, 0, root), 0);
    EXPECT_EQ(b, 42);

    std::vector<int> ranks(n, -1);
    EXPECT_EQ(vimbo_mpi_allgather(&value, 1, MPI_INT, ranks.data(), 1, MPI_INT, root), 0);
    for (int k = 0; k < n; ++k) EXPECT_EQ(ranks[k], k);

    std::vector<int> counts(n, 1), displs(n);
    std::iota(displs.begin(), displs.end(), 0);
    std::vector<int> v(n, -1);
    EXPECT_EQ(vimbo_mpi_allgatherv(&value, 1, MPI_INT, v.data(), counts.data(), displs.data(), MPI_INT, root), 0);
    EXPECT_EQ(v, ranks);

    std::vector<int> g(n, -1);
    EXPECT_EQ(vimbo_mpi_gather(&value, 1, MPI_INT, g.data(), 1, MPI_INT, 0, root), 0);
    EXPECT_EQ(vimbo_mpi_gatherv(&value, 1, MPI_INT, v.data(), counts.data(), displs.data(), MPI_INT, 0, root), 0);
    if (r == 0) {
        EXPECT_EQ(g, ranks);
    }

    int in = -1;
    EXPECT_EQ(vimbo_mpi_sendrecv(&value, 1, MPI_INT, (r + 1) % n, 5, &in, 1, MPI_INT, (r + n - 1) % n, 5, root), 0);
    EXPECT_EQ(in, (r + n - 1) % n);
    if (n > 1) {
        if (r == 0) {
            EXPECT_EQ(vimbo_mpi_send(&value, 1, MPI_INT, 1, 6, root), 0);
        }
        if (r == 1) {
            EXPECT_EQ(vimbo_mpi_recv(&in, 1, MPI_INT, 0, 6, root), 0);
            EXPECT_EQ(in, 0);
        }
    }
}
