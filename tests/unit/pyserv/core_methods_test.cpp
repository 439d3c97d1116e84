// Methods of vimbo_core that wait on kernel services: get_mem_stat (memory
// figures) and MPI_Warn (error coordination between processes).
#include <cstdlib>

#include "mpi_tree.h"
#include "pyserv_support.h"

using pstest::call_repr;

TEST(CoreMethods, MemoryFiguresByName) {
    EXPECT_EQ(call_repr("vimbo_core", "get_mem_stat", "()"), "((), 0)");
    PyObject* res = pstest::call("vimbo_core", "get_mem_stat", "('VMSIZE', 'MEM_TOTA', 'UNKNOWN')");
    ASSERT_NE(res, nullptr);
    PyObject* values = PyTuple_GetItem(res, 0);
    ASSERT_EQ(PyTuple_Size(values), 3);
    EXPECT_TRUE(PyFloat_Check(PyTuple_GetItem(values, 0)));
    EXPECT_GT(PyFloat_AsDouble(PyTuple_GetItem(values, 0)), 0.0);  // the process's size, in megabytes
    EXPECT_EQ(PyLong_AsLong(PyTuple_GetItem(res, 1)), -1);         // one unknown name
    Py_DECREF(res);
}

TEST(CoreMethodsDeath, NameThatIsNotATextAbortsTheRun) {
    EXPECT_SYSTEM_ABORT(Py_XDECREF(pstest::call("vimbo_core", "get_mem_stat", "('VMSIZE', 3)")),
                        "devrait etre une string");
}

// MPI is started in a child process of its own: vbmpi_warn brings the process
// back to the world communicator, which a text argument never reaches.
TEST(CoreMethodsDeath, MpiWarnReturnsToTheWorldAndRefusesAText) {
    EXPECT_EXIT(
        {
            vimbo_mpi_init(0);
            vimbo_comm_t* world = vimbo_get_comm_world();
            vimbo_comm_t* part = vimbo_split_comm(world, 0, 0, "PART");
            vimbo_set_current_comm(part);
            const std::string refused = call_repr("vimbo_core", "MPI_Warn", "('1',)");
            const bool still_part = vimbo_get_current_comm() == part;
            const std::string done = call_repr("vimbo_core", "MPI_Warn", "(1,)");
            const bool back = vimbo_get_current_comm() == world && world->nbchild == 0;
            std::fflush(stdout);
            std::_Exit(refused == "<TypeError>" && still_part && done == "None" && back ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
