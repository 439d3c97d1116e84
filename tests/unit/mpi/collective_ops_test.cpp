// Kernel MPI operations on the current communicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "mpi_test_support.h"
#include "mpi_tree.h"

namespace {
// Key and first argument of the fatal message that fn issues, or "" when none.
template <typename F>
std::string fatal_key(F fn) {
    try {
        fn();
    } catch (const FakeFatal& f) {
        return f.msg.key;
    }
    return "";
}
}  // namespace

TEST(CommVect, SumsVectorsOnBothSidesOfTheLocalBuffer) {
    const int r = world_rank(), n = world_size();
    for (Int len : {Int(1), Int(1000), Int(1001), Int(2500)}) {
        std::vector<double> v(len);
        for (Int i = 0; i < len; ++i) v[i] = r + 0.5 * i;
        vbmpi_comm_vect("MPI_SUM", "R", {.nbval = len, .vr = v.data()});
        for (Int i = 0; i < len; ++i) ASSERT_DOUBLE_EQ(v[i], n * (n - 1) / 2 + 0.5 * i * n) << "len " << len;
    }
}

TEST(CommVect, MaxMinAndOtherMpiTextsOnEveryType) {
    const int r = world_rank(), n = world_size();
    Int imax = 10 * r;
    vbmpi_comm_vect("MPI_MAX", "I", {.sci = &imax});
    EXPECT_EQ(imax, 10 * (n - 1));
    Int4 imin[2] = {r + 3, -r};
    vbmpi_comm_vect("MPI_MIN", "S", {.nbval = 2, .vi4 = imin});
    EXPECT_EQ(imin[0], 3);
    EXPECT_EQ(imin[1], -(n - 1));
    double rmax = -1.0 * r;
    vbmpi_comm_vect("MPI_MAX", "R", {.scr = &rmax});
    EXPECT_DOUBLE_EQ(rmax, 0.0);
    // Complex values sum; any other "MPI_" text sums too.
    Complex c[2] = {{1.0, 1.0 * r}, {2.0, 0.0}};
    vbmpi_comm_vect("MPI_SUM", "C", {.nbval = 2, .vc = c});
    EXPECT_EQ(c[0], Complex(n, n * (n - 1) / 2.0));
    Int prod = 2;
    vbmpi_comm_vect("MPI_PROD", "I", {.sci = &prod});
    EXPECT_EQ(prod, 2 * n);
    Complex sc{0.0, 1.0};
    vbmpi_comm_vect("MPI_SUM", "C", {.scc = &sc});
    EXPECT_EQ(sc, Complex(0.0, n));
}

TEST(CommVect, ReduceToProcessZeroAndBroadcast) {
    const int r = world_rank(), n = world_size();
    Int s = r + 1;
    vbmpi_comm_vect("REDUCE", "I", {.sci = &s});
    EXPECT_EQ(s, r == 0 ? n * (n + 1) / 2 : r + 1);
    double v[3] = {1.0 * r, 1.0, 2.0};
    vbmpi_comm_vect("REDUCE", "R", {.nbval = 3, .vr = v});
    EXPECT_DOUBLE_EQ(v[0], r == 0 ? n * (n - 1) / 2.0 : r);
    EXPECT_DOUBLE_EQ(v[2], r == 0 ? 2.0 * n : 2.0);

    Int4 b[2] = {r, -r};
    vbmpi_comm_vect("BCAST", "S", {.nbval = 2, .bcrank = n - 1, .vi4 = b});
    EXPECT_EQ(b[0], n - 1);
    EXPECT_EQ(b[1], -(n - 1));
    Complex bc{1.0 * r, 0.0};
    vbmpi_comm_vect("BCAST", "C", {.bcrank = 0, .scc = &bc});
    EXPECT_EQ(bc, Complex(0.0, 0.0));
}

