// Cell fields and their simple form: round trips on a LIGREL of mixed
// element types (ELEM, ELNO, ELGA, internal variables with sub-points), the
// layouts read at known positions, the completion modes, and the failures
// of the conversion to a cell field (key, stop mode, nothing left behind).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculel/cell_fields.h"
#include "calculel/simple_cell_fields.h"
#include "cell_field_fixture.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "message_history.h"
#include "utilitai/data_structures.h"

using namespace cellfix;

namespace {

using CellFields = CellFieldTest;

// A distinct value for every position of a cell field.
void number_values(const std::string& cel) {
    JvSpan<double> v;
    jeveuo(std::string(K19(cel).view()) + ".CELV", "E", v);
    for (Int i = 1; i <= v.size(); ++i) v(i) = 0.5 + double(i);
}

// Descriptor of sub-points (NPG_DYN) and internal variables (NCMP_DYN) per cell.
void make_dcel(const std::vector<Int>& npg, const std::vector<Int>& ncmp) {
    K8 names[2] = {K8("NPG_DYN"), K8("NCMP_DYN")};
    const Int m1 = -1, m2 = -2;
    cescre("V", "DCEL", "ELEM", kMesh, "DCEL_I", 2, TextTable::of(names, 2), {&m1, 1}, {&m1, 1}, {&m2, 1});
    const Ces d = open_ces("DCEL");
    for (Int ima = 1; ima <= Int(npg.size()); ++ima)
        for (Int k = 1; k <= 2; ++k) {
            const Int iad = -d.slot(ima, 1, 1, k);
            zl(d.jcesl + iad - 1) = true;
            zi(d.jcesv + iad - 1) = (k == 1 ? npg : ncmp)[std::size_t(ima - 1)];
        }
}

struct Layout {
    const char* what;
    const char* option;
    const char* param;
    const char* loc;
    bool with_dcel;
    std::vector<std::string> cmps;  // expected components of the simple form
    Int (*points)(Int ima);         // expected points of a cell of the LIGREL
};
Int one(Int) { return 1; }

}  // namespace

