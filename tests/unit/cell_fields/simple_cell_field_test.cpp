// Creation of simple cell fields on a mesh of mixed cell types, the index of
// a value slot and its messages, and the check of component names.
#include <gtest/gtest.h>

#include <cmath>

#include "calculel/field_components.h"
#include "calculel/simple_cell_fields.h"
#include "cell_field_fixture.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "utilitai/data_structures.h"

using namespace cellfix;

namespace {

using SimpleCellField = CellFieldTest;

std::vector<Int> cesd(const Ces& c) {
    std::vector<Int> v;
    for (Int i = 0; i < 5 + 4 * kNbCells; ++i) v.push_back(zi(c.jcesd + i));
    return v;
}

}  // namespace

TEST_F(SimpleCellField, CountsPerCell) {
    K8 dx[2] = {K8("DX"), K8("DZ")};
    const std::vector<Int> listed = {2, 0, 3, 1, 1, 1, 4};
    struct Case {
        const char* what;
        const char* loc;
        std::vector<Int> npg, nsp, ncmp;
        std::vector<Int> points, subpoints, cmps;  // expected per cell
    };
    const Case cases[] = {
        {"ELNO takes the node counts whatever the array", "ELNO", {-9}, {-1}, {-2},
         {8, 4, 6, 20, 4, 4, 8}, {1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2}},
        {"ELGA with one negative count", "ELGA", {-4}, {-2}, {-1},
         {4, 4, 4, 4, 4, 4, 4}, {2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1}},
        {"ELGA cell by cell, first cell without point", "ELGA", {0, 1, 2, 3, 4, 5, 6}, listed, {-2},
         {0, 1, 2, 3, 4, 5, 6}, listed, {2, 2, 2, 2, 2, 2, 2}},
        {"ELEM, components cell by cell", "ELEM", {5}, {-1}, {2, 0, 1, 2, 0, 1, 2},
         {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {2, 0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cescre("V", "CES1", c.loc, kMesh, "DEPL_R", 2, TextTable::of(dx, 2), {c.npg.data(), Int(c.npg.size())},
               {c.nsp.data(), Int(c.nsp.size())}, {c.ncmp.data(), Int(c.ncmp.size())});
        const Ces s = open_ces("CES1");
        Int offset = 0, maxima[3] = {0, 0, 0};
        for (Int ima = 1; ima <= kNbCells; ++ima) {
            const std::size_t i = std::size_t(ima - 1);
            const Int counts[3] = {c.points[i], c.subpoints[i], c.cmps[i]};
            for (Int k = 1; k <= 3; ++k) {
                EXPECT_EQ(s.count(ima, k), counts[k - 1]) << ima << " " << k;
                maxima[k - 1] = std::max(maxima[k - 1], counts[k - 1]);
            }
            EXPECT_EQ(s.count(ima, 4), offset);
            offset += counts[0] * counts[1] * counts[2];
        }
        const std::vector<Int> d = cesd(s);
        EXPECT_EQ((std::vector<Int>{d[0], d[1], d[2], d[3], d[4]}),
                  (std::vector<Int>{kNbCells, 2, maxima[0], maxima[1], maxima[2]}));
        EXPECT_EQ(s.nb_slots(), std::max<Int>(1, offset));
        // Fresh: every slot without value, the first slot of a cell at -(offset + 1).
        for (const Slot& sl : slots(s)) EXPECT_FALSE(sl.flag);
        for (Int ima = 1; ima <= kNbCells; ++ima)
            if (s.count(ima, 1) * s.count(ima, 2) * s.count(ima, 3) > 0) {
                EXPECT_EQ(s.slot(ima, 1, 1, 1), -(s.count(ima, 4) + 1));
            }
        destroy({"CES1"});
    }
}

TEST_F(SimpleCellField, SlotLayoutAndWriterConvention) {
    // Cell 3: 2 points, 3 sub-points, 4 components after cells 1 and 2.
    K8 sief[4] = {K8("SIXX"), K8("SIYY"), K8("SIZZ"), K8("SIXY")};
    const std::vector<Int> npg = {1, 2, 2, 0, 0, 0, 0}, nsp = {2, 1, 3, 1, 1, 1, 1}, ncmp = {3, 2, 4, 0, 0, 0, 0};
    cescre("V", "CES1", "ELGA", kMesh, "SIEF_R", 4, TextTable::of(sief, 4), {npg.data(), 7}, {nsp.data(), 7},
           {ncmp.data(), 7});
    const Ces s = open_ces("CES1");
    ASSERT_EQ(s.count(3, 4), 10);
    EXPECT_EQ(s.slot(3, 2, 1, 3), -25);
    s.set(3, 2, 1, 3, 4.0);
    EXPECT_EQ(s.slot(3, 2, 1, 3), 25);
    EXPECT_EQ(zr(s.jcesv + 24), 4.0);
    // Undefined start, or zeros on request.
    EXPECT_TRUE(std::isnan(zr(s.jcesv)));
    const Int one = -1;
    cescre("V", "CES1", "ELEM", kMesh, "SIEF_R", 4, TextTable::of(sief, 4), {&one, 1}, {&one, 1}, {&one, 1},
           {.zero = true});
    const Ces z = open_ces("CES1");
    EXPECT_EQ(zr(z.jcesv), 0.0);
    EXPECT_EQ(z.slot(1, 1, 1, 1), -1);  // the replaced field is gone
}

TEST_F(SimpleCellField, ComponentLists) {
    const Int one = -1;
    // Internal variables V1 .. V3.
    cescre("V", "CES1", "ELEM", kMesh, "VARI_R", -3, {}, {&one, 1}, {&one, 1}, {&one, 1});
    EXPECT_EQ(open_ces("CES1").cmps, (std::vector<std::string>{"V1", "V2", "V3"}));
    // Every component of the quantity.
    cescre("V", "CES1", "ELEM", kMesh, "PRES_R", 0, {}, {&one, 1}, {&one, 1}, {&one, 1});
    EXPECT_EQ(open_ces("CES1").cmps, (std::vector<std::string>{"PRES", "CISA"}));
    // A single blank name: no component counted, no check.
    K8 blank[1] = {K8(" ")};
    cescre("V", "CES1", "ELEM", kMesh, "PRES_R", 1, TextTable::of(blank, 1), {&one, 1}, {&one, 1}, {&one, 1});
    const Ces b = open_ces("CES1");
    EXPECT_EQ(zi(b.jcesd + 1), 0);
    EXPECT_EQ(b.cmps, (std::vector<std::string>{""}));
}

TEST_F(SimpleCellField, CreationFailuresLeaveNoField) {
    const Int one = -1;
    K8 bad[2] = {K8("DX"), K8("NOPE")};
    clear_message_log();
    EXPECT_FATAL_KEY(cescre("V", "CES1", "ELEM", kMesh, "NOTAGD", 1, TextTable::of(bad, 1), {&one, 1}, {&one, 1},
                            {&one, 1}),
                     "CALCULEL_67");
    EXPECT_KERNEL_ASSERT(
        cescre("V", "CES1", "ELEM", kMesh, "VARI_R", 0, {}, {&one, 1}, {&one, 1}, {&one, 1}), "nomgd(1:5) .ne. 'VARI_'");
    EXPECT_KERNEL_ASSERT(
        cescre("V", "CES1", "ELEM", kMesh, "DEPL_R", -2, {}, {&one, 1}, {&one, 1}, {&one, 1}), "nomgd(1:5) .eq. 'VARI_'");
    EXPECT_KERNEL_ASSERT(cescre("V", "CES1", "ELXX", kMesh, "DEPL_R", 0, {}, {&one, 1}, {&one, 1}, {&one, 1}),
                         ".false.");
    clear_message_log();
    EXPECT_KERNEL_ASSERT(cescre("V", "CES1", "ELEM", kMesh, "DEPL_R", 2, TextTable::of(bad, 2), {&one, 1}, {&one, 1},
                                {&one, 1}),
                         "iret .le. 0");
    const auto log = logged_messages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].key, "POSTRELE_56");
    EXPECT_EQ(log[0].texts[0].substr(0, 4), "NOPE");
    EXPECT_FALSE(exists("CES1               .CESD"));
    EXPECT_FALSE(exists("CES1               .CESV"));
}

TEST_F(SimpleCellField, SlotIndexOutOfRange) {
    const std::vector<Int> npg = {2, 1, 1, 1, 1, 1, 1};
    const Int two = -2, one = -1;
    K8 dx[2] = {K8("DX"), K8("DY")};
    cescre("V", "CES1", "ELGA", kMesh, "DEPL_R", 2, TextTable::of(dx, 2), {npg.data(), 7}, {&two, 1}, {&two, 1});
    const Ces s = open_ces("CES1");
    struct Case {
        Int ima, ipt, isp, icmp;
        const char* key;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {0, 1, 1, 1, "CALCULEL_68", {"       0"}},
        {8, 1, 1, 1, "CALCULEL_68", {"       8"}},
        {1, 3, 1, 1, "CALCULEL_69", {"       3", "       1"}},
        {1, 0, 1, 1, "CALCULEL_69", {"       0", "       1"}},
        {1, 2, 3, 1, "CALCULEL_70", {"       3", "       1", "       2"}},
        {1, 2, 2, 3, "CALCULEL_71", {"       3", "       1", "       2", "       2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Int iad = 99;
        cesexi("C", s.jcesd, s.jcesl, c.ima, c.ipt, c.isp, c.icmp, iad);
        EXPECT_EQ(iad, 0);
        clear_message_log();
        EXPECT_FATAL_KEY(cesexi("S", s.jcesd, s.jcesl, c.ima, c.ipt, c.isp, c.icmp, iad), c.key);
        const auto log = logged_messages();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().texts, c.args);
    }
    Int iad = 0;
    EXPECT_KERNEL_ASSERT(cesexi("X", s.jcesd, s.jcesl, 0, 1, 1, 1, iad), ".false.");
    (void)one;
}

TEST_F(SimpleCellField, ObjectLayerCreation) {
    // One count of sub-points and of components for every cell; points per cell.
    K8 dx[2] = {K8("DX"), K8("DY")};
    const std::vector<Int> npg = {1, 2, 3, 4, 5, 6, 7};
    cescre_wrap("V", "CES1", "ELGA", kMesh, "DEPL_R", 2, TextTable::of(dx, 2), {npg.data(), 7}, 3, 2);
    const Ces s = open_ces("CES1");
    for (Int ima = 1; ima <= kNbCells; ++ima)
        EXPECT_EQ((std::vector<Int>{s.count(ima, 1), s.count(ima, 2), s.count(ima, 3)}),
                  (std::vector<Int>{ima, 3, 2}));
    EXPECT_KERNEL_ASSERT(cescre_wrap("V", "CES1", "ELGA", kMesh, "DEPL_R", 2, TextTable::of(dx, 2), {npg.data(), 7},
                                     0, 2),
                         "nspt >= 1");
}

TEST_F(SimpleCellField, ComponentNameCheckCodes) {
    struct Case {
        const char* gd;
        std::vector<std::string> names;
        Int code;
        const char* alarm;  // "" none
    };
    const Case cases[] = {
        {"DEPL_R", {"DX", "DZ"}, 0, ""},
        {"NOTAGD", {" "}, 0, ""},
        {"NOTAGD", {"DX"}, 1, "POSTRELE_57"},
        {"DEPL_R", {"DX", "DX"}, 2, "POSTRELE_55"},
        {"DEPL_R", {"DX", "V1"}, 3, "POSTRELE_56"},
        {"VARI_R", {"V1", "V12"}, 0, ""},
        {"VARI_R", {"V1", "X1"}, 3, "POSTRELE_56"},
        {"VARI_R", {"V"}, 3, "POSTRELE_56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gd) + " " + c.names[0]);
        std::vector<K8> names;
        for (const auto& n : c.names) names.emplace_back(n);
        clear_message_log();
        Int iret = -1;
        verigd(c.gd, TextTable::of(names.data(), names.size()), Int(names.size()), iret);
        EXPECT_EQ(iret, c.code);
        const auto log = logged_messages();
        if (std::string(c.alarm).empty()) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].key, c.alarm);
            EXPECT_EQ(log[0].kind, "A");
        }
    }
}