TEST(CommVect, WorksOnTheCurrentCommunicator) {
    const int r = world_rank(), n = world_size();
    MPI_Fint world = 0, half = 0;
    vbmpi_comm("GET_WORLD", world);
    vbmpi_split_comm(world, r % 2, r, "HALF", half);
    vbmpi_comm("SET", half);
    Int s = r;
    vbmpi_comm_vect("MPI_SUM", "I", {.sci = &s});
    Int expect = 0;
    for (int k = r % 2; k < n; k += 2) expect += k;
    EXPECT_EQ(s, expect);
    Int rank = -1, size = -1;
    vbmpi_info({.rank = &rank, .size = &size});
    EXPECT_EQ(rank, r / 2);
    vbmpi_info({.comm = world, .size = &size});
    EXPECT_EQ(size, n);
    vbmpi_barrier();
    vbmpi_barrier({.comm = world});
    vbmpi_comm("SET", world);
    vbmpi_comm("FREE", half);
}

TEST(CommVect, RefusedRequests) {
    if (world_size() == 1) {
        // With one process nothing is checked and nothing changes.
        Complex c{1.0, 2.0};
        vbmpi_comm_vect("MPI_MAX", "C", {.scc = &c});
        EXPECT_EQ(c, Complex(1.0, 2.0));
        double v[2] = {3.0, 4.0};
        vbmpi_comm_vect("REDUCE", "R", {.nbval = 2, .vr = v});
        EXPECT_DOUBLE_EQ(v[1], 4.0);
        return;
    }
    Complex c{1.0, 2.0};
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_MAX", "C", {.scc = &c}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_MIN", "C", {.scc = &c}); }), "DVP_1");
    double x = 1.0;
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("BCAST", "R", {.scr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("SUM", "R", {.scr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_SUM", "I", {.scr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_SUM", "K", {.scr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_SUM", "R", {.vr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_vect("MPI_SUM", "R", {.nbval = 0, .vr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_logical("MPI_LXOR", {.scl = nullptr}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_point("MPI_SEND", "C", 0, 1, {.scr = &x}); }), "DVP_1");
    EXPECT_EQ(fatal_key([&] { vbmpi_comm_point("MPI_PUT", "R", 0, 1, {.scr = &x}); }), "DVP_1");
}

TEST(CommPoint, SendAndReceiveScalarsAndVectors) {
    const int r = world_rank(), n = world_size();
    Int scalar = r == 0 ? 77 : -1;
    double vec[2] = {r == 0 ? 1.5 : 0.0, r == 0 ? 2.5 : 0.0};
    if (n == 1) {
        vbmpi_comm_point("MPI_SEND", "I", 0, 3, {.sci = &scalar});
        EXPECT_EQ(scalar, 77);
        return;
    }
    if (r == 0) {
        vbmpi_comm_point("MPI_SEND", "I", n - 1, 3, {.sci = &scalar});
        vbmpi_comm_point("MPI_SEND", "R", n - 1, 4, {.nbval = 2, .vr = vec});
        Int4 back = 0;
        vbmpi_comm_point("MPI_RECV", "I4", n - 1, 5, {.sci4 = &back});
        EXPECT_EQ(back, 78);
    } else if (r == n - 1) {
        vbmpi_comm_point("MPI_RECV", "I", 0, 3, {.sci = &scalar});
        vbmpi_comm_point("MPI_RECV", "R", 0, 4, {.nbval = 2, .vr = vec});
        EXPECT_EQ(scalar, 77);
        EXPECT_DOUBLE_EQ(vec[1], 2.5);
        Int4 back = static_cast<Int4>(scalar + 1);
        vbmpi_comm_point("MPI_SEND", "I4", 0, 5, {.sci4 = &back});
    }
}

TEST(CommLogical, AndOrAllAny) {
    const int r = world_rank(), n = world_size();
    bool land = r != n - 1 || n == 1;  // false on the last process when n > 1
    vbmpi_comm_logical("MPI_LAND", {.scl = &land});
    EXPECT_EQ(land, n == 1);
    bool lor = r == n - 1;
    vbmpi_comm_logical("MPI_LOR", {.scl = &lor});
    EXPECT_TRUE(lor);
    bool v[3] = {true, r == 0, false};
    vbmpi_comm_logical("MPI_LAND", {.nbval = 3, .vl = v});
    EXPECT_TRUE(v[0]);
    EXPECT_EQ(v[1], n == 1);
    EXPECT_FALSE(v[2]);

    EXPECT_TRUE(vbmpi_all(true, true));
    EXPECT_FALSE(vbmpi_all(true, r != n - 1));  // differs on the last process
    EXPECT_TRUE(vbmpi_any(r == 0, true));
    EXPECT_FALSE(vbmpi_any(true, false));
}

TEST(CommVect, LongVectorsGoThroughAStoreWorkVector) {
    const int n = world_size();
    fake::store_log.clear();
    for (Int len : {Int(1000), Int(1001)}) {
        std::vector<Int4> v(len, 1);
        vbmpi_comm_vect("MPI_SUM", "S", {.nbval = len, .vi4 = v.data()});
        EXPECT_EQ(v[len - 1], n);
    }
    if (n == 1) {
        EXPECT_TRUE(fake::store_log.empty());
    } else {
        EXPECT_EQ(fake::store_log, (std::vector<std::string>{"wkvect &&VBMPI_COMM_VECT.TRAV V V S 1001",
                                                             "jedetr &&VBMPI_COMM_VECT.TRAV"}));
    }
    EXPECT_EQ(fake::store.count("&&VBMPI_COMM_VECT.TRAV"), 0u);
}

TEST(CommJev, SimpleObjectsAndCollections) {
    const int r = world_rank(), n = world_size();
    fake::store.clear();
    fake::put<double>("OBJ.VALE", "R", {1.0 * r, 2.0});
    fake::put<Int>("CONTIG.COL", "I", {r, 1, 1});
    fake::store["CONTIG.COL"].kind = "X";
    fake::store["CONTIG.COL"].storage = "CONTIG";
    // Dispersed collection of three members whose member 2 was never created.
    fake::StoreObject& disp = fake::store["DISP.COL"];
    disp.kind = "X";
    disp.storage = "DISPERSE";
    disp.type = "C";
    disp.nmaxoc = 3;
    fake::put<Complex>(fake::member_name("DISP.COL", 1), "C", {{1.0, 1.0 * r}});
    fake::put<Complex>(fake::member_name("DISP.COL", 3), "C", {{2.0, 0.0}, {0.0, 1.0 * r}});
    fake::store_log.clear();

    vbmpi_comm_jev("MPI_SUM", "OBJ.VALE");
    vbmpi_comm_jev("MPI_MAX", "CONTIG.COL              ");
    vbmpi_comm_jev("MPI_SUM", "DISP.COL");
    const Int s = n * (n - 1) / 2;
    EXPECT_EQ(fake::get<double>("OBJ.VALE"), (std::vector<double>{1.0 * s, 2.0 * n}));
    EXPECT_EQ(fake::get<Int>("CONTIG.COL"), (std::vector<Int>{n - 1, 1, 1}));
    EXPECT_EQ(fake::get<Complex>(fake::member_name("DISP.COL", 1)), (std::vector<Complex>{{1.0 * n, 1.0 * s}}));
    EXPECT_EQ(fake::get<Complex>(fake::member_name("DISP.COL", 3)),
              (std::vector<Complex>{{2.0 * n, 0.0}, {0.0, 1.0 * s}}));
    if (n > 1) {
        // Members 1 and 3 only were exchanged, each released afterwards.
        EXPECT_EQ(fake::store_log, (std::vector<std::string>{"jelibe " + fake::member_name("DISP.COL", 1),
                                                             "jelibe " + fake::member_name("DISP.COL", 3)}));
    }

    // A broadcast always comes from process 0.
    fake::put<Int4>("OBJ.BC", "S", {r + 10});
    vbmpi_comm_jev("BCAST", "OBJ.BC");
    EXPECT_EQ(fake::get<Int4>("OBJ.BC"), std::vector<Int4>{10});
    fake::store.clear();
}
