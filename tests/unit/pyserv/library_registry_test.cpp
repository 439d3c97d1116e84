// Library registry and UMAT behaviours: a library built by the tests is
// loaded by path, its routine found under its plain or underscored name,
// called through umatwp with results coming back; missing libraries and
// routines are fatal FERMETUR_13 / FERMETUR_14.
#include <string>
#include <vector>

#include "Supervis/Exceptions.h"
#include "helpers/fatal_capture.h"
#include "library_registry.h"
#include "pyserv_support.h"

namespace {

const std::string kLib = VB_TEST_UMAT;

// A 255-character kernel text.
FixedText<255> k255(const std::string& s) { return FixedText<255>(s); }

// Output printed by a call.
template <typename F>
std::string printed_by(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

Int entries() { return static_cast<Int>(PyDict_Size(get_dll_register_dict())); }

// The first kernel error of a call: key and texts.
template <typename F>
std::vector<std::string> fatal_of(F&& f) {
    use_exception_mode();
    testing::internal::CaptureStdout();
    std::vector<std::string> seen;
    try {
        f();
    } catch (const AbstractErrorCpp& e) {
        seen.push_back(e.idmess());
        for (const auto& t : e.valk()) seen.push_back(t);
    }
    testing::internal::GetCapturedStdout();
    return seen;
}

}  // namespace

class LibraryRegistry : public ::testing::Test {
  protected:
    void SetUp() override { dllcls(); }
    void TearDown() override { dllcls(); }
};

TEST_F(LibraryRegistry, PlainAndUnderscoredRoutinesLoadedOncePerPair) {
    UmatFunction f = nullptr;
    std::string out = printed_by([&] { umat_get_function(k255(kLib), k255("umat_elas"), f); });
    EXPECT_NE(f, nullptr);
    EXPECT_NE(out.find("Loading '" + kLib + "'"), std::string::npos) << out;
    EXPECT_EQ(out.find("trying symbol"), std::string::npos) << out;
    EXPECT_NE(out.find("found"), std::string::npos) << out;

    // Same pair again: a look-up, nothing loaded.
    UmatFunction again = nullptr;
    out = printed_by([&] { umat_get_function(k255(kLib), k255("umat_elas"), again); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(again, f);
    EXPECT_EQ(entries(), 1);

    // Exported only with a trailing underscore: second look-up, registered under the plain name.
    UmatFunction under = nullptr;
    out = printed_by([&] { umat_get_function(k255(kLib), k255("umat_under"), under); });
    EXPECT_NE(out.find("Loading"), std::string::npos) << out;
    EXPECT_NE(out.find("trying symbol 'umat_under_'"), std::string::npos) << out;
    EXPECT_NE(under, nullptr);
    EXPECT_EQ(entries(), 2);
    PyObject* dict = get_dll_register_dict();
    EXPECT_EQ(libsymb_is_known(dict, kLib.c_str(), "umat_under"), 1);
    EXPECT_EQ(libsymb_is_known(dict, kLib.c_str(), "umat_under_"), 0);
    EXPECT_NE(libsymb_get_handle(dict, kLib.c_str(), "umat_under"), nullptr);
    EXPECT_EQ(libsymb_get_symbol(dict, kLib.c_str(), "unknown"), nullptr);
    EXPECT_EQ(libsymb_get_handle(dict, "nowhere.so", "umat_elas"), nullptr);

    // After the end of the run, a request loads the library again.
    dllcls();
    out = printed_by([&] { umat_get_function(k255(kLib), k255("umat_elas"), f); });
    EXPECT_NE(out.find("Loading"), std::string::npos) << out;
    EXPECT_EQ(entries(), 1);
}

TEST_F(LibraryRegistry, RegistryOperations) {
    PyObject* dict = get_dll_register_dict();
    int marker = 0;
    EXPECT_EQ(libsymb_register(dict, "a.so", "f", &marker, NULL_FUNCTION), 0);
    EXPECT_EQ(libsymb_register(dict, "b.so", "g", &marker + 1, nullptr), 0);
    EXPECT_EQ(libsymb_get_symbol(dict, "a.so", "f"), NULL_FUNCTION);
    std::vector<void*> seen;
    static std::vector<void*>* sink = nullptr;
    sink = &seen;
    libsymb_apply_on_all(dict, [](void* h) { sink->push_back(h); }, 0);
    EXPECT_EQ(seen, (std::vector<void*>{&marker, &marker + 1}));  // insertion order
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(libsymb_release(dict, "a.so", "f"), 0);
    EXPECT_EQ(libsymb_release(dict, "a.so", "f"), -1);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_KeyError));
    PyErr_Clear();
    libsymb_apply_on_all(dict, [](void*) {}, 1);
    EXPECT_EQ(entries(), 0);
    libsymb_apply_on_all(nullptr, [](void*) { FAIL(); }, 1);
}

TEST_F(LibraryRegistry, UmatCalledWithTheKernelArguments) {
    UmatFunction f = nullptr;
    printed_by([&] { umat_get_function(k255(kLib), k255("umat_under"), f); });
    ASSERT_NE(f, nullptr);
    double stress[6] = {1, 0, 0, 0, 0, 0}, statev[2] = {0, 0}, ddsdde[36] = {};
    double sse = 0, spd = 0, scd = 0, rpl = 0, ddsddt[6] = {}, drplde[6] = {}, drpldt = 0;
    double stran[6] = {}, dstran[6] = {1e-3, 0, 0, 2e-3, 0, 0}, time[2] = {0, 1}, dtime = 1, temp = 20, dtemp = 0;
    double predef[1] = {}, dpred[1] = {}, props[2] = {200000.0, 0.25}, coords[3] = {}, drot[9] = {};
    double pnewdt = 1, celent = 1, dfgrd0[9] = {}, dfgrd1[9] = {};
    Int ndi = 3, nshr = 3, ntens = 6, nstatv = 2, nprops = 2, noel = 1, npt = 1, layer = 0, kspt = 0, kstep = 1,
        kinc = 1;
    char cmname[] = "ELAS_TEST";
    umatwp(&f, stress, statev, ddsdde, &sse, &spd, &scd, &rpl, ddsddt, drplde, &drpldt, stran, dstran, time,
           &dtime, &temp, &dtemp, predef, dpred, cmname, &ndi, &nshr, &ntens, &nstatv, props, &nprops, coords,
           drot, &pnewdt, &celent, dfgrd0, dfgrd1, &noel, &npt, &layer, &kspt, &kstep, &kinc);
    const double lambda = 200000.0 * 0.25 / (1.25 * 0.5), mu = 200000.0 / 2.5;
    EXPECT_DOUBLE_EQ(stress[0], 1 + (lambda + 2 * mu) * 1e-3);
    EXPECT_DOUBLE_EQ(stress[1], lambda * 1e-3);
    EXPECT_DOUBLE_EQ(stress[3], mu * 2e-3);
    EXPECT_DOUBLE_EQ(ddsdde[0], lambda + 2 * mu);
    EXPECT_DOUBLE_EQ(statev[0], 1.0);
    EXPECT_DOUBLE_EQ(statev[1], 9.0);  // length of the material name up to its NUL
}

TEST_F(LibraryRegistry, MissingLibraryOrRoutineIsFatal) {
    const std::string missing = "/nonexistent/libnothing.so";
    UmatFunction f = nullptr;
    auto seen = fatal_of([&] { umat_get_function(k255(missing), k255("umat_elas"), f); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "FERMETUR_13");
    EXPECT_EQ(seen[1], "UMAT");
    EXPECT_EQ(seen[2], missing);

    seen = fatal_of([&] { umat_get_function(k255(kLib), k255("no_such_law"), f); });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "FERMETUR_14");
    EXPECT_EQ(seen[1], "UMAT");
    EXPECT_EQ(seen[2], kLib);
    EXPECT_EQ(seen[3], "no_such_law");
    EXPECT_EQ(entries(), 0);
}
