// Simple cell fields: creation and slot index, the conversion of a constant
// field by zone (zone precedence, localisations, late cells) and the
// restriction to cells and components.
#include <cmath>

#include "calculel/simple_cell_fields.h"
#include "ds_fixture.h"

using namespace dst;

namespace {

class SimpleCellFields : public StoreTest<SimpleCellFields> {
public:
    // Mesh MSF: cells HEXA8, SEG2, TRIA3.
    void make_once() { make_mesh("MSF"); }
    void TearDown() override {
        for (const char* n : {"CES", "CES2", "MAPD"}) detrsd(" ", n);
        StoreTest<SimpleCellFields>::TearDown();
    }
};

struct Field {
    JvSpan<Int> cesd;
    JvSpan<K8> cesc;
    Int jcesd = 0, jcesl = 0;
    JvSpan<double> cesv;
};

Field open(std::string_view name) {
    const std::string n(K19(name).view());
    Field f;
    jeveuo(n + ".CESD", "L", f.cesd);
    jeveuo(n + ".CESC", "L", f.cesc);
    jeveuo(n + ".CESD", "L", f.jcesd);
    jeveuo(n + ".CESL", "E", f.jcesl);
    jeveuo(n + ".CESV", "E", f.cesv);
    return f;
}

// Value at (cell, point, sub-point, component rank), NaN when not set.
double value(const Field& f, Int ima, Int ipt, Int isp, Int icmp) {
    Int iad = 0;
    cesexi("C", f.jcesd, f.jcesl, ima, ipt, isp, icmp, iad);
    return iad > 0 ? f.cesv(iad) : std::nan("");
}

std::vector<std::string> components(const Field& f) {
    std::vector<std::string> r;
    for (const K8& c : f.cesc) r.emplace_back(c.trimmed());
    return r;
}

}  // namespace

TEST_F(SimpleCellFields, CreationAndSlotIndex) {
    K8 names[2] = {K8("DX"), K8("DZ")};
    const Int npg[3] = {2, 0, 3}, nsp = -3, ncmp[3] = {2, 2, 1};
    cescre("V", "CES", "ELGA", "MSF", "DEPL_R", 2, TextTable::of(names, 2), {npg, 3}, {&nsp, 1}, {ncmp, 3});
    Field f = open("CES");
    EXPECT_EQ(std::vector<Int>(f.cesd.begin(), f.cesd.end()),
              (std::vector<Int>{3, 2, 3, 3, 2, 2, 3, 2, 0, 0, 3, 2, 12, 3, 3, 1, 12}));
    EXPECT_EQ(components(f), (std::vector<std::string>{"DX", "DZ"}));
    Int iad = 0;
    cesexi("C", f.jcesd, f.jcesl, 1, 1, 1, 1, iad);
    EXPECT_EQ(iad, -1);  // fresh: the slot exists, no value
    cesexi("C", f.jcesd, f.jcesl, 1, 2, 1, 2, iad);
    EXPECT_EQ(iad, -(0 + (1 * 3 + 0) * 2 + 2));
    zl(f.jcesl + 8 - 1) = true;
    cesexi("S", f.jcesd, f.jcesl, 1, 2, 1, 2, iad);
    EXPECT_EQ(iad, 8);
    EXPECT_TRUE(std::isnan(f.cesv(8)));  // undefined until written
    cesexi("C", f.jcesd, f.jcesl, 3, 3, 3, 1, iad);
    EXPECT_EQ(iad, -(12 + (2 * 3 + 2) * 1 + 1));
    for (auto [ima, ipt, isp, icmp] : {std::array<Int, 4>{0, 1, 1, 1}, {4, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 4, 1},
                                       {3, 1, 1, 2}}) {
        cesexi("C", f.jcesd, f.jcesl, ima, ipt, isp, icmp, iad);
        EXPECT_EQ(iad, 0);
    }
    EXPECT_FATAL_KEY(cesexi("S", f.jcesd, f.jcesl, 4, 1, 1, 1, iad), "CALCULEL_68");
    EXPECT_FATAL_KEY(cesexi("S", f.jcesd, f.jcesl, 2, 1, 1, 1, iad), "CALCULEL_69");
    EXPECT_FATAL_KEY(cesexi("S", f.jcesd, f.jcesl, 3, 1, 4, 1, iad), "CALCULEL_70");
    EXPECT_FATAL_KEY(cesexi("S", f.jcesd, f.jcesl, 3, 1, 1, 2, iad), "CALCULEL_71");
    // ELNO: as many points as nodes; a name not of the quantity is refused.
    const Int one = -1;
    cescre("V", "CES", "ELNO", "MSF", "DEPL_R", 0, {}, {&one, 1}, {&one, 1}, {&one, 1}, {.zero = true});
    f = open("CES");
    EXPECT_EQ(f.cesd(6), 8);
    EXPECT_EQ(f.cesd(10), 2);
    EXPECT_EQ(f.cesd(14), 3);
    EXPECT_EQ(f.cesd(2), 4);  // every component of DEPL_R
    EXPECT_EQ(f.cesv(1), 0.0);
    K8 bad("TEMP");
    // A listed name that is not a component: the check's alarm, then the assertion.
    EXPECT_KERNEL_ASSERT(cescre("V", "CES", "ELEM", "MSF", "DEPL_R", 1, TextTable::of(&bad, 1), {&one, 1}, {&one, 1},
                                {&one, 1}),
                         "iret .le. 0");
    EXPECT_FATAL_KEY(cescre("V", "CES", "ELEM", "MSF", "NOGD", 0, {}, {&one, 1}, {&one, 1}, {&one, 1}),
                     "CALCULEL_67");
}

