// Model, material and characteristics of a result's storage indices (with
// test stand-ins of the result and material services), and the options that
// error estimators depend on.
#include "../sys/sys_support.h"
// (Python.h first)

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "utilitai/computation_inputs.h"
#include "utilitai/concept_names.h"
#include "zones_support.h"

using namespace zonetest;

// Test stand-ins: the parameters stored at each index of a result, the
// fields a result holds.
namespace {
struct Stored {
    std::string model, cara, mater, loads;
    Int origin;
};
std::map<Int, Stored>& stored() {
    static std::map<Int, Stored> s;
    return s;
}
std::set<std::string>& fields() {
    static std::set<std::string> f;
    return f;
}
}  // namespace

void rslesd(std::string_view, Int nume, const RslesdOpt& opt) {
    const Stored& s = stored().at(nume);
    if (!opt.model.empty()) fassign(opt.model, s.model);
    if (!opt.caraElem.empty()) fassign(opt.caraElem, s.cara);
    if (!opt.materField.empty()) fassign(opt.materField, s.mater);
    if (!opt.listLoad.empty()) fassign(opt.listLoad, s.loads);
    if (opt.loadOrigin) *opt.loadOrigin = s.origin;
}
void rcmfmc(std::string_view chmate, TextOut mateco, const RcmfmcOpt& opt) {
    fassign(mateco, std::string(trim_right(chmate)) + (opt.l_ther.value_or(false) ? ".THER" : ".MECA"));
}
void rsutnu(std::string_view, std::string_view, Int, std::string_view list, Int& nbordr, double, std::string_view,
            Int& iret) {
    JvSpan<Int> v;
    wkvect(list, "V V I", 2, v);
    v(1) = 2;
    v(2) = 1;
    nbordr = 2;
    iret = 0;
}
void rschex(std::string_view, std::string_view nomsym, Int& iret) {
    iret = fields().count(std::string(trim_right(nomsym))) ? 7 : 0;
}

namespace {

struct Got {
    std::string model, cara, mater, loads;
};

class ComputationInputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        stored() = {{1, {"MO1", "CA1", "CM1", "L1", 0}},
                    {2, {"MO1", "CA2", "CM1", "L1", 0}},
                    {3, {"MO2", "CA1", "CM1", "L1", 0}},
                    {4, {"MO1", "CA1", "CM1", "L2", 0}},
                    {5, {"MO1", "CA1", "CM2", "L2", 1}}};
    }
    void SetUp() override { jemarq(); }
    void TearDown() override { jedema(); }
};

}  // namespace

