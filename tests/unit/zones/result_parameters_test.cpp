// Parameters of a result: names, descriptions and value objects from the
// parameter catalogue of its type (a test catalogue here), and the creation
// or reuse of a result for a number of storage indices.
#include "../sys/sys_support.h"
// (Python.h first)
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "utilitai/result_parameters.h"
#include "zones_support.h"

using namespace zonetest;
using vbtest::CurrentCommand;
using vbtest::py_exec;

// Test stand-ins of the services of result containers: a parameter catalogue
// of a few types, and a log of the creation, enlargement and truncation calls.
namespace {
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}
}  // namespace

void utpar1(std::string_view typesd, Int nb_para_maxi, TextTable para, Int& nb_para) {
    std::vector<std::string_view> entries;
    if (feq(typesd, "EVOL_CHAR"))
        entries = {"INST#A#R", "MODELE#P#K8", "CARAELEM#P#K8", "CHAMPMAT#P#K8", "EXCIT#P#K24"};
    else if (feq(typesd, "FREQ_ONLY"))
        entries = {"FREQ#A#R"};
    else if (feq(typesd, "LONG_NAMES"))
        entries = {"A_PARAMETER_NAME_LONGER#P#I", "NUME_MODE#A#I", "Z#P#C", "NOTE#P#K80"};
    else if (feq(typesd, "BAD_MARKER"))
        entries = {"INST#X#R"};
    else if (feq(typesd, "NO_NAME"))
        entries = {"#A#R"};
    else if (feq(typesd, "BAD_TYPE"))
        entries = {"INST#A#K12"};
    nb_para = Int(entries.size());
    ASSERT_T(nb_para <= nb_para_maxi, "nb_para .le. nb_para_maxi");
    for (Int i = 1; i <= nb_para; ++i) fassign(para(i), entries[std::size_t(i - 1)]);
}
void rscrsd(std::string_view base, std::string_view nomsd, std::string_view typesd, Int nbordr) {
    calls().push_back("rscrsd " + std::string(base) + " " + std::string(trim_right(nomsd)) + " " +
                      std::string(trim_right(typesd)) + " " + std::to_string(nbordr));
}
void rsagsd(std::string_view nomsd, Int nbordr) {
    calls().push_back("rsagsd " + std::string(trim_right(nomsd)) + " " + std::to_string(nbordr));
}
void rsrusd(std::string_view nomsd, Int iordr) {
    calls().push_back("rsrusd " + std::string(trim_right(nomsd)) + " " + std::to_string(iordr));
}

namespace {

std::vector<std::string> texts8(std::string_view name) {
    JvSpan<K8> v;
    jeveuo(name, "L", v);
    std::vector<std::string> out;
    for (const K8& t : v) out.emplace_back(t.trimmed());
    return out;
}

Int attr(const std::string& name, std::string_view a) {
    Int n = 0;
    jelira(name, a, n);
    return n;
}

// .TAVA member of a parameter by its name in .NOVA.
std::vector<std::string> tava(const std::string& r, std::string_view para) {
    Int num = 0;
    jenonu(jexnom(r + ".NOVA", para), num);
    EXPECT_GT(num, 0) << para;
    return num > 0 ? texts8(jexnum(r + ".TAVA", num).view()) : std::vector<std::string>{};
}

class ResultParameters : public ::testing::Test {
protected:
    static void SetUpTestSuite() { use_exception_mode(); }
    void SetUp() override { jemarq(); }
    void TearDown() override {
        jedetc("V", "ZRES", 1);
        jedema();
    }
};

const std::string kRes = "ZRES               ";

}  // namespace

