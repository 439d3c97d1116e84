// Runs one scenario of the MPI layer that ends a process (start lines, exit
// lines, assertion and failure exits, aborts); the tests run it in a child
// process, alone or under mpirun, and check its output and exit status.
#include <petscsys.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "mpi_tree.h"
#include "supervis/utmess.h"

// Messages are printed with their key; a fatal one ends the process with 3.
void utmess(std::string_view typ, std::string_view key, const MessArgs&) {
    std::printf("UTMESS %.*s %.*s\n", static_cast<int>(typ.size()), typ.data(), static_cast<int>(key.size()),
                key.data());
    std::fflush(stdout);
    const char t = typ.empty() ? 'F' : typ[0];
    if (typ.size() < 2 && (t == 'F' || t == 'M' || t == 'S' || t == 'Z')) _exit(3);
}

namespace {
void start() { vimbo_mpi_init(0); }

// Makes the world's calls return their error codes, so that they reach the checks.
void errors_return() { MPI_Comm_set_errhandler(MPI_Comm_f2c(vimbo_get_comm_world()->id), MPI_ERRORS_RETURN); }

int rank() {
    int r = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &r);
    return r;
}

int run(const std::string& s) {
    if (s == "init_plain") {
        start();
        std::printf("ROOT %s %d\n", vimbo_get_comm_world()->name,
                    vimbo_get_comm_world()->id == MPI_Comm_c2f(MPI_COMM_WORLD) ? 1 : 0);
    } else if (s == "init_after_mpi") {
        MPI_Init(nullptr, nullptr);
        start();
    } else if (s == "init_with_comm") {
        MPI_Init(nullptr, nullptr);
        MPI_Comm dup;
        MPI_Comm_dup(MPI_COMM_WORLD, &dup);
        vimbo_mpi_init(MPI_Comm_c2f(dup));
        std::printf("ROOT_IS_GIVEN %d PETSC_WORLD_IS_GIVEN %d\n", vimbo_get_comm_world()->id == MPI_Comm_c2f(dup),
                    PETSC_COMM_WORLD == dup);
    } else if (s == "init_after_petsc") {
        PetscInitializeNoArguments();
        start();
    } else if (s == "finalized_before_exit") {
        start();
        MPI_Finalize();
    } else if (s == "too_many_children") {
        start();
        vimbo_comm_t* root = vimbo_get_comm_world();
        for (int i = 0; i < MAX_CHILDS; ++i) vimbo_split_comm(root, 0, 0, "C");
        std::printf("CHILDREN %d\n", root->nbchild);
        std::fflush(stdout);
        vimbo_split_comm(root, 0, 0, "ONE_TOO_MANY");
    } else if (s == "free_with_child") {
        start();
        vimbo_comm_t* child = vimbo_split_comm(vimbo_get_comm_world(), 0, 0, "CHILD");
        vimbo_split_comm(child, 0, 0, "GRANDCHILD");
        MPI_Fint h = child->id;
        vbmpi_comm("FREE", h);
    } else if (s == "unknown_handle") {
        start();
        MPI_Fint h = 12345;
        vbmpi_comm("SET", h);
    } else if (s == "bad_action") {
        start();
        MPI_Fint h = 0;
        vbmpi_comm("get", h);
    } else if (s == "node_sendrecv_invalid") {
        start();
        errors_return();
        vimbo_comm_t bad{};
        bad.id = 12345;
        int x = 0, y = 0;
        vimbo_mpi_sendrecv(&x, 1, MPI_INT, 0, 1, &y, 1, MPI_INT, 0, 1, &bad);
    } else if (s == "scan_invalid") {
        start();
        errors_return();
        const Int4 x = 1;
        Int4 y = 0;
        vbmpi_scan_i4(&x, &y, 1, MPI_Op_c2f(MPI_SUM), 12345);
    } else if (s == "allreduce_invalid") {
        start();
        errors_return();
        const Int4 x = 1;
        Int4 y = 0;
        vbmpi_allreduce_i4(&x, &y, 1, MPI_Op_c2f(MPI_SUM), 12345);
    } else if (s == "bcast_bad_count") {
        start();
        errors_return();
        int x = 0;
        vimbo_mpi_bcast(&x, -1, MPI_INT, 0, vimbo_get_comm_world());
    } else if (s == "gatherv_bad_count") {
        start();
        errors_return();
        int x = 0, y = 0, cnt = 1, displ = 0;
        vimbo_mpi_gatherv(&x, -1, MPI_INT, &y, &cnt, &displ, MPI_INT, 0, vimbo_get_comm_world());
    } else if (s == "error_handler") {
        start();
        int x = 0;
        vimbo_mpi_bcast(&x, -1, MPI_INT, 0, vimbo_get_comm_world());
    } else if (s == "error_handler_success") {
        start();
        MPI_Comm c = MPI_COMM_WORLD;
        int err = MPI_SUCCESS;
        errhdlr_func(&c, &err);
    } else if (s == "warn_abort") {
        // Every process works on a split node; the last one meets a fatal
        // error in "ABORT" mode while the others wait in a collective.
        start();
        MPI_Fint world = 0, node = 0;
        vbmpi_comm("GET_WORLD", world);
        vbmpi_split_comm(world, 0, 0, "WORK", node);
        vbmpi_comm("SET", node);
        int size = 1;
        MPI_Comm_size(MPI_COMM_WORLD, &size);
        if (rank() == size - 1) {
            vbmpi_warn(0);
            std::printf("WARN RETURNED\n");
        } else {
            vbmpi_barrier();
        }
    } else {
        std::printf("unknown scenario %s\n", s.c_str());
        return 2;
    }
    std::printf("SCENARIO END\n");
    std::fflush(stdout);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    return run(argv[1]);
}
