// Simple nodal fields and nodal fields: creation, the round trip nodal field
// -> simple -> nodal on a mesh of mixed cell types, conversions on a given
// numbering with their completions and refusals, and the builders.
#include <array>
#include <cmath>

#include "../sys/sys_support.h"
#include "calculel/field_components.h"
#include "calculel/simple_nodal_fields.h"
#include "fields_support.h"
#include "mesh_fixture.h"
#include "utilitai/data_structures.h"

using namespace fld;

namespace {

class NodalFields : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_meshes();
        clear_log();
        jemarq();
    }
    void TearDown() override {
        for (const char* n : {"CNS", "CNS2", "CNS3", "CNO", "CNO2", "CNOA"}) {
            detrsd("CHAM_NO_S", n);
            detrsd("CHAM_NO", n);
        }
        for (const char* n : {"NUMFULL", "NUMA"}) detrsd("NUME_EQUA", n);
        jedema();
    }
};

// DX and DY on the nodes of cells, DZ on the hexahedron only, DRX on node 9;
// node 11 carries nothing.
Slots displacement_slots() {
    Slots s;
    for (Int ino = 1; ino <= 10; ++ino) {
        s[{ino, 1}] = 10.0 * double(ino) + 1;
        s[{ino, 2}] = 10.0 * double(ino) + 2;
        if (ino <= 8) s[{ino, 3}] = 10.0 * double(ino) + 3;
    }
    s[{9, 4}] = 94;
    return s;
}

std::vector<std::string> convert(const std::string& cns, const std::string& nume, const std::string& prol,
                                 const std::string& cno, const std::string& kstop, Int& iret,
                                 const CnscnoOpt& opt = {}) {
    K8 p(prol);
    cnscno(cns, nume, p, "V", cno, kstop, iret, opt);
    return {p.str()};
}

}  // namespace

TEST_F(NodalFields, CreationShapesAndFills) {
    struct Case {
        const char* gd;
        bool zero;
        const char* fresh;  // value text of every fresh slot
    };
    for (const Case& c : {Case{"DEPL_R", false, "nan"}, Case{"DEPL_R", true, "0"}, Case{"DEPL_C", true, "(0,0)"},
                          Case{"DEPL_F", false, "XXXXXXXX"}, Case{"DEPL_F", true, "XXXXXXXX"}}) {
        SCOPED_TRACE(std::string(c.gd) + (c.zero ? " zero" : ""));
        // Names wider than 8 characters are cut to 8.
        FixedText<12> names[3] = {"DX          ", "DY      more", "DZ"};
        Int n = 3;
        cnscre("MNOD", c.gd, n, TextTable::of(names, 3), "V", "CNS", {.zero = c.zero});
        EXPECT_EQ(cns_components("CNS"), (std::vector<std::string>{"DX", "DY", "DZ"}));
        JvSpan<Int> d;
        jeveuo("CNS                .CNSD", "L", d);
        EXPECT_EQ(d(1), 11);
        EXPECT_EQ(d(2), 3);
        Int len = 0;
        jelira("CNS                .CNSL", "LONUTI", len);
        EXPECT_EQ(len, 33);
        Int jv = 0;
        jeveuo("CNS                .CNSV", "L", jv);
        K8 t;
        jelira("CNS                .CNSV", "TYPE", t);
        const std::string tsca = t == "K" ? "K8" : t.str();
        for (Int k = 0; k < 33; ++k) EXPECT_EQ(value_text(tsca, jv + k), c.fresh);
        for (const std::string& s : cns_slots("CNS")) EXPECT_EQ(s.back(), '-') << s;
    }
    // Slot of node 3, DY is (3 - 1) * 3 + 2 = 8.
    make_cns("CNS", "MNOD", "DEPL_R", {"DX", "DY", "DZ"}, {{{3, 2}, 5.0}});
    Int jl = 0;
    jeveuo("CNS                .CNSL", "L", jl);
    for (Int k = 1; k <= 33; ++k) EXPECT_EQ(bool(zl(jl + k - 1)), k == 8) << k;
    // A new creation replaces the field whole.
    make_cns("CNS", "MTRI", "PRES_R", {"PRES"}, {});
    EXPECT_EQ(cns_slots("CNS"), (std::vector<std::string>{"1/1=-", "2/1=-", "3/1=-"}));
}

