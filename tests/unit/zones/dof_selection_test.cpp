// Classes of equations, multipliers of an equation, consistency checks, and
// the selection of equations by node and component, on a small numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "assembla/dof_selection.h"
#include "utilitai/concept_names.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "zones_support.h"

using namespace zonetest;

namespace {

// DOF numbering ZNU on the mesh ZDOF (nodes 1..5), quantity DEPL_R:
//   eq 1, 2: node 1 DX, DY    eq 3: node 2 DX       node 3: none
//   eq 4-6: node 4 DX DY DZ   eq 7: node 5 DY
//   eq 8, 9: the two multipliers blocking DX at node 1; eq 10: a multiplier
//   of a linear relation. The multipliers sit on the late nodes of LIGLAG.
const std::string kNu = "ZNU           ";
const std::string kNume = kNu + ".NUME";

void ivec(const std::string& name, const std::vector<Int>& v) {
    JvSpan<Int> s;
    wkvect(name, "V V I", Int(v.size()), s);
    for (Int i = 1; i <= s.size(); ++i) s(i) = v[std::size_t(i - 1)];
}

void make_numbering() {
    meshfix::make_mesh("ZDOF", row());
    const Int dx = 2, dy = 4, dz = 8, lagr = 128;
    ivec(kNume + ".DEEQ", {1, 1, 1, 2, 2, 1, 4, 1, 4, 2, 4, 3, 5, 2, 1, -1, 1, -1, 0, 0});
    ivec(kNume + ".NUEQ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ivec(kNume + ".NEQU", {10, 10});
    ivec(kNume + ".DELG", {0, 0, 0, 0, 0, 0, 0, -1, -2, -1});
    JvSpan<K24> refn;
    wkvect(kNume + ".REFN", "V V K24", 5, refn);
    fassign(refn(1), "ZDOF");
    fassign(refn(2), "DEPL_R");
    jecreo(kNume + ".LILI", "V N K24");
    jeecra(kNume + ".LILI", "NOMMAX", 2);
    jecroc(jexnom(kNume + ".LILI", "&MAILLA"));
    jecroc(jexnom(kNume + ".LILI", "LIGLAG"));
    const std::vector<std::vector<Int>> prno = {
        {1, 2, dx | dy, 3, 1, dx, 0, 0, 0, 4, 3, dx | dy | dz, 7, 1, dy}, {8, 1, lagr, 9, 1, lagr, 10, 1, lagr}};
    jecrec(kNume + ".PRNO", "V V I", "NU", "CONTIG", "VARIABLE", 2);
    jeecra(kNume + ".PRNO", "LONT", 24);
    for (Int m = 1; m <= 2; ++m) {
        const auto& v = prno[std::size_t(m - 1)];
        jeecra(jexnum(kNume + ".PRNO", m), "LONMAX", Int(v.size()));
        jecroc(jexnum(kNume + ".PRNO", m));
        JvSpan<Int> s;
        jeveuo(jexnum(kNume + ".PRNO", m), "E", s);
        for (Int i = 1; i <= s.size(); ++i) s(i) = v[std::size_t(i - 1)];
    }
}

std::vector<K8> names(std::initializer_list<const char*> l) {
    std::vector<K8> v;
    for (const char* s : l) v.emplace_back(s);
    return v;
}

class DofSelection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        meshfix::ensure_catalogue();
        make_numbering();
    }
    void SetUp() override { jemarq(); }
    void TearDown() override { jedema(); }
};

}  // namespace