TEST_F(SimpleCellFields, ConstantFieldByZoneOnCells) {
    // Zone 1: DX, DY on every cell; zone 2: DZ alone on cell 2, replacing
    // zone 1 there; zone 3 on late cells.
    make_map("MAPD", "MSF", "DEPL_R", {{1, 0b0110, {1.0, 2.0}, {}}, {3, 0b1000, {3.0}, {}, {2}}, {-1, 0b10000, {9.0}, {}}});
    Int iret = 0;
    carces("MAPD", "ELNO", " ", "V", "CES", " ", iret);
    EXPECT_EQ(iret, 1);
    Field f = open("CES");
    EXPECT_EQ(components(f), (std::vector<std::string>{"DX", "DY", "DZ", "LAGR"}));
    // Cell 1 (8 nodes): DX and DY at every node, the block compacted to them.
    EXPECT_EQ(f.cesd(6), 8);
    EXPECT_EQ(f.cesd(8), 2);
    for (Int ipt : {1, 8}) {
        EXPECT_EQ(value(f, 1, ipt, 1, 1), 1.0);
        EXPECT_EQ(value(f, 1, ipt, 1, 2), 2.0);
    }
    // Cell 2: only the component of the later zone.
    EXPECT_TRUE(std::isnan(value(f, 2, 1, 1, 1)));
    EXPECT_TRUE(std::isnan(value(f, 2, 2, 1, 2)));
    EXPECT_EQ(value(f, 2, 2, 1, 3), 3.0);
    EXPECT_TRUE(objects_with_prefix("MAPD               .PTMA").empty());

    // Restriction to cells 3 and 2 (a 0 entry skipped) and to DY, DZ.
    K8 keep[2] = {K8("DY"), K8("DZ")};
    const Int cells[3] = {3, 0, 2};
    cesred("CES", 3, {cells, 3}, 2, TextTable::of(keep, 2), "V", "CES2");
    Field r = open("CES2");
    EXPECT_EQ(components(r), (std::vector<std::string>{"DY", "DZ"}));
    EXPECT_EQ(r.cesd(7), 0);  // cell 1 not kept: no sub-point, no slot
    EXPECT_EQ(value(r, 3, 3, 1, 1), 2.0);
    EXPECT_EQ(value(r, 2, 1, 1, 2), 3.0);
    EXPECT_TRUE(std::isnan(value(r, 2, 1, 1, 1)));
    // In place, every cell, without DX.
    K8 drop("DX");
    cesred("CES", 0, {}, -1, TextTable::of(&drop, 1), "V", "CES");
    r = open("CES");
    EXPECT_EQ(components(r), (std::vector<std::string>{"DY", "DZ", "LAGR"}));
    EXPECT_EQ(value(r, 1, 5, 1, 1), 2.0);
    EXPECT_TRUE(objects_with_prefix("&&CESRED").empty());

    // Points and sub-points from a model field (ELGA), not for ELEM; a
    // .PTMA left by an earlier expansion is used as it is, then destroyed.
    const Int three = -3, two = -2, one = -1;
    cescre("V", "CES2", "ELGA", "MSF", "DEPL_R", 0, {}, {&three, 1}, {&two, 1}, {&one, 1});
    etenc2("MAPD", iret);
    JvSpan<Int> ptma;
    jeveuo("MAPD               .PTMA", "E", ptma);
    ptma(3) = 0;  // as if no zone applied to cell 3
    carces("MAPD", "ELGA", "CES2", "V", "CES", " ", iret);
    f = open("CES");
    EXPECT_EQ(f.cesd(5 + 1), 3);
    EXPECT_EQ(f.cesd(5 + 2), 2);
    EXPECT_EQ(value(f, 1, 3, 2, 2), 2.0);
    EXPECT_EQ(f.cesd(5 + 8 + 3), 0);  // cell 3: no value, no slot
    EXPECT_TRUE(objects_with_prefix("MAPD               .PTMA").empty());
    carces("MAPD", "ELEM", "CES2", "V", "CES", " ", iret);
    f = open("CES");
    EXPECT_EQ(f.cesd(5 + 1), 1);
    EXPECT_EQ(f.cesd(5 + 2), 1);

    // ELEM with one zone on late cells only: no value at all.
    make_map("MAPD", "MSF", "DEPL_R", {{-1, 0b0010, {5.0}, {}}});
    carces("MAPD", "ELEM", " ", "V", "CES", "A", iret);
    EXPECT_EQ(iret, 1);
    f = open("CES");
    for (Int ima = 1; ima <= 3; ++ima) EXPECT_EQ(f.cesd(5 + 4 * (ima - 1) + 3), 0);
}
