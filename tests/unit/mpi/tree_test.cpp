// The communicator tree: root, split, free, lookup, current node, barrier.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mpi_entry_points.h"
#include "mpi_test_support.h"
#include "mpi_tree.h"

TEST(CommTree, RootIsWorldAndCurrentAfterStart) {
    vimbo_comm_t* root = vimbo_get_comm_world();
    EXPECT_STREQ(root->name, "WORLD");
    EXPECT_EQ(root->level, 0);
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(root->nbchild, 0);
    EXPECT_EQ(root->id, MPI_Comm_c2f(MPI_COMM_WORLD));
    EXPECT_EQ(vimbo_get_current_comm(), root);

    MPI_Fint world = -5, current = -5;
    vbmpi_comm("GET_WORLD", world);
    vbmpi_comm("GET      ", current);  // blank-padded action
    EXPECT_EQ(world, root->id);
    EXPECT_EQ(current, root->id);

    int rank = -1, size = -1;
    vimbo_get_mpi_info(root, &rank, &size);
    EXPECT_EQ(rank, world_rank());
    EXPECT_EQ(size, world_size());
}

TEST(CommTree, SplitAppendsChildrenAndFreeKeepsTheOthersInOrder) {
    vimbo_comm_t* root = vimbo_get_comm_world();
    vimbo_comm_t* a = vimbo_split_comm(root, 0, world_rank(), "FIRST");
    vimbo_comm_t* b = vimbo_split_comm(root, 0, world_rank(), "SECOND");
    vimbo_comm_t* c = vimbo_split_comm(root, 0, world_rank(), "A_NAME_OF_20_CHARS__");
    EXPECT_EQ(vimbo_get_current_comm(), root);  // a split leaves the current node
    ASSERT_EQ(root->nbchild, 3);
    EXPECT_EQ(root->children[0], a);
    EXPECT_EQ(root->children[1], b);
    EXPECT_EQ(root->children[2], c);
    EXPECT_STREQ(c->name, "A_NAME_OF_20_CHA");
    for (vimbo_comm_t* n : {a, b, c}) {
        EXPECT_EQ(n->parent, root);
        EXPECT_EQ(n->level, 1);
        EXPECT_EQ(n->nbchild, 0);
        EXPECT_NE(n->id, root->id);
        int rank = -1, size = -1;
        vimbo_get_mpi_info(n, &rank, &size);
        EXPECT_EQ(rank, world_rank());
        EXPECT_EQ(size, world_size());
    }

    // The child carries the error handler of its parent.
    MPI_Errhandler hp, hc;
    MPI_Comm_get_errhandler(MPI_Comm_f2c(root->id), &hp);
    MPI_Comm_get_errhandler(MPI_Comm_f2c(b->id), &hc);
    EXPECT_EQ(hp, hc);
    MPI_Errhandler_free(&hp);
    MPI_Errhandler_free(&hc);

    vimbo_free_comm(b);
    EXPECT_EQ(root->nbchild, 2);
    EXPECT_EQ(root->children[0], a);
    EXPECT_EQ(root->children[1], c);
    EXPECT_EQ(root->children[2], nullptr);
    vimbo_free_comm(a);
    vimbo_free_comm(c);
    EXPECT_EQ(root->nbchild, 0);
    EXPECT_EQ(vimbo_get_current_comm(), root);
}

TEST(CommTree, SplitByColourAndNestedLookup) {
    const int rank = world_rank(), size = world_size();
    vimbo_comm_t* root = vimbo_get_comm_world();
    vimbo_comm_t* other = vimbo_split_comm(root, 0, 0, "OTHER");
    vimbo_comm_t* half = vimbo_split_comm(root, rank % 2, rank, "HALF");
    vimbo_comm_t* single = vimbo_split_comm(half, rank, 0, "SINGLE");
    EXPECT_EQ(single->level, 2);
    EXPECT_EQ(single->parent, half);
    EXPECT_EQ(half->nbchild, 1);

    int r = -1, s = -1;
    vimbo_get_mpi_info(half, &r, &s);
    EXPECT_EQ(r, rank / 2);
    EXPECT_EQ(s, (size - rank % 2 + 1) / 2);
    vimbo_get_mpi_info(single, &r, &s);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(s, 1);

    // Depth-first search from the root finds nodes at every level.
    EXPECT_EQ(get_node_by_id(single->id), single);
    EXPECT_EQ(get_node_by_id(half->id), half);
    EXPECT_EQ(get_node_by_id(other->id), other);
    EXPECT_EQ(get_node_by_id(root->id), root);
    EXPECT_EQ(_search_id(root, -12345), nullptr);

    // Kernel access by handle.
    MPI_Fint h = single->id;
    vbmpi_comm("SET", h);
    EXPECT_EQ(vimbo_get_current_comm(), single);
    MPI_Fint got = 0;
    vbmpi_comm("GET", got);
    EXPECT_EQ(got, single->id);
    Int4 kr = -1, ks = -1;
    vbmpi_info_wrap(half->id, kr, ks);
    EXPECT_EQ(kr, rank / 2);
    EXPECT_EQ(vbmpi_barrier_wrap(half->id), 0);
    MPI_Fint w = 0;
    vbmpi_comm("GET_WORLD", w);
    vbmpi_comm("SET", w);
    EXPECT_EQ(vimbo_get_current_comm(), root);

    MPI_Fint newcomm = 0;
    vbmpi_split_comm(half->id, 0, 0, "KERNEL_CHILD    ", newcomm);
    vimbo_comm_t* kchild = get_node_by_id(newcomm);
    EXPECT_STREQ(kchild->name, "KERNEL_CHILD");
    EXPECT_EQ(kchild->parent, half);
    vbmpi_comm("FREE", newcomm);
    vbmpi_comm("FREE", h);
    EXPECT_EQ(half->nbchild, 0);
    vimbo_free_comm(half);
    vimbo_free_comm(other);
    EXPECT_EQ(root->nbchild, 0);
    EXPECT_EQ(vimbo_set_mpi_barrier(root), 0);
}