TEST_F(CellFields, RoundTripKeepsEveryValueAndFlag) {
    const std::vector<std::string> sief = {"SIXX", "SIYY", "SIZZ", "SIXY", "SIXZ", "SIYZ"};
    const Layout cases[] = {
        {"one set per element", "TOU_INI_ELEM", "PNEUT_R", "ELEM", false, {"X1", "X2"}, one},
        {"at the nodes", "TOU_INI_ELNO", "PSIEF_R", "ELNO", false, sief, node_count},
        {"at the integration points, with sub-points", "TOU_INI_ELGA", "PSIEF_R", "ELGA", true, sief, gauss_points},
        {"internal variables with sub-points", "TOU_INI_ELGA", "PVARI_R", "ELGA", true,
         {"V1", "V2", "V3", "V4", "V5"}, gauss_points},
    };
    // Sub-points and internal variables of cells 1 .. 7 (cells 1 and 7 differ
    // within one group).
    const std::vector<Int> npg = {2, 1, 3, 1, 1, 1, 1}, nvari = {4, 5, 1, 2, 0, 3, 1};
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.what);
        Int iret = -1;
        std::string dcel = " ";
        if (c.with_dcel) {
            make_dcel(npg, nvari);
            dcel = "DCEL";
        }
        alchml(kLigrel, c.option, c.param, "V", "CEL1", iret, dcel);
        ASSERT_EQ(iret, 0);
        number_values("CEL1");
        celces("CEL1", "V", "CES1");
        const Ces s = open_ces("CES1");
        EXPECT_EQ(s.cmps, c.cmps);
        const bool vari = std::string(c.param) == "PVARI_R";
        for (Int ima = 1; ima <= kNbCells; ++ima) {
            SCOPED_TRACE(ima);
            const bool covered = ima != 5 && ima != 6;
            if (std::string(c.loc) == "ELGA") {
                EXPECT_EQ(s.count(ima, 1), covered ? c.points(ima) : 0);
            }
            if (!covered) {
                EXPECT_EQ(s.count(ima, 3), 0);
                continue;
            }
            EXPECT_EQ(s.count(ima, 1), c.points(ima));
            EXPECT_EQ(s.count(ima, 2), c.with_dcel ? npg[std::size_t(ima - 1)] : 1);
            EXPECT_EQ(s.count(ima, 3), vari ? std::max<Int>(1, nvari[std::size_t(ima - 1)]) : Int(c.cmps.size()));
        }
        for (const Slot& sl : slots(s))
            EXPECT_TRUE(sl.flag) << sl.ima << " " << sl.ipt << " " << sl.isp << " " << sl.icmp;

        // Position of one value by the layout: last cell of the first group
        // (cell 7), point 2, last sub-point, component 3.
        const std::vector<Int> d = celd("CEL1");
        const Int s1 = d[4], at = s1 + 4 + 4;  // element 2 of group 1
        const Int nbsp = d[std::size_t(at)], ncdyn = d[std::size_t(at + 1)], a = d[std::size_t(at + 3)];
        const Int ipt = std::string(c.loc) == "ELEM" ? 1 : 2, icmp = vari ? 1 : 2;
        const Int n = vari ? std::max<Int>(1, ncdyn) : Int(c.cmps.size());
        const Int pos = vari ? a - 1 + ((ipt - 1) * nbsp + nbsp - 1) * n + icmp
                             : a - 1 + nbsp * (ipt - 1) * n + (nbsp - 1) * n + icmp;
        EXPECT_EQ(zr(s.jcesv + s.slot(7, ipt, nbsp, icmp) - 1), celv("CEL1")[std::size_t(pos - 1)]);

        if (vari) {
            // The object layer's form: every cell with components has the largest count.
            celces_wrap("CEL1", "V", "CES2");
            const Ces u = open_ces("CES2");
            for (Int ima = 1; ima <= kNbCells; ++ima) EXPECT_EQ(u.count(ima, 3), ima == 5 || ima == 6 ? 0 : 5);
        }
        Int nncp = -1;
        cescel("CES1", kLigrel, c.option, c.param, "NON", nncp, "V", "CEL2", "F", iret);
        EXPECT_EQ(iret, 0);
        EXPECT_EQ(nncp, 0);
        EXPECT_EQ(celd("CEL2"), celd("CEL1"));
        EXPECT_EQ(celv("CEL2"), celv("CEL1"));
        destroy({"CEL1", "CEL2", "CES1", "CES2", "DCEL"});
    }
}

TEST_F(CellFields, SimpleFieldThroughCellField) {
    // A simple field with one value missing on cell 2 and extra values on
    // cell 6 (outside the LIGREL): the missing one comes back as the prefill,
    // the others as they were, the extra ones are counted as left out.
    K8 names[2] = {K8("X1"), K8("X2")};
    const Int one = -1, two = -2;
    cescre("V", "CES1", "ELEM", kMesh, "NEUT_R", 2, TextTable::of(names, 2), {&one, 1}, {&one, 1}, {&two, 1});
    const Ces s = open_ces("CES1");
    for (Int ima = 1; ima <= kNbCells; ++ima)
        for (Int k = 1; k <= 2; ++k)
            if (!(ima == 2 && k == 2) && ima != 5) s.set(ima, 1, 1, k, 10.0 * ima + k);
    Int nncp = -1, iret = -1;
    cescel("CES1", kLigrel, " ", " ", "OUI", nncp, "V", "CEL1", "F", iret);
    ASSERT_EQ(iret, 0);
    EXPECT_EQ(nncp, 2);
    celces("CEL1", "V", "CES2", {.zero = true});
    const Ces r = open_ces("CES2");
    for (const Slot& sl : slots(s)) {
        if (sl.ima == 6 || sl.ima == 5) continue;
        SCOPED_TRACE(sl.ima);
        const Int iad = r.slot(sl.ima, 1, 1, sl.icmp);
        ASSERT_GT(iad, 0);
        // The absent value comes back as the prefill zero of "OUI".
        EXPECT_EQ(zr(r.jcesv + iad - 1), sl.flag ? sl.value : 0.0);
    }
    EXPECT_EQ(r.count(6, 3), 0);
    EXPECT_EQ(r.count(5, 3), 0);
}