TEST_F(ResultParameters, ObjectsFollowTheCatalogueOfTheType) {
    utpara("V", kRes, "EVOL_CHAR", 3);
    EXPECT_EQ(attr(kRes + ".NOVA", "NOMUTI"), 5);
    EXPECT_EQ(tava(kRes, "INST"), (std::vector<std::string>{".RSPR", "1", "1", "ACCES"}));
    EXPECT_EQ(tava(kRes, "MODELE"), (std::vector<std::string>{".RSP8", "1", "3", "PARA"}));
    EXPECT_EQ(tava(kRes, "CHAMPMAT"), (std::vector<std::string>{".RSP8", "3", "3", "PARA"}));
    EXPECT_EQ(tava(kRes, "EXCIT"), (std::vector<std::string>{".RS24", "1", "1", "PARA"}));
    EXPECT_EQ(attr(kRes + ".RSPR", "LONMAX"), 3);
    EXPECT_EQ(attr(kRes + ".RSP8", "LONMAX"), 9);
    EXPECT_EQ(attr(kRes + ".RS24", "LONMAX"), 3);
    EXPECT_EQ(attr(kRes + ".RSPR", "LONUTI"), 0);
    for (const char* s : {".RSPC", ".RSPI", ".RS16", ".RS32", ".RS80"}) EXPECT_FALSE(exists(kRes + s)) << s;
    JvSpan<double> r;
    jeveuo(kRes + ".RSPR", "L", r);
    EXPECT_TRUE(std::isnan(r(1)) && std::isnan(r(3)));
    jedetc("V", "ZRES", 1);

    // Integers, complexes and long texts; a name cut to 16 characters.
    utpara("V", kRes, "LONG_NAMES", 2);
    EXPECT_EQ(tava(kRes, "A_PARAMETER_NAME"), (std::vector<std::string>{".RSPI", "1", "2", "PARA"}));
    EXPECT_EQ(tava(kRes, "NUME_MODE"), (std::vector<std::string>{".RSPI", "2", "2", "ACCES"}));
    EXPECT_EQ(tava(kRes, "NOTE"), (std::vector<std::string>{".RS80", "1", "1", "PARA"}));
    JvSpan<Int> ints;
    jeveuo(kRes + ".RSPI", "L", ints);
    EXPECT_EQ(ints.size(), 4);
    EXPECT_EQ(ints(4), std::numeric_limits<Int>::max());
    JvSpan<Complex> c;
    jeveuo(kRes + ".RSPC", "L", c);
    EXPECT_TRUE(std::isnan(c(2).real()) && std::isnan(c(2).imag()));
    jedetc("V", "ZRES", 1);

    // No storage slot: the value objects exist, empty.
    utpara("V", kRes, "FREQ_ONLY", 0);
    EXPECT_TRUE(exists(kRes + ".RSPR"));
    EXPECT_EQ(attr(kRes + ".RSPR", "LONMAX"), 0);
}

TEST_F(ResultParameters, MalformedCatalogueEntries) {
    struct Case {
        const char* type;
        const char* assertion;
    };
    for (const Case& c : {Case{"NO_NAME", "i1 .ge. 2"},
                          Case{"BAD_MARKER", "para(i1:i1+2) .eq. '#A#' .or. para(i1:i1+2) .eq. '#P#'"},
                          Case{"BAD_TYPE", ".false."}}) {
        EXPECT_KERNEL_ASSERT(utpara("V", kRes, c.type, 1), c.assertion);
        jedetc("V", "ZRES", 1);
    }
}

TEST_F(ResultParameters, ResultCreatedOrReused) {
    py_exec("from code_vimbo.testing import make_command\n"
            "CRRE = make_command('TEST_CRRE', {}, oper=0, result=('ZRES', 'EVOL_CHAR'))\n");
    CurrentCommand cmd("CRRE");
    struct Case {
        Int stored;  // 0: no result yet, else the length of .ORDR
        Int asked;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {{0, 4, {"rscrsd G ZRES EVOL_CHAR 4"}},
                                     {10, 5, {"rsrusd ZRES 6"}},
                                     {10, 20, {"rsagsd ZRES 20", "rsrusd ZRES 21"}}};
    for (const Case& c : cases) {
        calls().clear();
        if (c.stored > 0) {
            Int a = 0;
            wkvect(kRes + ".DESC", "V V I", 1, a);
            wkvect(kRes + ".ORDR", "V V I", c.stored, a);
        }
        utcrre("ZRES", c.asked);
        EXPECT_EQ(calls(), c.calls);
        jedetc("V", "ZRES", 1);
    }
}
