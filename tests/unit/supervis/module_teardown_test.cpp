// The module libvimbo finalises the kernel when it goes away with the store alive.
#include <Python.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "PythonBindings/FortranInterface.h"
#include "shared_variables.h"

// Stand-in end of run of this test: reports its options word.
void op9999(Int options) {
    std::fprintf(stderr, "op9999 called with %lld\n", static_cast<long long>(options));
    std::fflush(stderr);
}

namespace {
void import_and_finalize(bool store_alive) {
    PyRun_SimpleString("import libvimbo");
    // The run of this executable starts the kernel; end it first when asked.
    if (!store_alive) jeveux_finalize(1);
    Py_FinalizeEx();
    std::_Exit(get_sh_jeveux_status() == 0 ? 0 : 3);
}
}  // namespace

TEST(ModuleTeardownDeathTest, FinalizesALiveStoreWithOptionsZero) {
    EXPECT_EXIT(import_and_finalize(true), ::testing::ExitedWithCode(0), "op9999 called with 0");
}

TEST(ModuleTeardownDeathTest, DoesNothingOnceTheStoreIsDown) {
    EXPECT_EXIT(import_and_finalize(false), ::testing::ExitedWithCode(0), "called with 1\n$");
}
