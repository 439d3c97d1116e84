// Error coordination between processes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "mpi_test_support.h"
#include "mpi_tree.h"

namespace {
std::string fatal_key(void (*fn)(Int), Int arg) {
    try {
        fn(arg);
    } catch (const FakeFatal& f) {
        return f.msg.key;
    }
    return "";
}
}  // namespace

TEST(ErrorCoordination, CheckAlwaysAllowsTheBarrier) {
    Int iret = 5;
    vbmpi_check(iret);
    EXPECT_EQ(iret, 0);
}

TEST(ErrorCoordination, WarnBringsEveryProcessBackToTheWorld) {
    vimbo_comm_t* root = vimbo_get_comm_world();
    MPI_Fint world = root->id, node = 0;
    vbmpi_split_comm(world, world_rank() % 2, 0, "WORK", node);
    vbmpi_comm("SET", node);
    ASSERT_EQ(root->nbchild, 1);
    vbmpi_warn(1);
    EXPECT_EQ(vimbo_get_current_comm(), root);
    EXPECT_EQ(root->nbchild, 0);  // the node that was current is freed
    // Already on the world: nothing to free.
    vbmpi_warn(1);
    EXPECT_EQ(vimbo_get_current_comm(), root);
    if (world_size() == 1) {
        // One process: no abort even when the run is to end.
        vbmpi_warn(0);
        EXPECT_EQ(vimbo_get_current_comm(), root);
    }
}

TEST(ErrorCoordination, CheckAlarmReportsTheOtherProcessesOnProcessZero) {
    const int r = world_rank(), n = world_size();
    // Process 2 emitted one alarm, process 3 three, the others none.
    const Int table[] = {5, 0, 1, 3};
    fake::alarm_count = r < 4 ? table[r] : 0;
    fake::status_word = 0;
    fake::messages.clear();
    vbmpi_checkalarm();
    std::vector<std::string> keys;
    for (const auto& m : fake::messages) keys.push_back(m.typ + " " + m.key);
    if (r != 0 || n < 3) {
        EXPECT_TRUE(keys.empty());
    } else {
        std::vector<std::string> expect = {"A+ APPELMPI_1"};
        if (n >= 4) expect.push_back("A+ APPELMPI_2");
        expect.push_back("A VIDE_1");
        EXPECT_EQ(keys, expect);
        EXPECT_EQ(fake::messages[0].vali, (std::vector<Int>{2, 1}));
        if (n >= 4) {
            EXPECT_EQ(fake::messages[1].vali, (std::vector<Int>{3, 3}));
        }
    }

    // A run that has stopped exchanges nothing.
    fake::status_word = 8;
    fake::messages.clear();
    vbmpi_checkalarm();
    if (r == 0) {
        ASSERT_EQ(fake::messages.size(), 1u);
        EXPECT_EQ(fake::messages[0].key, "CATAMESS_88");
    } else {
        EXPECT_TRUE(fake::messages.empty());
    }
    fake::status_word = 0;
    fake::alarm_count = 0;
}

TEST(ErrorCoordination, StopModes) {
    fake::status_word = 0;
    EXPECT_EQ(fatal_key(vbmpi_stop, 3), "DVP_1");
    // Mode 2 returns when the flag 32 is set, and otherwise raises outside
    // "ABORT".
    fake::status_word = 32;
    fake::messages.clear();
    vbmpi_stop(2);
    EXPECT_TRUE(fake::messages.empty());
    EXPECT_EQ(fake::status_word, 32 | 8);
    fake::status_word = 0;
    fake::error_mode = "EXCEPTION";
    EXPECT_EQ(fatal_key(vbmpi_stop, 2), "APPELMPI_95");
    EXPECT_EQ(fake::status_word, 8);
    fake::error_mode = "ABORT";
    fake::status_word = 0;
}

TEST(ErrorCoordination, StatusExchangeWithProcessZero) {
    const int r = world_rank(), n = world_size();
    if (n == 1) return;
    MPI_Comm world = MPI_Comm_f2c(vimbo_get_comm_world()->id);
    if (r == 0) {
        int status = -1;
        MPI_Recv(&status, 1, MPI_INT32_T, 1, 123111, world, MPI_STATUS_IGNORE);
        EXPECT_EQ(status, 1);
        const int answer = 0;
        MPI_Send(&answer, 1, MPI_INT32_T, 1, 123222, world);
    } else if (r == 1) {
        Int reply = -1;
        vbmpi_status(1, reply);
        EXPECT_EQ(reply, 0);
    }
}
