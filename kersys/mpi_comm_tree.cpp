// The communicator tree: split, free and lookup of nodes, rank and size, and
// the barrier of a node.
#include <cstring>

#include "mpi_tree.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"

extern "C" {

void vimbo_get_mpi_info(vimbo_comm_t* node, int* rank, int* size) {
    *rank = 0;
    *size = 1;
    MPI_Comm comm = MPI_Comm_f2c(node->id);
    MPI_Comm_rank(comm, rank);
    MPI_Comm_size(comm, size);
}

vimbo_comm_t* vimbo_split_comm(vimbo_comm_t* parent, int color, int key, const char* name) {
    auto* node = new vimbo_comm_t{};
    MPI_Comm newcomm = MPI_COMM_NULL;
    const int ierr = MPI_Comm_split(MPI_Comm_f2c(parent->id), color, key, &newcomm);
    MPI_ASSERT_T(ierr == MPI_SUCCESS, "ierr == MPI_SUCCESS");
    MPI_ASSERT_T(parent->nbchild < MAX_CHILDS, "parent->nbchild < MAX_CHILDS");
    parent->children[parent->nbchild] = node;
    parent->nbchild += 1;

    node->id = MPI_Comm_c2f(newcomm);
    node->parent = parent;
    node->level = parent->level + 1;
    node->nbchild = 0;
    std::strncpy(node->name, name, 16);
    node->name[16] = '\0';

    MPI_Errhandler hdlr;
    MPI_ASSERT_T(MPI_Comm_get_errhandler(MPI_Comm_f2c(parent->id), &hdlr) == MPI_SUCCESS,
                 "MPI_Comm_get_errhandler( parent->id, &hdlr ) == MPI_SUCCESS");
    MPI_ASSERT_T(MPI_Comm_set_errhandler(newcomm, hdlr) == MPI_SUCCESS,
                 "MPI_Comm_set_errhandler( new->id, hdlr ) == MPI_SUCCESS");
    // The handler object stays alive through the communicators that use it.
    MPI_Errhandler_free(&hdlr);
    return node;
}

void vimbo_free_comm(vimbo_comm_t* node) {
    MPI_ASSERT_T(node->nbchild == 0, "node->nbchild == 0");
    // The root has no parent and is never freed.
    MPI_ASSERT_T(node->parent != nullptr, "node->parent != NULL");
    vimbo_comm_t* parent = node->parent;
    const int nb = parent->nbchild;
    int i = 0;
    while (i < nb && parent->children[i] != node) ++i;
    MPI_ASSERT_T(i < nb, "i < nb");
    for (int j = i; j < nb - 1; ++j) parent->children[j] = parent->children[j + 1];
    parent->children[nb - 1] = nullptr;
    parent->nbchild = nb - 1;

    MPI_Comm comm = MPI_Comm_f2c(node->id);
    const int ierr = MPI_Comm_free(&comm);
    MPI_ASSERT_T(ierr == MPI_SUCCESS, "ierr == MPI_SUCCESS");
    delete node;
}

vimbo_comm_t* _search_id(vimbo_comm_t* node, MPI_Fint id) {
    if (node->id == id) return node;
    for (int i = 0; i < node->nbchild; ++i) {
        if (vimbo_comm_t* found = _search_id(node->children[i], id)) return found;
    }
    return nullptr;
}

vimbo_comm_t* get_node_by_id(MPI_Fint id) {
    vimbo_comm_t* node = _search_id(vimbo_get_comm_world(), id);
    MPI_ASSERT_T(node, "node");
    return node;
}

int vimbo_set_mpi_barrier(vimbo_comm_t* node) {
    Int iret = 0;
    vbmpi_check(iret);
    if (iret != 0) {
        utmess("I", "APPELMPI_83", {.sk = "MPI_Barrier"});
        return 1;
    }
    MPI_CHECK(MpiFailForm::Decoded, MPI_Barrier(MPI_Comm_f2c(node->id)), "MPI_Barrier( node->id )");
    return 0;
}
}
