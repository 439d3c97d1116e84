#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "python_helpers.h"
#include "unit_files.h"

namespace {

class UnitManager : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_options();
        ASSERT_TRUE(run_python(
            "import code_vimbo.testing as _t\n"
            "class _Answer:\n"
            "    def __init__(self, unit):\n"
            "        self.unit = unit\n"
            "class _Units:\n"
            "    def __init__(self):\n"
            "        self.calls = []\n"
            "    def open(self, name, typ, access):\n"
            "        self.calls.append(('open', name, typ, access))\n"
            "        return _Answer(None if name == 'nounit.med' else 42)\n"
            "    def release_from_number(self, unit):\n"
            "        self.calls.append(('release', unit))\n"
            "units = _Units()\n"
            "_t.OPTIONS.logical_unit = units\n"));
    }
    void TearDown() override { fresh_options(); }
};

}  // namespace

TEST_F(UnitManager, OpenAndRelease) {
    EXPECT_EQ(openLogicalUnitFile("mesh.med", 2, 1), 42);
    EXPECT_EQ(openLogicalUnitFile("nounit.med", 2, 1), -1);
    releaseLogicalUnitFile(42);
    EXPECT_EQ(python_long("int(units.calls == [('open', 'mesh.med', 2, 1), ('open', 'nounit.med', 2, 1), "
                          "('release', 42)])"),
              1);
}

TEST_F(UnitManager, FailingManagerEndsTheRun) {
    EXPECT_EXIT(
        {
            run_python("def _boom(*a):\n    raise OSError('no')\nunits.open = _boom\n");
            openLogicalUnitFile("x.med", 0, 0);
        },
        ::testing::ExitedWithCode(6), "");
}

TEST(LibraryVersions, Constants) {
    Int ma = 0, mi = 0, re = 0;
    liscov(ma, mi, re);
    EXPECT_EQ(ma, 7);
    EXPECT_EQ(mi, 0);
    EXPECT_EQ(re, 16);
    lihdfv(ma, mi, re);
    EXPECT_EQ(ma, 1);
    EXPECT_GE(mi, 10);
    limedv(ma, mi, re);
    EXPECT_EQ(ma, 4);
}

TEST(HdfFiles, OpenCloseAndSilentFailures) {
    // An HDF5 file made with the library itself.
    using Create = std::int64_t (*)(const char*, unsigned, std::int64_t, std::int64_t);
    using Close = int (*)(std::int64_t);
    auto create = reinterpret_cast<Create>(dlsym(RTLD_DEFAULT, "H5Fcreate"));
    auto close = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "H5Fclose"));
    ASSERT_NE(create, nullptr);
    const std::int64_t made = create("hdf_valid.h5", 0x0002u /* truncate */, 0, 0);
    ASSERT_GE(made, 0);
    ASSERT_GE(close(made), 0);
    std::ofstream("hdf_text.txt") << "not an HDF5 file\n";

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const Int id = hdfopf("hdf_valid.h5          ");
    const Int bad = hdfopf("hdf_text.txt");
    const Int missing = hdfopf("hdf_missing.h5");
    const Int closed = id >= 0 ? hdfclf(id) : -99;
    const Int closedAgain = hdfclf(id);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GE(id, 0);
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(closedAgain, -1);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
}