TEST_F(NodalFields, CreationRefusesUnknownComponentWithNothingCreated) {
    K8 names[2] = {"DX", "TEMP"};
    Int n = 2;
    EXPECT_KERNEL_ASSERT(cnscre("MNOD", "DEPL_R", n, TextTable::of(names, 2), "V", "CNS"), "iret .le. 0");
    EXPECT_EQ(last_logged("POSTRELE_56").texts, (std::vector<std::string>{"TEMP", "DEPL_R"}));
    for (const char* s : {".CNSK", ".CNSD", ".CNSC", ".CNSL", ".CNSV"})
        EXPECT_FALSE(exists("CNS                " + std::string(s))) << s;
}

TEST_F(NodalFields, RoundTripKeepsValuesAndFlags) {
    struct Case {
        const char* gd;
        std::vector<std::string> comps;
        Slots slots;
    };
    Slots ints;
    for (Int ino = 2; ino <= 7; ++ino) ints[{ino, 1}] = double(100 + ino);
    for (const Case& c : {Case{"DEPL_R", {"DX", "DY", "DZ", "DRX"}, displacement_slots()},
                          Case{"DEPL_C", {"DX", "DY", "DZ", "DRX"}, displacement_slots()},
                          Case{"DEPL_F", {"DX", "DY", "DZ", "DRX"}, displacement_slots()},
                          Case{"ADRSJEVE", {"I1"}, ints}}) {
        SCOPED_TRACE(c.gd);
        make_cns("CNS", "MNOD", c.gd, c.comps, c.slots);
        const std::vector<std::string> before = cns_slots("CNS");
        Int iret = -1;
        convert("CNS", " ", "NON", "CNO", "F", iret);
        ASSERT_EQ(iret, 0);
        // One equation per value, node by node in catalogue order.
        std::vector<std::string> expected_vale;
        for (const std::string& s : before)
            if (s.back() != '-') expected_vale.push_back(s.substr(s.find('=') + 1));
        EXPECT_EQ(cno_values("CNO"), expected_vale);
        cnocns("CNO", "V", "CNS2");
        EXPECT_EQ(cns_components("CNS2"), c.comps);
        EXPECT_EQ(cns_slots("CNS2"), before);
        // And back again: the same equations and values.
        convert("CNS2", " ", "NON", "CNO2", "F", iret);
        EXPECT_EQ(cno_values("CNO2"), expected_vale);
        EXPECT_EQ(cno_deeq("CNO2"), cno_deeq("CNO"));
        for (const char* n : {"CNO", "CNO2"}) detrsd("CHAM_NO", n);
    }
}

TEST_F(NodalFields, ConversionReadsEquationsThroughTheirPositions) {
    make_cns("CNS", "MNOD", "DEPL_R", {"DX", "DY", "DZ", "DRX"}, displacement_slots());
    const std::vector<std::string> before = cns_slots("CNS");
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", "F", iret);
    // Reverse the equation of every position and move the values with it.
    const std::string nume(refe2("CNO").sub(1, 19));
    JvSpan<Int> nueq;
    JvSpan<double> vale;
    jeveuo(nume + ".NUEQ", "E", nueq);
    jeveuo("CNO                .VALE", "E", vale);
    const std::vector<double> old(vale.begin(), vale.end());
    const Int n = nueq.size();
    for (Int p = 1; p <= n; ++p) {
        nueq(p) = n + 1 - p;
        vale(n + 1 - p) = old[std::size_t(p - 1)];
    }
    cnocns("CNO", "V", "CNS2");
    EXPECT_EQ(cns_slots("CNS2"), before);
}

TEST_F(NodalFields, NodesWithoutEquationsHaveNoValue) {
    make_cns("CNS", "MNOD", "DEPL_R", {"DX"}, {{{1, 1}, 1.0}, {{2, 1}, 2.0}});
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", "F", iret);
    cnocns("CNO", "V", "CNS2");
    EXPECT_EQ(cns_slots("CNS2")[2], "3/1=-");
    cnocns_wrap("CNO", "V", "CNS3");  // slots without value hold zero
    Int jv = 0;
    jeveuo("CNS3               .CNSV", "L", jv);
    EXPECT_EQ(zr(jv + 2), 0.0);
    EXPECT_EQ(cns_slots("CNS3")[2], "3/1=-");
}