TEST_F(CellFields, CompletionModesFillWhatIsMissing) {
    // Cell 2 has no X2: "NON" and "CHL" fail on it, "OUI" leaves zero, "NAN"
    // leaves NaN, a prolongation record "OUI" leaves its value.
    K8 names[2] = {K8("X1"), K8("X2")};
    const Int one = -1, two = -2;
    cescre("V", "CES1", "ELEM", kMesh, "NEUT_R", 2, TextTable::of(names, 2), {&one, 1}, {&one, 1}, {&two, 1});
    const Ces s = open_ces("CES1");
    for (Int ima = 1; ima <= 4; ++ima)
        for (Int k = 1; k <= 2; ++k)
            if (!(ima == 2 && k == 2)) s.set(ima, 1, 1, k, 1.0);
    s.set(7, 1, 1, 1, 1.0);
    s.set(7, 1, 1, 2, 1.0);
    const proj_champ_module::Prolongation prol{K8("OUI"), 7.5}, prol_non{K8("NON"), 7.5};
    struct Case {
        const char* mode;
        const proj_champ_module::Prolongation* prol;
        Int iret;
        double missing;  // value left at cell 2, X2 (NaN: undefined)
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{"NON", nullptr, 1, 0}, {"CHL", nullptr, 1, 0}, {"OUI", nullptr, 0, 0.0},
                          {"NAN", nullptr, 0, nan}, {"NON", &prol, 0, 7.5}, {"OUI", &prol_non, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.prol ? " with a record" : ""));
        Int nncp = -1, iret = -1;
        clear_message_log();
        cescel("CES1", kLigrel, " ", " ", c.mode, nncp, "V", "CEL1", " ", iret, {.prol = c.prol});
        EXPECT_EQ(iret, c.iret);
        EXPECT_TRUE(logged_messages().empty());
        if (iret != 0) {
            EXPECT_FALSE(exists("CEL1               .CELD"));
            continue;
        }
        // Cell 2 is the single element of group 2; its values follow group 1's four.
        const std::vector<double> v = celv("CEL1");
        EXPECT_EQ(v[4], 1.0);
        if (std::isnan(c.missing))
            EXPECT_TRUE(std::isnan(v[5]));
        else
            EXPECT_EQ(v[5], c.missing);
        destroy({"CEL1"});
    }
}