TEST_F(ComputationInputs, StorageIndicesShareOneModel) {
    struct Case {
        const char* what;
        std::vector<Int> list;
        std::optional<Int> single;
        Got got;
        const char* key;  // nullptr: no stop
    };
    const std::vector<Case> cases = {
        {"one index, no comparison", {3, 1}, 3, {"MO2", "CA1", "CM1", "L1"}, nullptr},
        {"characteristics differ: the last index's", {1, 2}, {}, {"MO1", "CA2", "CM1", "L1"}, nullptr},
        {"models differ", {1, 3}, {}, {}, "CALCCHAMP_23"},
        {"loads of the result differ", {1, 4}, {}, {}, "CALCCHAMP_24"},
        {"loads given by the command may differ", {1, 5}, {}, {"MO1", "CA1", "CM2", "L2"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        K8 model, cara, mater;
        K19 loads;
        const MedomeOnceOpt opt{.numeOrderz = c.single, .modelz = model, .caraElemz = cara, .chmatez = mater,
                                .listLoadz = loads};
        const Int n = c.single ? 0 : Int(c.list.size());
        if (c.key) {
            EXPECT_FATAL_KEY(medome_once("ZRESU", {c.list.data(), Int(c.list.size())}, n, opt), c.key);
            continue;
        }
        const std::size_t mark = logged_messages().size();
        medome_once("ZRESU", {c.list.data(), Int(c.list.size())}, n, opt);
        EXPECT_EQ((std::vector<std::string>{std::string(model.trimmed()), std::string(cara.trimmed()), std::string(mater.trimmed()), std::string(loads.trimmed())}),
                  (std::vector<std::string>{c.got.model, c.got.cara, c.got.mater, c.got.loads}));
        EXPECT_EQ(logged_messages().size(), mark);
    }
    // Without the model output, differing models are not compared.
    const std::vector<Int> list = {1, 3};
    K8 cara;
    medome_once("ZRESU", {list.data(), 2}, 2, {.caraElemz = cara});
    EXPECT_EQ(cara.trimmed(), "CA1");
}

TEST_F(ComputationInputs, OptionsOfErrorEstimators) {
    // A model without elements (no THM, no X-FEM crack), an elastic result.
    const std::string lig = "ZMOD    .MODELE    ";
    JvSpan<K8> lgrf;
    wkvect(lig + ".LGRF", "V V K8", 4, lgrf);
    JvSpan<Int> nbno;
    wkvect(lig + ".NBNO", "V V I", 1, nbno);
    settco("ZRESU", "EVOL_ELAS");
    struct Case {
        const char* what;
        std::vector<std::string> asked, held, result;
        std::vector<std::string> alarms;
    };
    const std::vector<Case> cases = {
        {"estimator on nodes, nothing held", {"ERME_NOEU"}, {}, {"SIGM_ELNO", "ERME_ELEM", "ERME_ELNO", "ERME_NOEU"}},
        {"what is held is not recomputed", {"ERME_NOEU"}, {"SIGM_ELNO", "ERME_ELEM"}, {"ERME_ELNO", "ERME_NOEU"}},
        {"smoothed stresses on an elastic result", {"ERZ1_ELEM"}, {}, {"SIEF_ELGA", "SIZ1_NOEU", "ERZ1_ELEM"},
         {"UTILITAI2_52"}},
        {"thermal estimator, repeated options once", {"ERTH_NOEU", "SIEQ_ELNO", "ERTH_NOEU"}, {"FLUX_ELNO"},
         {"ERTH_ELEM", "ERTH_ELNO", "ERTH_NOEU", "SIEQ_ELNO"}},
        {"goal-oriented estimator", {"QIRE_NOEU"}, {}, {"QIRE_ELEM", "QIRE_ELNO", "QIRE_NOEU"}},
        {"no estimator: unchanged", {"SIEQ_ELNO", "SIEQ_ELNO"}, {}, {"SIEQ_ELNO", "SIEQ_ELNO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fields() = {c.held.begin(), c.held.end()};
        const std::string list = "&&TEST.OPTIONS";
        JvSpan<K16> v;
        wkvect(list, "V V K16", Int(c.asked.size()), v);
        for (Int i = 1; i <= v.size(); ++i) fassign(v(i), c.asked[std::size_t(i - 1)]);
        Int nbopt = Int(c.asked.size());
        const std::size_t mark = logged_messages().size();
        modopt("ZRESU", "ZMOD", list, nbopt);
        JvSpan<K16> out;
        jeveuo(list, "L", out);
        std::vector<std::string> got;
        for (Int i = 1; i <= nbopt; ++i) got.emplace_back(out(i).trimmed());
        EXPECT_EQ(got, c.result);
        std::vector<std::string> alarms;
        const auto log = logged_messages();
        for (std::size_t i = mark; i < log.size(); ++i) alarms.push_back(log[i].key);
        EXPECT_EQ(alarms, c.alarms);
        EXPECT_FALSE(exists("&&OP0058.NEW_OPTION"));
        jedetr(list);
    }
}

namespace {

// A command with the keywords of the inputs of a computation.
void inputs_command(const std::string& var, const std::string& keywords) {
    vbtest::py_exec("from code_vimbo.testing import make_command\n"
                    "from code_vimbo.syntax import SimpleKeyword as S\n"
                    "_kw = {k: S('concept') for k in ('MODELE', 'CHAM_MATER', 'CARA_ELEM')}\n"
                    "_kw.update(CRITERE=S('TX'), NUME_ORDRE=S('IS'), MODE_FOURIER=S('IS'), PRECISION=S('R8'))\n" +
                    var + " = make_command('TEST_INPUTS', " + keywords + ", oper=0, declared=_kw)\n");
}

}  // namespace

TEST_F(ComputationInputs, InputsFromTheKeywordsOrTheResult) {
    struct Case {
        const char* what;
        const char* keywords;
        const char* result;
        std::vector<std::string> got;  // model, material field, coded material, characteristics
        Int fourier;
    };
    const std::vector<Case> cases = {
        {"keywords, no material needed", "{'MODELE': 'ZMOD'}", " ", {"ZMOD", "", "", ""}, 0},
        {"keywords with material and characteristics",
         "{'MODELE': 'ZMOD', 'CHAM_MATER': 'CM9', 'CARA_ELEM': 'CA9', 'MODE_FOURIER': 3}", " ",
         {"ZMOD", "CM9", "CM9.MECA", "CA9"}, 3},
        {"the stored index given", "{'NUME_ORDRE': 5}", "ZRESU", {"MO1", "CM2", "CM2.MECA", "CA1"}, 0},
        {"the first index selected", "{'PRECISION': 1.e-6, 'CRITERE': 'RELATIF'}", "ZRESU",
         {"MO1", "CM1", "CM1.MECA", "CA2"}, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string var = "IN" + std::to_string(++k);
        inputs_command(var, c.keywords);
        vbtest::CurrentCommand cmd(var);
        const std::size_t mark = logged_messages().size();
        K8 model, cara;
        K24 mater, coded;
        Int fourier = -1;
        medomp(c.result, model, {.materField = mater, .mateco = coded, .caraElem = cara, .numeFourier = &fourier});
        EXPECT_EQ((std::vector<std::string>{std::string(model.trimmed()), std::string(mater.trimmed()),
                                            std::string(coded.trimmed()), std::string(cara.trimmed())}),
                  c.got);
        EXPECT_EQ(fourier, c.fourier);
        EXPECT_EQ(logged_messages().size(), mark);
        EXPECT_FALSE(exists("&&MEDOMP.NUME_ORDRE"));
        if (c.result[0] == ' ') {
            K8 m2, f2, c2;
            K24 mc2;
            medomm(m2, f2, mc2, c2);
            EXPECT_EQ((std::vector<std::string>{std::string(m2.trimmed()), std::string(f2.trimmed()),
                                                std::string(mc2.trimmed()), std::string(c2.trimmed())}),
                      c.got);
        }
    }
    inputs_command("INX", "{}");
    vbtest::CurrentCommand cmd("INX");
    K8 model;
    EXPECT_FATAL_KEY(medomp(" ", model), "POSTELEM_20");
    K8 a, b, d;
    K24 e;
    EXPECT_KERNEL_ASSERT(medomm(a, b, e, d), "nocc .ne. 0");
}
