#include <gtest/gtest.h>
#include <dlfcn.h>
#include <mpi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "petsc_start_end.h"

namespace {
std::vector<std::string> split(std::string text, int* count) {
    std::vector<char*> argv(2500, nullptr);
    int argc = -1;
    const Int last = charToPetscArgcArgv(text.data(), " ", argv.data(), argc);
    *count = argc;
    EXPECT_EQ(last, argc);
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    std::vector<std::string> out;
    for (int i = 0; i < argc; ++i) out.emplace_back(argv[static_cast<std::size_t>(i)]);
    return out;
}
}  // namespace

TEST(PetscArguments, SplitOnBlanks) {
    int argc = 0;
    EXPECT_EQ(split("-pc_factor_mat_solver_type mumps", &argc),
              (std::vector<std::string>{"petsc_vimbo", "-pc_factor_mat_solver_type", "mumps"}));
    EXPECT_EQ(argc, 3);
    EXPECT_EQ(split("", &argc), (std::vector<std::string>{"petsc_vimbo", ""}));
    EXPECT_EQ(argc, 2);
    EXPECT_EQ(split("-a  -b", &argc), (std::vector<std::string>{"petsc_vimbo", "-a", "", "-b"}));
}

TEST(PetscArguments, OtherSeparator) {
    std::string text = "-a::-b::";
    std::vector<char*> argv(2500, nullptr);
    int argc = 0;
    charToPetscArgcArgv(text.data(), "::", argv.data(), argc);
    ASSERT_EQ(argc, 4);
    EXPECT_STREQ(argv[1], "-a");
    EXPECT_STREQ(argv[2], "-b");
    EXPECT_STREQ(argv[3], "");
}

TEST(PetscArguments, TooManyArgumentsEndTheRun) {
    std::string text;
    for (int i = 0; i < 2600; ++i) text += "-x ";
    EXPECT_EXIT(
        {
            int count = 0;
            split(text, &count);
        },
        ::testing::ExitedWithCode(6), "");
}

TEST(PetscStart, StartEndAndStartAgain) {
    // In a child: MPI is started first, as at the start of a run.
    EXPECT_EXIT(
        {
            MPI_Init(nullptr, nullptr);
            using HasName = int (*)(void*, const char*, const char*, int*);
            Int iret = -1;
            vimbo_petsc_initialize("-vb_test_option 3    ", iret);
            auto hasName = reinterpret_cast<HasName>(dlsym(RTLD_DEFAULT, "PetscOptionsHasName"));
            int found = 0;
            hasName(nullptr, nullptr, "-vb_test_option", &found);
            Int again = -1;
            vimbo_petsc_initialize("-vb_other 1", again);  // already running: no effect
            int other = 1;
            hasName(nullptr, nullptr, "-vb_other", &other);
            vimbo_petsc_finalize();
            Int iret2 = -1;
            vimbo_petsc_initialize(" ", iret2);
            int found2 = 1;
            hasName(nullptr, nullptr, "-vb_test_option", &found2);
            vimbo_petsc_finalize();
            MPI_Finalize();
            std::exit(iret == 0 && again == 0 && other == 0 && iret2 == 0 && found == 1 && found2 == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