TEST_F(CellFields, FailuresGiveTheirKeyAndLeaveNoField) {
    struct Case {
        const char* what;
        void (*make)();            // builds CES1
        const char* ligrel;
        const char* option;
        const char* param;
        const char* mode;
        const char* key;
    };
    // ELGA field of the first ncmp stress components at the points of the
    // cells (cell 2 given no point with `hole`, cell 1 `extra` points more).
    static auto elga = [](Int ncmp, bool hole, Int extra) {
        K8 names[6] = {K8("SIXX"), K8("SIYY"), K8("SIZZ"), K8("SIXY"), K8("SIXZ"), K8("SIYZ")};
        std::vector<Int> npg(kNbCells);
        for (Int ima = 1; ima <= kNbCells; ++ima) npg[std::size_t(ima - 1)] = gauss_points(ima);
        if (hole) npg[1] = 0;
        npg[0] += extra;
        const Int one = -1, cmps = -ncmp;
        cescre("V", "CES1", "ELGA", kMesh, "SIEF_R", ncmp, TextTable::of(names, std::size_t(ncmp)),
               {npg.data(), kNbCells}, {&one, 1}, {&cmps, 1});
        const Ces s = open_ces("CES1");
        for (const Slot& sl : slots(s)) s.set(sl.ima, sl.ipt, sl.isp, sl.icmp, 2.0);
    };
    // ELEM field of X1 and X2, without values on cell 3.
    static auto elem = [] {
        K8 names[2] = {K8("X1"), K8("X2")};
        const Int one = -1, two = -2;
        cescre("V", "CES1", "ELEM", kMesh, "NEUT_R", 2, TextTable::of(names, 2), {&one, 1}, {&one, 1}, {&two, 1});
        const Ces s = open_ces("CES1");
        for (const Slot& sl : slots(s))
            if (sl.ima != 3) s.set(sl.ima, 1, 1, sl.icmp, 3.0);
    };
    const Case cases[] = {
        {"component not of the quantity",
         [] {
             elem();
             JvSpan<K8> k;
             jeveuo("CES1               .CESK", "E", k);
             k(2) = K8("SIEF_R");
         },
         kLigrel, " ", " ", "OUI", "CALCULEL_52"},
        {"unknown option", [] { elem(); }, kLigrel, "PAS_UNE_OPTION", " ", "OUI", "CALCULEL_53"},
        {"parameter without mode", [] { elem(); }, kLigrel, "RIGI_MECA", "PNEUT_R", "OUI", "CALCULEL_54"},
        {"component of the mode missing", [] { elga(1, false, 0); }, kLigrel, " ", " ", "NON", "CALCULEL_55"},
        {"late element", [] { elem(); }, kLateLigrel, "TOU_INI_ELEM", "PNEUT_R", "NON", "CALCULEL_56"},
        {"cell without point", [] { elga(6, true, 0); }, kLigrel, " ", " ", "NON", "CALCULEL_57"},
        {"more points than the mode", [] { elga(6, false, 1); }, kLigrel, " ", " ", "OUI", "CALCULEL_57"},
        {"missing value", [] { elem(); }, kLigrel, " ", " ", "CHL", "CALCULEL_58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        for (const char* stop : {" ", "A", "F"}) {
            SCOPED_TRACE(stop);
            clear_message_log();
            Int nncp = -1, iret = -1;
            const std::string s(stop);
            if (s == "F") {
                EXPECT_FATAL_KEY(cescel("CES1", c.ligrel, c.option, c.param, c.mode, nncp, "V", "CEL1", stop, iret),
                                 c.key);
            } else {
                cescel("CES1", c.ligrel, c.option, c.param, c.mode, nncp, "V", "CEL1", stop, iret);
                EXPECT_EQ(iret, 1);
                const auto log = logged_messages();
                if (s == " ") {
                    EXPECT_TRUE(log.empty());
                } else {
                    ASSERT_EQ(log.size(), 1u);
                    EXPECT_EQ(log[0].key, c.key);
                    EXPECT_EQ(log[0].kind, "A");
                }
            }
            EXPECT_FALSE(exists("CEL1               .CELD"));
            EXPECT_FALSE(exists("&&CESCEL.DCEL      .CESD"));
        }
        destroy({"CES1"});
    }
    // The arguments of one message: cell name, quantity, target, simple field; the two counts.
    elga(6, true, 0);
    clear_message_log();
    Int nncp = -1, iret = -1;
    cescel("CES1", kLigrel, " ", " ", "NON", nncp, "V", "CEL1", "A", iret);
    const auto log = logged_messages();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_GE(log[0].texts.size(), 5u);
    EXPECT_EQ(log[0].texts[1].substr(0, 6), "SIEF_R");
    EXPECT_EQ(log[0].texts[3].substr(0, 4), "CEL1");
    EXPECT_EQ(log[0].texts[4].substr(0, 4), "CES1");
    EXPECT_EQ(log[0].ints, (std::vector<Int>{1, 0}));

    // A simple field on another mesh than the LIGREL's: fatal whatever the stop mode.
    meshfix::make_mesh("MCFCUBE", meshfix::unit_cube());
    K8 names[1] = {K8("X1")};
    const Int one = -1;
    cescre("V", "CES2", "ELEM", "MCFCUBE", "NEUT_R", 1, TextTable::of(names, 1), {&one, 1}, {&one, 1}, {&one, 1});
    EXPECT_FATAL_KEY(cescel("CES2", kLigrel, " ", " ", "OUI", nncp, "V", "CEL1", " ", iret), "CALCUL_39");
    EXPECT_FALSE(exists("CEL1               .CELD"));
}

