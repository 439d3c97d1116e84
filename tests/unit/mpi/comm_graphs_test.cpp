// Exchange plans of communication graphs.
#include <gtest/gtest.h>

#include <vector>

#include "mpi/vbmpi.h"
#include "mpi_test_support.h"
#include "mpi_tree.h"

namespace {
struct Plan {
    std::vector<Int> order, tag;
};

// Runs build_tree_comm for this process's neighbour ranks. Domain d is held
// by rank n - 1 - d, so that domain numbers and ranks differ.
Plan plan_for(const std::vector<int>& neighbours) {
    const int n = world_size();
    std::vector<Int4> pgid(n);
    for (int d = 0; d < n; ++d) pgid[d] = n - 1 - d;
    std::vector<Int> domdist;
    for (int p : neighbours) domdist.push_back(n - 1 - p);
    const Int nbdom = static_cast<Int>(domdist.size());
    Plan plan{std::vector<Int>(std::max<Int>(nbdom, 1), 0), std::vector<Int>(std::max<Int>(nbdom, 1), 0)};
    build_tree_comm(domdist.data(), nbdom, pgid.data(), vimbo_get_comm_world()->id, plan.order.data(), plan.tag.data());
    return plan;
}
}  // namespace

TEST(CommGraph, PairsInStages) {
    const int r = world_rank(), n = world_size();
    if (n == 1) {
        const Plan p = plan_for({});
        EXPECT_EQ(p.order, std::vector<Int>{0});
        return;
    }
    if (n == 2) {
        const Plan p = plan_for({1 - r});
        EXPECT_EQ(p.order, std::vector<Int>{1});
        EXPECT_EQ(p.tag, std::vector<Int>{1});
        return;
    }
    // Ring 0-1-2-3-0 on four processes (joints listed in a shuffled order):
    // stage 1 gives (0,1) tag 1 and (2,3) tag 2, stage 2 (0,3) tag 3 and (1,2)
    // tag 4.
    if (n == 4) {
        const std::vector<std::vector<int>> ring = {{3, 1}, {2, 0}, {1, 3}, {2, 0}};
        const std::vector<std::vector<Int>> order = {{2, 1}, {2, 1}, {2, 1}, {1, 2}};
        const std::vector<std::vector<Int>> tag = {{1, 3}, {1, 4}, {2, 4}, {2, 3}};
        const Plan p = plan_for(ring[r]);
        EXPECT_EQ(p.order, order[r]);
        EXPECT_EQ(p.tag, tag[r]);
    }
    // Chain 0-1-2; the other processes have no joint and take part with no pair.
    const std::vector<std::vector<int>> chain = {{1}, {2, 0}, {1}};
    const std::vector<std::vector<Int>> order = {{1}, {2, 1}, {1}};
    const std::vector<std::vector<Int>> tag = {{1}, {1, 2}, {2}};
    const Plan p = plan_for(r < 3 ? chain[r] : std::vector<int>{});
    if (r < 3) {
        EXPECT_EQ(p.order, order[r]);
        EXPECT_EQ(p.tag, tag[r]);
    } else {
        EXPECT_EQ(p.order, std::vector<Int>{0});
    }
    EXPECT_EQ(vimbo_get_current_comm(), vimbo_get_comm_world());
}

TEST(CommGraph, RunsOnTheGivenCommunicatorAndRestoresTheCurrentOne) {
    const int r = world_rank(), n = world_size();
    vimbo_comm_t* root = vimbo_get_comm_world();
    vimbo_comm_t* pairs = vimbo_split_comm(root, r / 2, r, "PAIRS");
    vimbo_comm_t* other = vimbo_split_comm(root, 0, r, "OTHER");
    vimbo_set_current_comm(other);
    int pr = 0, ps = 1;
    vimbo_get_mpi_info(pairs, &pr, &ps);
    // Within each pair of processes, one joint: domain d held by rank d.
    const Int4 pgid[2] = {0, 1};
    const Int dom = 1 - pr;
    Int order = 0, tag = 0;
    build_tree_comm(&dom, ps == 2 ? 1 : 0, pgid, pairs->id, &order, &tag);
    if (ps == 2) {
        EXPECT_EQ(order, 1);
        EXPECT_EQ(tag, 1);
    }
    EXPECT_EQ(vimbo_get_current_comm(), other);
    // No communicator: nothing happens.
    Int untouched = 9;
    build_tree_comm(nullptr, 0, nullptr, -1, &untouched, &untouched);
    EXPECT_EQ(untouched, 9);
    vimbo_set_current_comm(root);
    vimbo_free_comm(other);
    vimbo_free_comm(pairs);
    (void)n;
}