TEST_F(NodalFields, CompletionOnAGivenNumbering) {
    // Numbering NUMFULL: DX, DY, DZ at every node of the triangle mesh.
    Slots full;
    for (Int ino = 1; ino <= 3; ++ino)
        for (Int k = 1; k <= 3; ++k) full[{ino, k}] = double(10 * ino + k);
    make_cns("CNS", "MTRI", "DEPL_R", {"DX", "DY", "DZ"}, full);
    Int iret = -1;
    convert("CNS", "NUMFULL", "NON", "CNOA", "F", iret);
    ASSERT_EQ(iret, 0);
    EXPECT_EQ(std::string(refe2("CNOA").sub(1, 19)), "NUMFULL            ");

    Slots planar;
    for (Int ino = 1; ino <= 3; ++ino)
        for (Int k = 1; k <= 2; ++k) planar[{ino, k}] = double(10 * ino + k);
    make_cns("CNS2", "MTRI", "DEPL_R", {"DX", "DY"}, planar);
    const Completion fill{.mode = "OUI", .value = 3.5};
    struct Case {
        const char* prol;
        const Completion* record;
        std::vector<std::string> vale;
        const char* prol_after;
    };
    for (const Case& c : {Case{"OUI", nullptr, {"11", "12", "0", "21", "22", "0", "31", "32", "0"}, "OUI"},
                          Case{" ", nullptr, {"11", "12", "0", "21", "22", "0", "31", "32", "0"}, ""},
                          Case{"NON", &fill, {"11", "12", "3.5", "21", "22", "3.5", "31", "32", "3.5"}, "???"}}) {
        SCOPED_TRACE(c.prol);
        const std::vector<std::string> after = convert("CNS2", "NUMFULL", c.prol, "CNO", "F", iret, {.prol = c.record});
        EXPECT_EQ(iret, 0);
        EXPECT_EQ(after[0], c.prol_after);
        EXPECT_EQ(cno_values("CNO"), c.vale);
        EXPECT_EQ(std::string(refe2("CNO").sub(1, 19)), "NUMFULL            ");
    }
    // Refusals: no field is left; the message names the component, the node
    // and the field, with the stop mode as severity.
    convert("CNS2", "NUMFULL", "NON", "CNO", "A", iret);
    EXPECT_EQ(iret, 1);
    EXPECT_FALSE(exists("CNO                .VALE"));
    const LoggedMessage m = last_logged("CALCULEL2_13");
    EXPECT_EQ(m.kind, "A");
    EXPECT_EQ(m.texts, (std::vector<std::string>{"DZ", "1", "CNO"}));
    EXPECT_FATAL_KEY(convert("CNS2", "NUMFULL", "NON", "CNO", "F", iret), "CALCULEL2_13");
    EXPECT_FALSE(exists("CNO                .REFE"));
    // A completion record filling a field that is neither real nor complex.
    make_cns("CNS3", "MTRI", "DEPL_F", {"DX"}, {});
    EXPECT_KERNEL_ASSERT(convert("CNS3", " ", "NON", "CNO", "F", iret, {.prol = &fill}), "tsca .eq. 'R'");
}

TEST_F(NodalFields, GivenNumberingOfAnotherQuantityOrMesh) {
    Slots full;
    for (Int ino = 1; ino <= 3; ++ino) full[{ino, 1}] = double(ino);
    make_cns("CNS", "MTRI", "DEPL_R", {"DX"}, full);
    Int iret = -1;
    convert("CNS", "NUMFULL", "NON", "CNOA", "F", iret);
    // The complex variant gets a copy of the numbering for its quantity.
    make_cns("CNS2", "MTRI", "DEPL_C", {"DX"}, full);
    convert("CNS2", "NUMFULL", "NON", "CNO", "F", iret);
    EXPECT_EQ(iret, 0);
    const std::string copy(refe2("CNO").sub(1, 19));
    EXPECT_NE(copy, "NUMFULL            ");
    JvSpan<K24> refn;
    jeveuo(copy + ".REFN", "L", refn);
    EXPECT_EQ(refn(2).str(), "DEPL_C");
    jeveuo("NUMFULL            .REFN", "L", refn);
    EXPECT_EQ(refn(2).str(), "DEPL_R");
    EXPECT_EQ(cno_values("CNO"), (std::vector<std::string>{"(1,-1)", "(2,-2)", "(3,-3)"}));
    detrsd("NUME_EQUA", copy);
    // Another family of quantity, another mesh: refused, nothing written.
    make_cns("CNS3", "MTRI", "PRES_R", {"PRES"}, full);
    EXPECT_FATAL_KEY(convert("CNS3", "NUMFULL", "NON", "CNO2", "F", iret), "CALCULEL4_6");
    EXPECT_EQ(last_logged("CALCULEL4_6").texts, (std::vector<std::string>{"CNO2", "NUMFULL"}));
    make_cns("CNS3", "MNOD", "DEPL_R", {"DX"}, {{{1, 1}, 1.0}});
    EXPECT_FATAL_KEY(convert("CNS3", "NUMFULL", "NON", "CNO2", "F", iret), "CALCULEL4_6");
    EXPECT_FALSE(exists("CNO2               .REFE"));
}