TEST_F(CellFields, CellFieldChecks) {
    Int iret = -1;
    alchml(kLigrel, "TOU_INI_ELEM", "PNEUT_R", "V", "CEL1", iret, " ");
    ASSERT_EQ(iret, 0);
    // The LIGREL's groups and the field's count disagree.
    const auto set_groups = [](Int n) {
        JvSpan<Int> d;
        jeveuo("CEL1               .CELD", "E", d);
        d(2) = n;
    };
    set_groups(4);
    EXPECT_FATAL_KEY(celces("CEL1", "V", "CES1"), "CALCULEL_19");
    set_groups(5);
    EXPECT_KERNEL_ASSERT(celces("NOFIELD", "V", "CES1"), "ierr .eq. 1");
    // The object layer's conversion: a NaN is taken, uniform counts.
    JvSpan<double> v;
    jeveuo("CEL1               .CELV", "E", v);
    v(1) = std::numeric_limits<double>::quiet_NaN();
    celces("CEL1", "V", "CES1", {.keep_undefined = false});
    EXPECT_LT(open_ces("CES1").slot(1, 1, 1, 1), 0);
    celces_wrap("CEL1", "V", "CES2");
    const Ces w = open_ces("CES2");
    EXPECT_GT(w.slot(1, 1, 1, 1), 0);
    EXPECT_TRUE(std::isnan(zr(w.jcesv + w.slot(1, 1, 1, 1) - 1)));
}

TEST_F(CellFields, LayoutOfAnEmptyCellField) {
    // Five groups, the last without layout: four header words, five starts,
    // then per group (count, mode, values per element, values of the group)
    // and per element (sub-points, variables, values, first position).
    Int iret = -1;
    alchml(kLigrel, "TOU_INI_ELEM", "PNEUT_R", "V", "CEL1", iret, " ");
    ASSERT_EQ(iret, 0);
    Int gd = 0, iopt = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", "NEUT_R"), gd);
    jenonu(jexnom("&CATA.OP.NOMOPT", "TOU_INI_ELEM"), iopt);
    const auto mode = [&](std::string_view te) {
        Int nute = 0;
        jenonu(jexnom("&CATA.TE.NOMTE", te), nute);
        return parameter_mode(iopt, nute, "PNEUT_R");
    };
    const std::vector<Int> expected = {
        gd, 5, 1, 0, 9, 21, 29, 37, 45,
        2, mode("MECA_HEXA8"), 2, 4, 1, 0, 2, 1, 1, 0, 2, 3,
        1, mode("MECA_TETRA4"), 2, 2, 1, 0, 2, 5,
        1, mode("MECA_PENTA6"), 2, 2, 1, 0, 2, 7,
        1, mode("MECA_HEXA20"), 2, 2, 1, 0, 2, 9,
        1, 0, 0, 0};
    EXPECT_EQ(celd("CEL1"), expected);
    EXPECT_EQ(celv("CEL1").size(), 10u);
    EXPECT_NE(expected[10], 0);
}

TEST_F(CellFields, LateElementsAndIncompleteFields) {
    // A LIGREL with a late element: the simple form holds the mesh cell only.
    Int iret = -1;
    alchml(kLateLigrel, "TOU_INI_ELEM", "PNEUT_R", "V", "CEL1", iret, " ");
    ASSERT_EQ(iret, 0);
    number_values("CEL1");
    {
        JvSpan<K24> celk;
        jeveuo("CEL1               .CELK", "E", celk);
        celk(7) = K24("MPI_INCOMPLET");
    }
    celces("CEL1", "V", "CES1");
    const Ces s = open_ces("CES1");
    std::vector<double> got;
    for (const Slot& sl : slots(s)) {
        EXPECT_EQ(sl.ima, 1);
        got.push_back(sl.value);
    }
    EXPECT_EQ(got, (std::vector<double>{1.5, 2.5}));
    // The incomplete field was completed (one process: values unchanged).
    K8 complete;
    dismoi("MPI_COMPLET", "CEL1", "CHAM_ELEM", {.repk = complete});
    EXPECT_EQ(complete.trimmed(), "OUI");
    // Back on that LIGREL: the late element is skipped with "OUI" and keeps the prefill.
    Int nncp = -1;
    cescel("CES1", kLateLigrel, " ", " ", "OUI", nncp, "V", "CEL2", " ", iret);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(celv("CEL2"), (std::vector<double>{1.5, 2.5, 0.0, 0.0}));
}