TEST_F(DofSelection, ClassesOfEquations) {
    struct Case {
        const char* choice;
        std::vector<Int> mask;
    };
    const std::vector<Case> cases = {
        {"ACTI", {0, 1, 1, 1, 1, 1, 1, 0, 0, 0}}, {"BLOQ", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"LAGR", {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}}, {"ACBL", {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
        {"ACLA", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"BLLA", {1, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::vector<Int> mask(10, -7);
        Int acti = -1, bloq = -1, lagr = -1, liai = -1;
        typddl(c.choice, kNu, 10, {mask.data(), 10}, acti, bloq, lagr, liai);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ((std::vector<Int>{acti, bloq, lagr, liai}), (std::vector<Int>{6, 1, 3, 1}));
    }
    std::vector<Int> mask(10);
    Int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    EXPECT_FATAL_KEY(typddl("TOUT", kNu, 10, {mask.data(), 10}, n1, n2, n3, n4), "UTILITAI5_3");
    EXPECT_EQ(logged_messages().back().texts, (std::vector<std::string>{"TOUT"}));
}

TEST_F(DofSelection, MultipliersOfAnEquation) {
    struct Case {
        Int ieq;
        std::optional<Int> start;
        Int l1, l2;
    };
    const std::vector<Case> cases = {{1, {}, 8, 9}, {1, 9, 9, 8}, {1, 99, 8, 9}, {1, 0, 8, 9}, {2, {}, 0, 0},
                                     {4, 3, 0, 0}};
    for (const Case& c : cases) {
        Int l1 = -1, l2 = -1;
        ddllag(kNu, c.ieq, 10, l1, l2, c.start);
        EXPECT_EQ(l1, c.l1) << c.ieq;
        EXPECT_EQ(l2, c.l2) << c.ieq;
    }
    double coef = 0.0;
    conlag("ZNOMATRIX", coef);
    EXPECT_EQ(coef, 1.0);
}

TEST_F(DofSelection, NumberingChecks) {
    Int n = 0;
    nueq_chck(kNume, {.nb_equaz = &n, .l_subs = true});
    EXPECT_EQ(n, 10);
    EXPECT_TRUE(iden_nume(kNume, kNume));
    ivec("ZBAD               .NUEQ", {2, 1});
    ivec("ZBAD               .DEEQ", {1, 1, 1, 2});
    EXPECT_KERNEL_ASSERT(nueq_chck("ZBAD", {.l_subs = true}), "p_nueq(i_equa) .eq. i_equa");
    jedetr("ZBAD               .DEEQ");
    ivec("ZBAD               .DEEQ", {1, 1, 1});
    EXPECT_FATAL_KEY(nueq_chck("ZBAD", {.l_error = true}), "CHAMPS_20");
    EXPECT_KERNEL_ASSERT(nueq_chck("ZBAD"), ".false.");
    jedetr("ZBAD               .DEEQ");
    jedetr("ZBAD               .NUEQ");
}

TEST_F(DofSelection, EquationsOfComponentsOnNodes) {
    // Every component on every mesh node: the physical equations only.
    std::vector<Int> list(10, 0);
    select_dof({.listEqua_ = list.data(), .numeDofZ_ = kNu});
    EXPECT_EQ(list, (std::vector<Int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    // Nodes 4 and 1; DY, a name not of the quantity, DX: one column each.
    const std::vector<Int> nodes = {4, 1};
    auto req = names({"DY", "NOPE", "DX"});
    std::vector<Int> tab(30, 0);
    select_dof({.tablEqua_ = tab.data(), .numeDofZ_ = kNu, .nbNodeToSelect_ = 2, .listNodeToSelect_ = nodes.data(),
                .nbCmpToSelect_ = 3, .listCmpToSelect_ = req.data()});
    std::vector<Int> expected(30, 0);
    for (Int e : {2, 5}) expected[std::size_t(e - 1)] = 1;
    for (Int e : {1, 4}) expected[std::size_t(20 + e - 1)] = 1;
    EXPECT_EQ(tab, expected);
    // A component asked twice: its last index only.
    auto twice = names({"DX", "DX"});
    std::vector<Int> tab2(20, 0);
    select_dof({.tablEqua_ = tab2.data(), .numeDofZ_ = kNu, .nbCmpToSelect_ = 2, .listCmpToSelect_ = twice.data()});
    for (Int e = 1; e <= 10; ++e) {
        EXPECT_EQ(tab2[std::size_t(e - 1)], 0) << e;
        EXPECT_EQ(tab2[std::size_t(10 + e - 1)], e == 1 || e == 3 || e == 4 ? 1 : 0) << e;
    }
    // Over every node entry: LAGR marks the multipliers and nothing else.
    auto lagr = names({"LAGR"});
    std::vector<Int> mask(10, 5);
    pteddl("NUME_DDL", kNu, 1, lagr.data(), 10, nullptr, mask.data());
    EXPECT_EQ(mask, (std::vector<Int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    auto two = names({"DZ", "LAGR"});
    std::vector<Int> t(20, 5);
    pteddl("NUME_DDL", kNu, 2, two.data(), 10, t.data());
    EXPECT_EQ(std::count(t.begin(), t.end(), 1), 4);
    EXPECT_EQ(t[5], 1);
    EXPECT_EQ(t[10 + 9], 1);
    EXPECT_KERNEL_ASSERT(pteddl("NUME_DDL", kNu, 2, two.data(), 10, nullptr, mask.data()), "nb_cmp .eq. 1");
    EXPECT_KERNEL_ASSERT(select_dof({.listEqua_ = list.data(), .tablCmp_ = tab.data(), .numeDofZ_ = kNu}),
                         "EXCLUS2(listEqua_, tablCmp_)");
    EXPECT_KERNEL_ASSERT(select_dof({.listEqua_ = list.data()}), "VIMBO_FALSE");
}

TEST_F(DofSelection, EquationOfOneComponentAtANamedNode) {
    struct Case {
        const char* node;
        const char* cmp;
        Int nunoe, nuddl;
    };
    const std::vector<Case> cases = {{"N4", "DZ", 4, 6}, {"N1", "DY", 1, 2}, {"N3", "DX", 3, 0},
                                     {"N5", "DX", 5, 0}, {"N2", "NOPE", 2, 0}, {" ", "DX", 0, 0}};
    for (const Case& c : cases) {
        Int nunoe = -1, nuddl = -1;
        posddl("NUME_DDL", kNu, c.node, c.cmp, nunoe, nuddl);
        EXPECT_EQ(nunoe, c.nunoe) << c.node << " " << c.cmp;
        EXPECT_EQ(nuddl, c.nuddl) << c.node << " " << c.cmp;
    }
}

namespace {

// Generalised numbering ZGEN of the generalised model ZMODG: substructure 1
// holds equations 1-2, substructure 2 equation 3; equations 4 and 5 are the
// multipliers of a link.
const std::string kGen = "ZGEN          ";

void make_generalised() {
    const std::string n = kGen + ".NUME";
    nume_equa_gene_crsd(n, "V", 5, 2, 1, {.modelgenez = "ZMODG", .gran_namez = "DEPL_R"});
    JvSpan<Int> deeq, prno, orig;
    jeveuo(n + ".DEEQ", "E", deeq);
    deeq(8) = -1;
    deeq(10) = -1;
    jeveuo(jexnum(n + ".PRNO", 1), "E", prno);
    for (Int i = 1; i <= 4; ++i) prno(i) = std::vector<Int>{1, 2, 3, 1}[std::size_t(i - 1)];
    jeveuo(jexnum(n + ".ORIG", 1), "E", orig);
    orig(1) = 1;
    orig(2) = 2;
    settco("ZMODG", "MODELE_GENE");
}

}  // namespace

TEST_F(DofSelection, GeneralisedNumbering) {
    make_generalised();
    struct Case {
        std::vector<const char*> cmps;
        std::vector<Int> table;  // 5 entries per requested name
    };
    const std::vector<Case> cases = {{{"GENE"}, {1, 1, 1, 0, 0}},
                                     {{"LAGR"}, {0, 0, 0, 1, 1}},
                                     {{"LAGR", "DX", "GENE"}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}}};
    for (const Case& c : cases) {
        std::vector<K8> req;
        for (const char* s : c.cmps) req.emplace_back(s);
        const Int n = Int(req.size());
        std::vector<Int> tab(std::size_t(5 * n), 0);
        select_dof({.tablEqua_ = tab.data(), .numeDofZ_ = kGen, .nbCmpToSelect_ = n, .listCmpToSelect_ = req.data()});
        EXPECT_EQ(tab, c.table) << c.cmps[0];
        if (n == 1) {
            std::vector<Int> list(5, 0);
            select_dof_2({.listEqua_ = list.data(), .numeDofZ_ = kGen, .nbCmpToSelect_ = 1,
                          .listCmpToSelect_ = req.data()});
            EXPECT_EQ(list, c.table) << c.cmps[0];
        }
    }
    // One node's table cannot receive a generalised selection.
    K8 gene("GENE");
    const Int node = 1;
    Int eq = 0;
    EXPECT_KERNEL_ASSERT(select_dof({.tablCmp_ = &eq, .numeDofZ_ = kGen, .nbNodeToSelect_ = 1,
                                     .listNodeToSelect_ = &node, .nbCmpToSelect_ = 1, .listCmpToSelect_ = &gene}),
                         ".false.");
    // Classes: coordinates active, link multipliers; two substructures mark no static mode.
    std::vector<Int> mask(5);
    Int acti = 0, bloq = 0, lagr = 0, liai = -1;
    typddl("ACLA", kGen, 5, {mask.data(), 5}, acti, bloq, lagr, liai);
    EXPECT_EQ((std::vector<Int>{acti, bloq, lagr, liai}), (std::vector<Int>{3, 0, 2, 0}));
    EXPECT_EQ(mask, (std::vector<Int>{1, 1, 1, 1, 1}));
    // Global rank of a local coordinate; a substructure without equations leaves it.
    Int ieq = -1;
    rangen(kGen + ".NUME", 2, 1, ieq);
    EXPECT_EQ(ieq, 3);
    rangen(kGen + ".NUME", 1, 2, ieq);
    EXPECT_EQ(ieq, 2);
    JvSpan<Int> prno;
    jeveuo(jexnum(kGen + ".NUME.PRNO", 1), "E", prno);
    prno(3) = 0;
    ieq = -1;
    rangen(kGen + ".NUME", 2, 1, ieq);
    EXPECT_EQ(ieq, -1);
}

TEST_F(DofSelection, NumberingsWithTheSameDescriptors) {
    // A numbering on the mesh alone lacks the multipliers' descriptor.
    const std::string lili = "ZNU2               .LILI";
    jecreo(lili, "V N K24");
    jeecra(lili, "NOMMAX", 1);
    jecroc(jexnom(lili, "&MAILLA"));
    EXPECT_FALSE(iden_nume(kNume, "ZNU2"));
    EXPECT_TRUE(iden_nume("ZNU2", kNume));
    jedetr(lili);
}
