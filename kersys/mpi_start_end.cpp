// Start and end of MPI for the run, the root and the current node of the
// communicator tree, and the MPI error handler of the tree's communicators.
// The tree's process-wide state (root, current node, error handler) lives here.
#include <petscsys.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mpi_tree.h"
#include "supervis/utmess.h"

// Error flag of the system layer, set by the abort routine before MPI_Abort.
extern "C" int get_sh_error_flag();

namespace {
vimbo_comm_t vimbo_mpi_world{};
vimbo_comm_t* vimbo_mpi_current = nullptr;
MPI_Errhandler errhdlr = MPI_ERRHANDLER_NULL;

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Variables a launcher (mpiexec and the like) gives the processes it starts.
constexpr const char* kLauncherVariables[] = {"OMPI_COMM_WORLD_SIZE", "OMPI_UNIVERSE_SIZE", "PMIX_RANK", "PMI_RANK",
                                              "PMI_SIZE"};

// Settings of a process that runs alone: no helper daemon (the run never
// spawns processes), the ob1 messaging layer over the process itself and
// shared memory instead of a network transport, and the processor topology
// read from the system files without binding to each processor in turn.
constexpr const char* kSingletonSettings[][2] = {
    {"OMPI_MCA_ess_singleton_isolated", "1"},
    {"OMPI_MCA_pml", "ob1"},
    {"OMPI_MCA_btl", "self,vader"},
    {"HWLOC_COMPONENTS", "-x86"},
};
}  // namespace

extern "C" {

int vimbo_mpi_singleton_settings() {
    for (const char* name : kLauncherVariables)
        if (std::getenv(name) != nullptr) return 0;
    // A value the user set stays.
    for (const auto& setting : kSingletonSettings) setenv(setting[0], setting[1], 0);
    return 1;
}

void vimbo_mpi_init(MPI_Fint comm) {
    say("checking MPI initialization...");
    say(comm != 0 ? "using MPI communicator passed in argument." : "using COMM_WORLD.");

    int initialized = 0;
    MPI_Initialized(&initialized);
    if (initialized) {
        say("MPI is initialized.");
    } else {
        say("calling MPI_Init...");
        vimbo_mpi_singleton_settings();
        MPI_ASSERT_T(MPI_Init(0, NULL) == MPI_SUCCESS, "MPI_Init( 0, NULL ) == MPI_SUCCESS");
    }
    MPI_Comm vimbo_world = comm != 0 ? MPI_Comm_f2c(comm) : MPI_COMM_WORLD;

    PetscBool initializedByPetsc4Py = PETSC_FALSE;
    PetscInitialized(&initializedByPetsc4Py);
    MPI_ASSERT_T(initializedByPetsc4Py == PETSC_FALSE, "initializedByPetsc4Py == PETSC_FALSE");
    PETSC_COMM_WORLD = vimbo_world;

    MPI_ASSERT_T(atexit(terminate) == 0, "atexit( terminate ) == 0");
    MPI_ASSERT_T(MPI_Comm_create_errhandler(errhdlr_func, &errhdlr) == MPI_SUCCESS,
                 "MPI_Comm_create_errhandler( errhdlr_func, &errhdlr ) == MPI_SUCCESS");
    MPI_ASSERT_T(MPI_Comm_set_errhandler(vimbo_world, errhdlr) == MPI_SUCCESS,
                 "MPI_Comm_set_errhandler( vimbo_world, errhdlr ) == MPI_SUCCESS");

    vimbo_mpi_world.id = MPI_Comm_c2f(vimbo_world);
    vimbo_mpi_world.parent = nullptr;
    vimbo_mpi_world.level = 0;
    vimbo_mpi_world.nbchild = 0;
    std::strcpy(vimbo_mpi_world.name, "WORLD");
    vimbo_mpi_current = &vimbo_mpi_world;
}

void terminate() {
    say("End of the Code_Vimbo execution");
    if (get_sh_error_flag()) {
        say("Code_Vimbo MPI exits with errors");
    } else {
        say("Code_Vimbo MPI exits normally");
        int finalized = 1;
        MPI_Finalized(&finalized);
        if (!finalized) {
            if (errhdlr != MPI_ERRHANDLER_NULL) MPI_Errhandler_free(&errhdlr);
            MPI_Finalize();
        }
    }
    say("Exited");
}

void errhdlr_func(MPI_Comm* comm, int* err, ...) {
    MPI_ASSERT_T(*err != MPI_SUCCESS, "*err != MPI_SUCCESS");
    char text[MPI_MAX_ERROR_STRING + 1] = {};
    int len = 0;
    MPI_Error_string(*err, text, &len);
    std::printf("\n<F> MPI Error code %d:\n    %s\n\n", *err, text);
    std::fflush(stdout);
    utmess_cwrap("F", "APPELMPI_5");
}

vimbo_comm_t* vimbo_get_comm_world() { return &vimbo_mpi_world; }

vimbo_comm_t* vimbo_get_current_comm() { return vimbo_mpi_current; }

void vimbo_set_current_comm(vimbo_comm_t* node) { vimbo_mpi_current = node; }
}