TEST_F(NodalFields, NothingToNumber) {
    make_cns("CNS", "MNOD", "DEPL_R", {"DX", "DY"}, {});
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", " ", iret);
    EXPECT_EQ(iret, 1);
    EXPECT_TRUE(last_logged("CALCULEL2_12").key.empty());
    EXPECT_FALSE(exists("CNO                .REFE"));
    EXPECT_FATAL_KEY(convert("CNS", " ", "NON", "CNO", "F", iret), "CALCULEL2_12");
    EXPECT_EQ(last_logged("CALCULEL2_12").texts, (std::vector<std::string>{"CNS", "CNO"}));
    // Completion "OUI" gives every slot a value, in the simple field too.
    convert("CNS", " ", "OUI", "CNO", "F", iret);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(cno_values("CNO").size(), 22u);
    for (const std::string& s : cns_slots("CNS")) EXPECT_EQ(s.substr(s.find('=')), "=0") << s;
}

TEST_F(NodalFields, ComponentMapsOfANodalField) {
    make_cns("CNS", "MNOD", "DEPL_R", {"DX", "DY", "DZ", "DRZ"}, {{{1, 1}, 1.0}, {{2, 2}, 2.0}, {{3, 3}, 3.0}});
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", "F", iret);
    // Node 11 carries no equation: its coded components count for nothing.
    JvSpan<Int> prno;
    jeveuo(jexnum(std::string(refe2("CNO").sub(1, 19)) + ".PRNO", 1), "E", prno);
    prno(10 * 3 + 3) = 1 << 6;
    JvSpan<K8> names;
    JvSpan<Int> c2f, f2c;
    Int nb = 0, mx = 0;
    cmpcha("CNO", names, c2f, f2c, {.nb_cmp = &nb, .nb_cmp_mx = &mx});
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(mx, 7);
    EXPECT_EQ(std::vector<Int>(c2f.begin(), c2f.end()), (std::vector<Int>{1, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<Int>(f2c.begin(), f2c.end()), (std::vector<Int>{1, 2, 3}));
    EXPECT_EQ(names(3).str(), "DZ");
    vb_deallocate(c2f);
    vb_deallocate(f2c);
    vb_deallocate(names);
    // The geometry field of a mesh carries X, Y, Z.
    cmpcha("MNOD    .COORDO", names, c2f, f2c, {.nb_cmp = &nb});
    EXPECT_EQ(nb, 3);
    EXPECT_EQ(names(1).str(), "X");
    vb_deallocate(c2f);
    vb_deallocate(f2c);
    vb_deallocate(names);
}

TEST_F(NodalFields, FieldsOfZerosOnMaskedComponents) {
    K8 comps[2] = {"DX", "DY"};
    const Int nodes[2] = {2, 5}, mask[4] = {1, 0, 1, 1};
    cnocre("MNOD", "DEPL_R", 0, {}, 2, TextTable::of(comps, 2), {}, "V", " ", "CNO");
    EXPECT_EQ(cno_values("CNO"), std::vector<std::string>(22, "0"));
    cnocre("MNOD", "DEPL_R", 2, {nodes, 2}, 2, TextTable::of(comps, 2), {mask, 4}, "V", " ", "CNO2");
    EXPECT_EQ(cno_deeq("CNO2"), (std::vector<std::pair<Int, Int>>{{2, 1}, {5, 1}, {5, 2}}));
    EXPECT_EQ(cno_values("CNO2"), std::vector<std::string>(3, "0"));
    EXPECT_FATAL_KEY(cnocre("MNOD", "DEPL_R", -1, {}, 2, TextTable::of(comps, 2), {}, "V", " ", "CNOA"),
                     "CALCULEL2_12");
    EXPECT_KERNEL_ASSERT(cnocre("MNOD", "DEPL_F", 0, {}, 2, TextTable::of(comps, 2), {}, "V", " ", "CNOA"),
                         "tsca .eq. 'R'");
}

TEST_F(NodalFields, FieldFromAPerNodeDescription) {
    K8 cata[7] = {"DX", "DY", "DZ", "DRX", "DRY", "DRZ", "LAGR"};
    const TextTable tcata = TextTable::of(cata, 7);
    std::vector<Int> desc(3, 0);
    std::vector<double> valr(21, 0.0);
    std::vector<K8> valk(21), kin(2);
    K8 n1[2] = {"DY", "DX"}, n3[1] = {"DZ"};
    const double v1[2] = {2.5, 1.5}, v3[1] = {7.0};
    affeno(1, 1, TextTable::of(n1, 2), 2, tcata, 7, {v1, 2}, TextTable::of(kin.data(), 2), {desc.data(), 3},
           {valr.data(), 21}, TextTable::of(valk.data(), 21), "R", 1);
    affeno(1, 3, TextTable::of(n3, 1), 1, tcata, 7, {v3, 1}, TextTable::of(kin.data(), 2), {desc.data(), 3},
           {valr.data(), 21}, TextTable::of(valk.data(), 21), "R", 1);
    EXPECT_EQ(desc, (std::vector<Int>{(1 << 1) | (1 << 2), 0, 1 << 3}));
    EXPECT_EQ(valr[14 + 2], 7.0);
    const Int counts[3] = {2, 0, 1};
    afchno("CNOA", "V", "DEPL_R", "MTRI", 3, {counts, 3}, {desc.data(), 3}, 3, "R",
           {.rval = JvSpan<const double>{valr.data(), 21}});
    JvSpan<Int> prno;
    jeveuo(jexnum("CNOA    .NUME_EQUA .PRNO", 1), "L", prno);
    EXPECT_EQ(std::vector<Int>(prno.begin(), prno.end()),
              (std::vector<Int>{1, 2, desc[0], 3, 0, 0, 3, 1, desc[2]}));
    EXPECT_EQ(cno_values("CNOA"), (std::vector<std::string>{"1.5", "2.5", "7"}));
    EXPECT_EQ(cno_deeq("CNOA"), (std::vector<std::pair<Int, Int>>{{1, 1}, {1, 2}, {3, 3}}));
    afchno("CNO", "V", "DEPL_R", "MTRI", 3, {counts, 3}, {desc.data(), 3}, 3, "R");
    EXPECT_EQ(cno_values("CNO"), std::vector<std::string>(3, "0"));
    detrsd("NUME_EQUA", "CNO     .NUME_EQUA");
    detrsd("NUME_EQUA", "CNOA    .NUME_EQUA");
    K8 bad[1] = {"TEMP"};
    EXPECT_FATAL_KEY(affeno(1, 2, TextTable::of(bad, 1), 1, tcata, 7, {v3, 1}, TextTable::of(kin.data(), 2),
                            {desc.data(), 3}, {valr.data(), 21}, TextTable::of(valk.data(), 21), "R", 1),
                     "CALCULEL5_65");
    EXPECT_EQ(desc[1], 0);
}

TEST_F(NodalFields, IdenticalNumberingsOfOneCommandAreShared) {
    vbtest::py_exec(
        "from code_vimbo.testing import make_command\n"
        "SHARECMD = make_command('DEMO', {}, result=('RESNODAL', 'CHAM_NO'))\n");
    vbtest::CurrentCommand cmd("SHARECMD");
    make_cns("CNS", "MTRI", "DEPL_R", {"DX"}, {{{1, 1}, 1.0}, {{3, 1}, 3.0}});
    make_cns("CNS2", "MTRI", "DEPL_R", {"DX"}, {{{1, 1}, 5.0}, {{3, 1}, 6.0}});
    make_cns("CNS3", "MTRI", "DEPL_R", {"DX"}, {{{2, 1}, 7.0}});
    Int iret = -1;
    for (const char* cns_cno : {"CNS", "CNS2", "CNS3"}) {
        K8 prol("NON");
        const std::string cno = std::string("RESNODAL.") + cns_cno;
        cnscno(cns_cno, " ", prol, "G", cno, "F", iret);
        ASSERT_EQ(iret, 0);
    }
    EXPECT_EQ(std::string(refe2("RESNODAL.CNS").view()), "RESNODAL.NUME000000     ");
    EXPECT_EQ(std::string(refe2("RESNODAL.CNS2").view()), "RESNODAL.NUME000000     ");
    EXPECT_EQ(std::string(refe2("RESNODAL.CNS3").view()), "RESNODAL.NUME000001     ");
    EXPECT_EQ(cno_values("RESNODAL.CNS2"), (std::vector<std::string>{"5", "6"}));
    for (const char* n : {"RESNODAL.CNS", "RESNODAL.CNS2", "RESNODAL.CNS3"}) detrsd("CHAM_NO", n);
    for (const char* n : {"RESNODAL.NUME000000", "RESNODAL.NUME000001"}) detrsd("NUME_EQUA", n);
}

TEST_F(NodalFields, MalformedSimpleFieldsAreRefusedBeforeAnyWriting) {
    struct Case {
        const char* what;
        const char* object;
        Int item;  // item of .CNSD to change, or 0 for the first component name
        const char* assertion;
    };
    for (const Case& c : {Case{"node count", ".CNSD", 1, "nbno .eq. nbno_mesh"},
                          Case{"component count", ".CNSD", 2, "lonmax .ge. nbno*ncmp"},
                          Case{"component name", ".CNSC", 0, "icmp .gt. 0"}}) {
        SCOPED_TRACE(c.what);
        make_cns("CNS", "MTRI", "DEPL_R", {"DX", "DY"}, {{{1, 1}, 1.0}, {{2, 2}, 2.0}});
        if (c.item > 0) {
            JvSpan<Int> d;
            jeveuo("CNS                .CNSD", "E", d);
            d(c.item) += 1;
        } else {
            JvSpan<K8> n;
            jeveuo("CNS                .CNSC", "E", n);
            n(1) = K8("TEMP");
        }
        Int iret = -1;
        EXPECT_KERNEL_ASSERT(convert("CNS", "NUMA", "NON", "CNO", "F", iret), c.assertion);
        EXPECT_FALSE(exists("CNO                .REFE"));
        EXPECT_FALSE(exists("CNO                .VALE"));
        EXPECT_FALSE(exists("NUMA               .PRNO"));
    }
}

TEST_F(NodalFields, CopyOntoAnotherNumbering) {
    // Source: DX at every node of the triangle mesh, DY at node 2.
    make_cns("CNS", "MTRI", "DEPL_R", {"DX", "DY"}, {{{1, 1}, 1.0}, {{2, 1}, 2.0}, {{2, 2}, 20.0}, {{3, 1}, 3.0}});
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", "F", iret);
    // Targets: DX, DY at every node (DEPL_R), PRES at every node (PRES_R).
    Slots both, pres;
    for (Int ino = 1; ino <= 3; ++ino) {
        both[{ino, 1}] = both[{ino, 2}] = 9.0;
        pres[{ino, 1}] = 9.0;
    }
    make_cns("CNS2", "MTRI", "DEPL_R", {"DX", "DY"}, both);
    convert("CNS2", "NDDLD         .NUME", "NON", "CNO2", "F", iret);
    make_cns("CNS3", "MTRI", "PRES_R", {"PRES"}, pres);
    convert("CNS3", "NDDLP         .NUME", "NON", "CNOA", "F", iret);
    detrsd("CHAM_NO", "CNOA");
    chnucn("CNO", "NDDLD", 0, {}, "V", "CNOA");
    EXPECT_EQ(std::string(refe2("CNOA").sub(1, 19)), "NDDLD         .NUME");
    EXPECT_EQ(cno_values("CNOA"), (std::vector<std::string>{"1", "0", "2", "20", "3", "0"}));
    K8 corr[4] = {"DY", "CISA", "DX", "PRES"};
    chnucn("CNO", "NDDLP", 4, TextTable::of(corr, 4), "V", "CNOA");  // replaces the field
    EXPECT_EQ(cno_values("CNOA"), (std::vector<std::string>{"1", "2", "3"}));

    EXPECT_KERNEL_ASSERT(chnucn("CNO", "NDDLP", 0, {}, "V", "CNO2"), "gd1 .eq. gd2");
    EXPECT_KERNEL_ASSERT(chnucn("CNO", "NDDLP", 3, TextTable::of(corr, 3), "V", "CNO2"), "ncorr .eq. 2*(ncorr/2)");
    make_cns("CNS3", "MNOD", "DEPL_R", {"DX"}, {{{1, 1}, 1.0}});
    convert("CNS3", "NDDLM         .NUME", "NON", "CNOA", "F", iret);
    EXPECT_KERNEL_ASSERT(chnucn("CNO", "NDDLM", 0, {}, "V", "CNO2"), "ma .eq. repk");
    make_cns("CNS3", "MTRI", "DEPL_C", {"DX"}, {{{1, 1}, 1.0}});
    convert("CNS3", "NDDLC         .NUME", "NON", "CNOA", "F", iret);
    EXPECT_FATAL_KEY(chnucn("CNOA", "NDDLD", 0, {}, "V", "CNO2"), "CALCULEL_92");
    EXPECT_FATAL_KEY(chnucn("CNO", "NDDLC", 0, {}, "V", "CNO2"), "CALCULEL_93");
    // A renumbered source is refused before anything is written.
    JvSpan<Int> nueq;
    jeveuo(std::string(refe2("CNO").sub(1, 19)) + ".NUEQ", "E", nueq);
    std::swap(nueq(1), nueq(2));
    detrsd("CHAM_NO", "CNO2");
    EXPECT_KERNEL_ASSERT(chnucn("CNO", "NDDLD", 0, {}, "V", "CNO2"), "p_nueq(i_equa) .eq. i_equa");
    EXPECT_FALSE(exists("CNO2               .VALE"));
    for (const char* n : {"NDDLD         .NUME", "NDDLP         .NUME", "NDDLM         .NUME", "NDDLC         .NUME"})
        detrsd("NUME_EQUA", n);
}

TEST_F(NodalFields, FieldMovedByARigidMotion) {
    static bool made = false;
    if (!made) {
        made = true;
        meshfix::MeshArrays sq;  // a square turned by 45 degrees; MSQ5 adds node 5 on node 1
        sq.coords = {1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0};
        sq.cell_types = {"QUAD4"};
        sq.connectivity = {{1, 2, 3, 4}};
        meshfix::make_mesh("MSQ", sq);
        sq.coords.insert(sq.coords.end(), {1, 0, 0});
        meshfix::make_mesh("MSQ5", sq);
        meshfix::MeshArrays line;  // nodes at x = 0 .. 4
        for (Int i = 0; i < 5; ++i) line.coords.insert(line.coords.end(), {double(i), 0, 0});
        line.cell_types = {"SEG2", "SEG2", "SEG2", "SEG2"};
        line.connectivity = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
        meshfix::make_mesh("MLINE", line);
    }
    vbtest::py_exec(
        "from code_vimbo.testing import make_command\n"
        "MOVECMD = make_command('DEMO', {})\n"
        "MOVEDIST = make_command('DEMO', {'DIST_REFE': 100.0})\n");
    const auto field = [&](const std::string& mesh, Int nbno, const std::string& cno) {
        Slots s;
        for (Int ino = 1; ino <= nbno; ++ino) s[{ino, 1}] = double(ino);
        make_cns("CNS", mesh, "PRES_R", {"PRES"}, s);
        Int iret = -1;
        convert("CNS", " ", "NON", cno, "F", iret);
    };
    field("MSQ", 4, "CNO");
    field("MLINE", 5, "CNO2");
    field("MSQ5", 4, "CNS3");
    struct Case {
        const char* cno;
        std::array<double, 6> motion;
        const char* command;
        std::vector<std::string> vale;
        const char* alarm;
        std::vector<std::string> args;
    };
    const double quarter = std::acos(0.0);
    for (const Case& c :
         {Case{"CNO", {0, 0, 0, quarter, 0, 0}, "MOVECMD", {"4", "1", "2", "3"}, "", {}},
          Case{"CNO2", {1, 0, 0, 0, 0, 0}, "MOVECMD", {"0", "1", "2", "3", "4"}, "CALCULEL2_8", {"00000001", "00000005"}},
          Case{"CNO2", {4, 0, 0, 0, 0, 0}, "MOVECMD", {"0", "0", "0", "0", "1"}, "CALCULEL2_9", {}},
          Case{"CNO2", {0.01, 0, 0, 0, 0, 0}, "MOVECMD", {"0", "0", "0", "0", "0"}, "CALCULEL2_9", {}},
          Case{"CNO2", {0.01, 0, 0, 0, 0, 0}, "MOVEDIST", {"1", "2", "3", "4", "5"}, "", {}}}) {
        SCOPED_TRACE(std::string(c.cno) + " " + std::to_string(c.motion[0]) + " " + c.command);
        vbtest::CurrentCommand cmd(c.command);
        clear_log();
        chtpcn(c.cno, {c.motion.data(), 6}, 1.0, 0.5, 1e-3, "V", "CNOA");
        EXPECT_EQ(cno_values("CNOA"), c.vale);
        for (const char* key : {"CALCULEL2_8", "CALCULEL2_9"}) {
            const LoggedMessage m = last_logged(key);
            EXPECT_EQ(m.key, std::string(c.alarm) == key ? key : "");
            if (!m.key.empty() && !c.args.empty()) EXPECT_EQ(m.texts, c.args);
        }
        detrsd("CHAM_NO", "CNOA");
    }
    vbtest::CurrentCommand cmd("MOVECMD");
    const double turn[6] = {0, 0, 0, quarter, 0, 0};
    EXPECT_FATAL_KEY(chtpcn("CNS3", {turn, 6}, 1.0, 0.5, 1e-3, "V", "CNOA"), "CALCULEL2_7");
    detrsd("CHAM_NO", "CNS3");
}

TEST_F(NodalFields, ComponentMapsOfConstantAndGeometryFields) {
    // Constant field by zone of FORC_R (FX FY FZ MX MY MZ), 3 zones of room, 2
    // in use: zone 1 (FZ) in use, zone 2 (MX) with first word 0, zone 3 (FX)
    // beyond the zones in use.
    Int gd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", "FORC_R"), gd);
    JvSpan<Int> desc;
    wkvect("CARF               .DESC", "V V I", 3 + 2 * 3 + 3, desc);
    jeecra("CARF               .DESC", "DOCU", "CART");
    const std::vector<Int> words = {gd, 3, 2, 1, 0, 0, 0, 1, 0, 1 << 3, 1 << 4, 1 << 1};
    for (Int i = 1; i <= desc.size(); ++i) desc(i) = words[std::size_t(i - 1)];
    JvSpan<K8> noma;
    wkvect("CARF               .NOMA", "V V K8", 1, noma);
    noma(1) = K8("MNOD");
    JvSpan<K8> names;
    JvSpan<Int> c2f, f2c;
    Int nb = 0;
    cmpcha("CARF", names, c2f, f2c, {.nb_cmp = &nb});
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(names(1).str(), "FZ");
    EXPECT_EQ(std::vector<Int>(c2f.begin(), c2f.end()), (std::vector<Int>{0, 0, 1, 0, 0, 0}));
    vb_deallocate(c2f);
    vb_deallocate(f2c);
    vb_deallocate(names);
    // Without any component in use: refused.
    desc(10) = 0;
    EXPECT_KERNEL_ASSERT(cmpcha("CARF", names, c2f, f2c), "nb_cmp .ne. 0");
    jedetr("CARF               .DESC");
    jedetr("CARF               .NOMA");
    // A geometry field whose descriptor is not that of coordinates.
    JvSpan<Int> gdesc;
    jeveuo("MNOD    .COORDO    .DESC", "E", gdesc);
    gdesc(2) = -2;
    EXPECT_KERNEL_ASSERT(cmpcha("MNOD    .COORDO", names, c2f, f2c), "zi(jdesc-1+2) == -3");
    gdesc(2) = -3;
}

TEST_F(NodalFields, SeveralFieldsOnOneNumbering) {
    make_cns("CNS", "MTRI", "DEPL_R", {"DX"}, {{{1, 1}, 1.0}, {{3, 1}, 3.0}});
    JvSpan<K24> list;
    wkvect("&&FIELDS.LIST", "V V K24", 2, list);
    list(1) = K24("CNO");
    list(2) = K24("CNO2");
    Int iret = -1;
    convert("CNS", " ", "NON", "CNO", "F", iret, {.nbz = 2, .vchamz = "&&FIELDS.LIST"});
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(refe2("CNO2"), refe2("CNO"));
    EXPECT_EQ(cno_values("CNO"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(cno_values("CNO2"), (std::vector<std::string>{"0", "0"}));  // created, not filled
    EXPECT_KERNEL_ASSERT(convert("CNS", " ", "NON", "CNO", "F", iret, {.nbz = 1, .vchamz = "&&FIELDS.LIST"}),
                         "nbz .ge. 2");
    EXPECT_KERNEL_ASSERT(convert("CNS", " ", "NON", "CNO", "F", iret, {.nbz = 2}), ".false.");
    jedetr("&&FIELDS.LIST");
}

TEST_F(NodalFields, ObjectLayerEntries) {
    // Names come as a block of 8-character texts.
    const char block[] = "DX      DZ      ";
    Int n = 2;
    cnscre_wrap("MTRI", "DEPL_R", n, block, "V", "CNS", true);
    EXPECT_EQ(cns_components("CNS"), (std::vector<std::string>{"DX", "DZ"}));
    EXPECT_EQ(cns_slots("CNS").size(), 6u);
    JvSpan<bool> l;
    JvSpan<double> v;
    jeveuo("CNS                .CNSL", "E", l);
    jeveuo("CNS                .CNSV", "E", v);
    l(1) = l(6) = true;
    v(1) = 1.0;
    v(6) = 6.0;
    K8 prol("NON");
    Int iret = -1;
    cnscno_wrap("CNS", " ", prol, "V", "CNO", "F", iret);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(cno_values("CNO"), (std::vector<std::string>{"1", "6"}));
    cnocns_wrap("CNO", "V", "CNS2");
    EXPECT_EQ(cns_slots("CNS2"), (std::vector<std::string>{"1/1=1", "1/2=-", "2/1=-", "2/2=-", "3/1=-", "3/2=6"}));
}
