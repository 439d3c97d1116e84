// Constant fields by zone: creation and growth of the zones, the zone writer
// (codes, components, values), zone precedence when expanding onto cells and
// late cells, the merge of zones component by component, the compaction into
// one zone per class of identical cells, and the bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "calculel/constant_fields.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "message_history.h"
#include "utilitai/data_structures.h"
#include "zones_support.h"

using namespace zonetest;

namespace {

const std::string kMap = "ZMAP               ";

// A LIGREL on mesh ZROW with nbms late cells.
void make_ligrel(const std::string& name, Int nbms) {
    const std::string l(K19(name).view());
    JvSpan<K8> lgrf;
    wkvect(l + ".LGRF", "G V K8", 4, lgrf);
    fassign(lgrf(1), "ZROW");
    JvSpan<Int> nbno;
    wkvect(l + ".NBNO", "G V I", 1, nbno);
    jecrec(l + ".NEMA", "G V I", "NU", "CONTIG", "VARIABLE", nbms);
    jeecra(l + ".NEMA", "LONT", 2 * nbms);
    for (Int k = 1; k <= nbms; ++k) {
        jeecra(jexnum(l + ".NEMA", k), "LONMAX", 2);
        jecroc(jexnum(l + ".NEMA", k));
    }
}

// A zone for the writer: code, component names and real values, support.
struct Zone {
    Int code;
    std::vector<std::string> cmps;
    std::vector<double> vals;
    std::string group = {};
    std::vector<Int> cells = {};
    std::string ligrel = {};
    bool by_name = false;
};

void put_zone(const std::string& map, const Zone& z) {
    JvSpan<K8> ncmp;
    JvSpan<double> valv;
    jeveuo(map + ".NCMP", "E", ncmp);
    jeveuo(map + ".VALV", "E", valv);
    for (std::size_t i = 0; i < z.cmps.size(); ++i) {
        fassign(ncmp(Int(i) + 1), z.cmps[i]);
        valv(Int(i) + 1) = z.vals[i];
    }
    std::vector<K8> names;
    for (Int c : z.cells) names.emplace_back("M" + std::to_string(c));
    NocartOpt o;
    if (z.code == 2) o.groupma = z.group;
    if (z.code == 3 || z.code == -3) {
        o.nma = Int(z.cells.size());
        o.mode = z.by_name ? "NOM" : "NUM";
        if (z.by_name)
            o.limano = TextTable::of(names.data(), names.size());
        else
            o.limanu = JvSpan<const Int>{z.cells.data(), Int(z.cells.size())};
    }
    if (z.code < 0) o.ligrel = z.ligrel;
    nocart(map, z.code, Int(z.cmps.size()), o);
}

void make_field(const std::string& map, std::string_view gd, const std::vector<Zone>& zones) {
    detrsd("CARTE", map);
    alcart("V", map, "ZROW", gd);
    for (const Zone& z : zones) put_zone(map, z);
}

class ConstantFields : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        meshfix::ensure_catalogue();
        meshfix::make_mesh("ZROW", row());
        make_ligrel("LIGA", 3);
        make_ligrel("LIGB", 2);
    }
    void SetUp() override { jemarq(); }
    void TearDown() override {
        detrsd("CARTE", kMap);
        jedema();
    }
};

Int gd_of(std::string_view gd) {
    Int n = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", gd), n);
    return n;
}

}  // namespace

TEST_F(ConstantFields, ZonesGrowByDoublingAndKeepWhatWasWritten) {
    detrsd("CARTE", kMap);
    alcart("V", kMap, "ZROW", "DEPL_R");
    // A new field: room for one zone, none written, .LIMA of total length 2.
    EXPECT_EQ(ints(kMap + ".DESC"), (std::vector<Int>{gd_of("DEPL_R"), 1, 0, 0, 0, 0}));
    Int n = 0;
    jelira(kMap + ".VALE", "LONMAX", n);
    EXPECT_EQ(n, 7);
    jelira(kMap + ".LIMA", "LONT", n);
    EXPECT_EQ(n, 2);
    K24 docu;
    jelira(kMap + ".DESC", "DOCU", docu);
    EXPECT_EQ(docu.trimmed(), "CART");

    // Names given out of the quantity's order: values stored in its order.
    const std::vector<Zone> zones = {
        {1, {"DZ", "DX"}, {3.0, 1.0}},
        {2, {"DY"}, {2.0}, "RIGHT"},
        {3, {"DRX", "DX"}, {4.0, 5.0}, {}, {4, 2, 4}},
        {-3, {"LAGR"}, {6.0}, {}, {-1, -3}, "LIGA"},
        {-1, {}, {}, {}, {}, "LIGB"},
    };
    const std::vector<Int> room = {1, 2, 4, 4, 8};
    for (std::size_t z = 0; z < zones.size(); ++z) {
        put_zone(kMap, zones[z]);
        const auto desc = ints(kMap + ".DESC");
        EXPECT_EQ(desc[1], room[z]);
        EXPECT_EQ(desc[2], Int(z) + 1);
    }
    const auto desc = ints(kMap + ".DESC");
    ASSERT_EQ(desc.size(), 3u + 3u * 8u);
    Int group = 0;
    jenonu(jexnom("ZROW    .GROUPEMA", "RIGHT"), group);
    EXPECT_EQ(std::vector<Int>(desc.begin() + 3, desc.begin() + 13),
              (std::vector<Int>{1, 9999, 2, group, 3, 3, -3, 4, -1, 9999}));
    // Coded components: bit j for component j (DX 1, DY 2, DZ 3, DRX 4, LAGR 7).
    EXPECT_EQ(std::vector<Int>(desc.begin() + 19, desc.begin() + 24),
              (std::vector<Int>{2 | 8, 4, 2 | 16, 128, 0}));
    JvSpan<double> vale;
    jeveuo(kMap + ".VALE", "L", vale);
    EXPECT_EQ(vale.size(), 8 * 7);
    EXPECT_EQ(vale(1), 1.0);
    EXPECT_EQ(vale(2), 3.0);
    EXPECT_EQ(vale(8), 2.0);
    EXPECT_EQ(vale(15), 5.0);
    EXPECT_EQ(vale(16), 4.0);
    EXPECT_EQ(vale(22), 6.0);
    JvSpan<K24> noli;
    jeveuo(kMap + ".NOLI", "L", noli);
    EXPECT_EQ(noli.size(), 8);
    EXPECT_EQ(noli(3).trimmed(), "");
    EXPECT_EQ(noli(4).trimmed(), "LIGA");
    EXPECT_EQ(noli(5).trimmed(), "LIGB");
    // Lists as given (neither sorted nor deduplicated), other members of length 1.
    EXPECT_EQ(ints(jexnum(kMap + ".LIMA", 3).view()), (std::vector<Int>{4, 2, 4}));
    EXPECT_EQ(ints(jexnum(kMap + ".LIMA", 4).view()), (std::vector<Int>{-1, -3}));
    jelira(jexnum(kMap + ".LIMA", 5), "LONMAX", n);
    EXPECT_EQ(n, 1);

    // The buffers are left as they were; more room must be more.
    EXPECT_KERNEL_ASSERT(agcart(8, kMap), "ngdmxn .gt. ngdmxa");
}

TEST_F(ConstantFields, LaterZonesOverrideEarlierOnesWhenExpanded) {
    struct Case {
        const char* what;
        std::vector<Zone> zones;
        std::vector<Int> ptma;
    };
    const std::vector<Case> cases = {
        {"all then group", {{1, {"DX"}, {1.0}}, {2, {"DX"}, {2.0}, "RIGHT"}}, {1, 1, 2, 2}},
        {"group then all", {{2, {"DX"}, {2.0}, "RIGHT"}, {1, {"DX"}, {1.0}}}, {2, 2, 2, 2}},
        {"all then list by name", {{1, {"DX"}, {1.0}}, {3, {"DY"}, {2.0}, {}, {3}, {}, true}}, {1, 1, 2, 1}},
        {"list only", {{3, {"DX"}, {1.0}, {}, {2}}}, {0, 1, 0, 0}},
        {"empty zone still covers", {{1, {"DX"}, {1.0}}, {3, {}, {}, {}, {4}}}, {1, 1, 1, 2}},
        {"three zones", {{2, {"DX"}, {1.0}, "LEFT"}, {1, {"DY"}, {2.0}}, {3, {"DZ"}, {3.0}, {}, {1, 2}}},
         {3, 3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_field(kMap, "DEPL_R", c.zones);
        Int iret = -1;
        etenc2(kMap, iret);
        EXPECT_EQ(iret, 0);
        EXPECT_EQ(ints(kMap + ".PTMA"), c.ptma);
        jedetr(kMap + ".PTMA");
        etenca(kMap, "LIGA", iret);
        EXPECT_EQ(ints(kMap + ".PTMA"), c.ptma);
        EXPECT_EQ(ints(kMap + ".PTMS"), (std::vector<Int>{0, 0, 0}));
    }
}

TEST_F(ConstantFields, LateCellZonesApplyToTheirOwnLigrelOnly) {
    const std::vector<Zone> zones = {{1, {"DX"}, {1.0}},
                                     {-3, {"LAGR"}, {2.0}, {}, {-2}, "LIGA"},
                                     {-1, {"LAGR"}, {3.0}, {}, {}, "LIGB"},
                                     {3, {"DY"}, {4.0}, {}, {2}}};
    make_field(kMap, "DEPL_R", zones);
    Int iret = -1;
    etenca(kMap, "LIGA", iret);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(ints(kMap + ".PTMA"), (std::vector<Int>{1, 4, 1, 1}));
    EXPECT_EQ(ints(kMap + ".PTMS"), (std::vector<Int>{0, 2, 0}));
    // A second call keeps the pointers as they are.
    JvSpan<Int> ptms;
    jeveuo(kMap + ".PTMS", "E", ptms);
    ptms(1) = 77;
    etenca(kMap, "LIGA", iret);
    EXPECT_EQ(ints(kMap + ".PTMS"), (std::vector<Int>{77, 2, 0}));
    jedetr(kMap + ".PTMA");
    jedetr(kMap + ".PTMS");
    etenca(kMap, "LIGB", iret);
    EXPECT_EQ(ints(kMap + ".PTMS"), (std::vector<Int>{3, 3}));
    jedetr(kMap + ".PTMA");
    etenc2(kMap, iret);
    EXPECT_EQ(iret, 1);
    EXPECT_EQ(ints(kMap + ".PTMA"), (std::vector<Int>{1, 4, 1, 1}));
}

TEST_F(ConstantFields, BadInputStopsWithItsKey) {
    detrsd("CARTE", kMap);
    EXPECT_FATAL_KEY(alcart("V", kMap, "ZROW", "NOGD"), "CALCULEL_3");
    detrsd("CARTE", kMap);
    // A name the quantity does not hold: the valid names and the names given.
    alcart("V", kMap, "ZROW", "PRES_R");
    const std::size_t mark = logged_messages().size();
    EXPECT_FATAL_KEY(put_zone(kMap, {1, {"PRES", "DX"}, {1.0, 2.0}}), "CALCULEL6_68");
    const auto log = logged_messages();
    std::vector<std::string> keys, args;
    for (std::size_t i = mark; i < log.size(); ++i) {
        keys.push_back(log[i].key);
        for (const std::string& t : log[i].texts)
            if (!t.empty()) args.push_back(t);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"CALCULEL6_68", "CALCULEL6_69", "CALCULEL6_69", "CALCULEL6_70",
                                              "CALCULEL6_71", "CALCULEL6_71", "VIDE_1"}));
    EXPECT_EQ(args, (std::vector<std::string>{"PRES", "CISA", "PRES", "DX"}));
    // A cell number below 1 in a list: the field, the zone, the position, the number.
    make_field(kMap, "DEPL_R", {{3, {"DX"}, {1.0}, {}, {2, 0}}});
    Int iret = 0;
    EXPECT_FATAL_KEY(etenc2(kMap, iret), "CALCULEL5_85");
    jedetr(kMap + ".PTMA");
    EXPECT_FATAL_KEY(etenca(kMap, "LIGA", iret), "CALCULEL5_85");
    const auto last = logged_messages().back();
    EXPECT_EQ(last.ints, (std::vector<Int>{1, 2, 0}));
    EXPECT_FATAL_KEY(etenc2("NOMAP", iret), "CALCULEL2_49");
    // Late cells are listed with negative numbers.
    make_field(kMap, "DEPL_R", {{-3, {"LAGR"}, {1.0}, {}, {2}, "LIGA"}});
    EXPECT_KERNEL_ASSERT(etenca(kMap, "LIGA", iret), "ii .lt. 0");
    EXPECT_KERNEL_ASSERT(nocart(kMap, 4, 0), ".false.");
    EXPECT_KERNEL_ASSERT(nocart(kMap, -1, 0, {.ligrel = " "}), "nomlig(1:8) .ne. ' '");
}

TEST_F(ConstantFields, OneZoneFieldOnTheWholeMesh) {
    mecact("V", kMap, "MAILLAGE", "ZROW", "DEPL_R", 1, "DY", {.sr = 20.0});
    EXPECT_EQ(ints(kMap + ".DESC"), (std::vector<Int>{gd_of("DEPL_R"), 1, 1, 1, 9999, 4}));
    JvSpan<double> vale;
    jeveuo(kMap + ".VALE", "L", vale);
    EXPECT_EQ(vale(1), 20.0);
    EXPECT_FALSE(exists(kMap + ".NCMP"));
    EXPECT_FALSE(exists(kMap + ".VALV"));
    // Several components, texts; a field of that name is replaced.
    K8 names[2] = {K8("DZ"), K8("DX")}, funcs[2] = {K8("FZ"), K8("FX")};
    mecact("V", kMap, "LIGREL", "LIGA", "DEPL_F", 2, " ",
           {.licmp_list = TextTable::of(names, 2), .vk = TextTable::of(funcs, 2)});
    EXPECT_EQ(ints(kMap + ".DESC"), (std::vector<Int>{gd_of("DEPL_F"), 1, 1, 1, 9999, 2 | 8}));
    JvSpan<K8> vk;
    jeveuo(kMap + ".VALE", "L", vk);
    EXPECT_EQ(vk(1).trimmed(), "FX");
    EXPECT_EQ(vk(2).trimmed(), "FZ");
    EXPECT_KERNEL_ASSERT(mecact("V", kMap, "MAILLAGE", "ZROW", "DEPL_R", 1, "DX", {.si = 1, .sr = 1.0}),
                         "UN_PARMI4(si, sr, sc, sk)");
    EXPECT_KERNEL_ASSERT(mecact("V", kMap, "CHAMP", "ZROW", "DEPL_R", 1, "DX", {.sr = 1.0}), ".false.");
}

TEST_F(ConstantFields, MergeGivesEachCellTheLastValueOfEachComponent) {
    // Late cells of LIGA listed first: they take extended numbers 1 to 3, the
    // mesh's cells 4 to 7.
    make_field(kMap, "DEPL_R",
               {{-3, {"LAGR"}, {9.0}, {}, {-3}, "LIGA"},
                {1, {"DX"}, {1.0}},
                {2, {"DY", "DX"}, {2.0, 5.0}, "RIGHT"},
                {3, {"DY"}, {7.0}, {}, {4}}});
    expcar(kMap);
    EXPECT_EQ(ints(kMap + ".NUMT"), (std::vector<Int>{1, 3, 1, 4, 7, 1, 4, 7, 0, 4, 7, 0}));
    JvSpan<double> valp;
    jeveuo(kMap + ".VALP", "L", valp);
    const auto dgp = ints(kMap + ".DGP");
    EXPECT_EQ(dgp, (std::vector<Int>{0, 0, 128, 2, 2, 6, 6}));
    const auto v = [&](Int b, Int i) { return valp(7 * (b - 1) + i); };
    EXPECT_EQ(v(3, 7), 9.0);
    EXPECT_EQ(v(4, 1), 1.0);
    EXPECT_EQ(v(6, 1), 5.0);
    EXPECT_EQ(v(6, 2), 2.0);
    EXPECT_EQ(v(7, 1), 5.0);
    EXPECT_EQ(v(7, 2), 7.0);
    // Identity of two cells' contents: same components and values only.
    Int jvalp = 0;
    jeveuo(kMap + ".VALP", "L", jvalp);
    const auto slot = [&](Int b) { return jvalp + 7 * (b - 1); };
    EXPECT_TRUE(meiden("R", 7, slot(4), slot(5), 1, &dgp[3], &dgp[4]));
    EXPECT_FALSE(meiden("R", 7, slot(6), slot(7), 1, &dgp[5], &dgp[6]));
    EXPECT_FALSE(meiden("R", 7, slot(3), slot(4), 1, &dgp[2], &dgp[3]));
    for (const char* s : {".NUMT", ".VALP", ".DGP"}) jedetr(kMap + s);

    // The first zone on a LIGREL's late cells must list them.
    make_field(kMap, "DEPL_R", {{-1, {"LAGR"}, {9.0}, {}, {}, "LIGA"}});
    EXPECT_KERNEL_ASSERT(expcar(kMap), "icode .eq. -3");
    for (const char* s : {".NUMT", ".VALP", ".DGP"}) jedetr(kMap + s);
}

TEST_F(ConstantFields, FastWriterMatchesTheWriter) {
    const std::vector<Zone> zones = {{1, {"DX"}, {1.0}},
                                     {3, {"DY"}, {2.0}, {}, {1, 2, 3}},
                                     {3, {"DZ"}, {3.0}, {}, {4, 3, 2, 1, 4}},
                                     {-3, {"LAGR"}, {4.0}, {}, {-1}, "LIGA"},
                                     {2, {"DX"}, {5.0}, "LEFT"}};
    make_field(kMap, "DEPL_R", zones);
    const auto desc = ints(kMap + ".DESC");
    std::vector<std::vector<Int>> lists;
    for (Int k : {2, 3, 4}) lists.push_back(ints(jexnum(kMap + ".LIMA", k).view()));

    detrsd("CARTE", kMap);
    alcart("V", kMap, "ZROW", "DEPL_R");
    Int jdesc = 0, jnoma = 0, jncmp = 0, jnoli = 0, jvale = 0, jvalv = 0, jnocmp = 0, jlima0 = 0, jlimac = 0, lont = 0;
    jeveuo(kMap + ".DESC", "E", jdesc);
    jeveuo(kMap + ".NOMA", "E", jnoma);
    jeveuo(kMap + ".NCMP", "E", jncmp);
    jeveuo(kMap + ".NOLI", "E", jnoli);
    jeveuo(kMap + ".VALE", "E", jvale);
    jeveuo(kMap + ".VALV", "E", jvalv);
    jeveuo(jexnum("&CATA.GD.NOMCMP", gd_of("DEPL_R")), "L", jnocmp);
    jeveuo(kMap + ".LIMA", "E", jlima0);
    jeveuo(jexatr(kMap + ".LIMA", "LONCUM"), "E", jlimac);
    jelira(kMap + ".LIMA", "LONT", lont);
    for (const Zone& z : zones) {
        for (std::size_t i = 0; i < z.cmps.size(); ++i) {
            fassign(zk8(jncmp + Int(i)), z.cmps[i]);
            zr(jvalv + Int(i)) = z.vals[i];
        }
        NocartOpt o{.rapide = "OUI", .jdesc = &jdesc, .jnoma = &jnoma, .jncmp = &jncmp, .jnoli = &jnoli,
                    .jvale = &jvale, .jvalv = &jvalv, .jnocmp = &jnocmp, .ncmpmx = 7, .nec = 1, .ctype = "R",
                    .jlima0 = &jlima0, .jlimac = &jlimac, .lontav = &lont};
        if (z.code == 2) o.groupma = z.group;
        if (z.code == 3 || z.code == -3) {
            o.mode = "NUM";
            o.nma = Int(z.cells.size());
            o.limanu = JvSpan<const Int>{z.cells.data(), Int(z.cells.size())};
        }
        if (z.code < 0) o.ligrel = z.ligrel;
        nocart(kMap, z.code, Int(z.cmps.size()), o);
    }
    jeecra(kMap + ".LIMA", "NUTIOC", Int(zones.size()));
    EXPECT_EQ(ints(kMap + ".DESC"), desc);
    for (Int k : {2, 3, 4}) EXPECT_EQ(ints(jexnum(kMap + ".LIMA", k).view()), lists[std::size_t(k - 2)]);
    Int iret = 0;
    etenca(kMap, "LIGA", iret);
    EXPECT_EQ(ints(kMap + ".PTMA"), (std::vector<Int>{5, 5, 3, 3}));
    EXPECT_EQ(ints(kMap + ".PTMS"), (std::vector<Int>{4, 0, 0}));
}

namespace {

// What one cell carries: component name -> value.
using CellData = std::map<std::string, double>;

// Values equal as data: NaN stands for NaN.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same(const CellData& a, const CellData& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [name, v] : a)
        if (!b.contains(name) || !same(v, b.at(name))) return false;
    return true;
}

// The data the zones give to a cell of the mesh (ligrel empty) or to late
// cell -cell of ligrel: the last zone covering it wins, component by component.
CellData given(const std::vector<Zone>& zones, const std::string& ligrel, Int cell) {
    const auto groups = row().cell_groups;
    CellData d;
    for (const Zone& z : zones) {
        bool covers = false;
        if (ligrel.empty()) {
            if (z.code == 1) covers = true;
            if (z.code == 2)
                for (const auto& g : groups)
                    if (g.name == z.group)
                        covers = std::find(g.members.begin(), g.members.end(), cell) != g.members.end();
            if (z.code == 3) covers = std::find(z.cells.begin(), z.cells.end(), cell) != z.cells.end();
        } else if (z.ligrel == ligrel) {
            covers = z.code == -1 || std::find(z.cells.begin(), z.cells.end(), -cell) != z.cells.end();
        }
        if (!covers) continue;
        for (std::size_t i = 0; i < z.cmps.size(); ++i) d[z.cmps[i]] = z.vals[i];
    }
    return d;
}

// The components of the quantity, in its order.
std::vector<std::string> cmp_names(std::string_view gd) {
    JvSpan<K8> names;
    jeveuo(jexnum("&CATA.GD.NOMCMP", gd_of(gd)), "L", names);
    std::vector<std::string> out;
    for (const K8& n : names) out.emplace_back(n.trimmed());
    return out;
}

// Zone z of a field with ncmpmx components and one coded integer: its data.
CellData zone_data(const std::string& map, Int z, Int nz, const std::vector<std::string>& names) {
    const auto desc = ints(map + ".DESC");
    const Int dg = desc[std::size_t(3 + 2 * nz + z - 1)];
    JvSpan<double> vale;
    jeveuo(map + ".VALE", "L", vale);
    const Int ncmpmx = Int(names.size());
    CellData d;
    Int slot = 0;
    for (Int j = 1; j <= ncmpmx; ++j)
        if (dg & (Int(1) << j)) d[names[std::size_t(j - 1)]] = vale(ncmpmx * (z - 1) + ++slot);
    return d;
}

}  // namespace

TEST_F(ConstantFields, CompletionGroupsIdenticalCellsIntoListZones) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A zone of the completed field: code, LIGREL, components and values in
    // the quantity's order, cells.
    struct Out {
        Int code;
        std::string ligrel;
        std::vector<std::string> cmps;
        std::vector<double> vals;
        std::vector<Int> cells;
    };
    struct Case {
        const char* what;
        std::vector<Zone> zones;
        std::vector<Out> out;
    };
    const std::vector<Case> cases = {
        {"a list adds a component",
         {{1, {"DX"}, {1.0}}, {3, {"DY"}, {5.0}, {}, {2, 3}}},
         {{3, "", {"DX"}, {1.0}, {1, 4}}, {3, "", {"DX", "DY"}, {1.0, 5.0}, {2, 3}}}},
        {"a list changes a value",
         {{1, {"DX"}, {1.0}}, {3, {"DX"}, {2.0}, {}, {2}}},
         {{3, "", {"DX"}, {1.0}, {1, 3, 4}}, {3, "", {"DX"}, {2.0}, {2}}}},
        {"uncovered cells form a zone without component",
         {{3, {"DX"}, {1.0}, {}, {2, 3}}},
         {{3, "", {}, {}, {1, 4}}, {3, "", {"DX"}, {1.0}, {2, 3}}}},
        {"late cells keep their LIGREL",
         {{1, {"DX"}, {1.0}}, {-3, {"LAGR"}, {2.0}, {}, {-1, -2}, "LIGA"}},
         {{3, "", {"DX"}, {1.0}, {1, 2, 3, 4}}, {-3, "LIGA", {"LAGR"}, {2.0}, {-1, -2}},
          {-3, "LIGA", {}, {}, {-3}}}},
        {"NaN equals nothing",
         {{1, {"DX"}, {1.0}}, {3, {"DY"}, {nan}, {}, {2}}, {3, {"DY"}, {nan}, {}, {3}}},
         {{3, "", {"DX"}, {1.0}, {1, 4}}, {3, "", {"DX", "DY"}, {1.0, nan}, {2}},
          {3, "", {"DX", "DY"}, {1.0, nan}, {3}}}},
        {"equal data of several zones merge",
         {{2, {"DZ"}, {3.0}, "LEFT"}, {3, {"DZ"}, {3.0}, {}, {4}}, {3, {"DZ", "DX"}, {4.0, 0.5}, {}, {3}}},
         {{3, "", {"DZ"}, {3.0}, {1, 2, 4}}, {3, "", {"DX", "DZ"}, {0.5, 4.0}, {3}}}},
        {"cells of different LIGRELs never merge",
         {{-3, {"LAGR"}, {1.0}, {}, {-3, -1, -2}, "LIGA"}, {-3, {"LAGR"}, {1.0}, {}, {-2, -1}, "LIGB"}},
         {{-3, "LIGA", {"LAGR"}, {1.0}, {-1, -2, -3}}, {-3, "LIGB", {"LAGR"}, {1.0}, {-1, -2}}}},
    };
    const auto names = cmp_names("DEPL_R");
    const Int ncmpmx = Int(names.size());
    const auto pos = [&](const std::string& n) { return Int(std::find(names.begin(), names.end(), n) - names.begin()) + 1; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_field(kMap, "DEPL_R", c.zones);
        tecart(kMap);
        const Int nz = Int(c.out.size());
        std::vector<Int> desc = {gd_of("DEPL_R"), nz, nz};
        for (Int z = 1; z <= nz; ++z) desc.insert(desc.end(), {c.out[std::size_t(z - 1)].code, z});
        for (const Out& o : c.out) {
            Int dg = 0;
            for (const std::string& n : o.cmps) dg |= Int(1) << pos(n);
            desc.push_back(dg);
        }
        EXPECT_EQ(ints(kMap + ".DESC"), desc);
        K24 docu;
        jelira(kMap + ".DESC", "DOCU", docu);
        EXPECT_EQ(docu.trimmed(), "CART");
        JvSpan<K24> noli;
        jeveuo(kMap + ".NOLI", "L", noli);
        JvSpan<double> vale;
        jeveuo(kMap + ".VALE", "L", vale);
        ASSERT_EQ(noli.size(), nz);
        ASSERT_EQ(vale.size(), ncmpmx * nz);
        Int n = 0;
        jelira(kMap + ".LIMA", "NUTIOC", n);
        EXPECT_EQ(n, nz);
        for (Int z = 1; z <= nz; ++z) {
            const Out& o = c.out[std::size_t(z - 1)];
            EXPECT_EQ(noli(z).trimmed(), o.ligrel) << "zone " << z;
            for (std::size_t i = 0; i < o.vals.size(); ++i)
                EXPECT_TRUE(same(vale(ncmpmx * (z - 1) + Int(i) + 1), o.vals[i])) << "zone " << z << " slot " << i + 1;
            EXPECT_EQ(ints(jexnum(kMap + ".LIMA", z).view()), o.cells) << "zone " << z;
        }
        // The merged form is gone; the field still has its mesh.
        for (const char* s : {".NUMT", ".VALP", ".DGP", ".LIM2", ".LIM3", ".VRET", ".VTRA", ".LIPR", ".DES3"})
            EXPECT_FALSE(exists(kMap + s)) << s;
        EXPECT_TRUE(exists(kMap + ".NOMA"));

        // Expanded onto cells, each cell gets what its zones gave it.
        for (const std::string lig : {"LIGA", "LIGB"}) {
            Int iret = 0;
            etenca(kMap, lig, iret);
            const auto ptma = ints(kMap + ".PTMA"), ptms = ints(kMap + ".PTMS");
            for (Int cell = 1; cell <= Int(ptma.size()); ++cell) {
                const CellData want = given(c.zones, "", cell);
                const Int z = ptma[std::size_t(cell - 1)];
                EXPECT_TRUE(z > 0 ? same(zone_data(kMap, z, nz, names), want) : want.empty()) << "cell " << cell;
            }
            for (Int cell = 1; cell <= Int(ptms.size()); ++cell) {
                const CellData want = given(c.zones, lig, cell);
                const Int z = ptms[std::size_t(cell - 1)];
                EXPECT_TRUE(z > 0 ? same(zone_data(kMap, z, nz, names), want) : want.empty())
                    << lig << " late cell " << cell;
            }
            jedetr(kMap + ".PTMA");
            jedetr(kMap + ".PTMS");
        }
    }
}

TEST_F(ConstantFields, CompletionKeepsTheFieldsBaseAndItsTexts) {
    K8 names[2] = {K8("DZ"), K8("DX")}, funcs[2] = {K8("FZ"), K8("FX")};
    mecact("G", kMap, "MAILLAGE", "ZROW", "DEPL_F", 2, " ",
           {.licmp_list = TextTable::of(names, 2), .vk = TextTable::of(funcs, 2)});
    tecart(kMap);
    EXPECT_EQ(ints(kMap + ".DESC"), (std::vector<Int>{gd_of("DEPL_F"), 1, 1, 3, 1, 2 | 8}));
    JvSpan<K8> vk;
    jeveuo(kMap + ".VALE", "L", vk);
    EXPECT_EQ(vk(1).trimmed(), "FX");
    EXPECT_EQ(vk(2).trimmed(), "FZ");
    EXPECT_EQ(ints(jexnum(kMap + ".LIMA", 1).view()), (std::vector<Int>{1, 2, 3, 4}));
    for (const char* s : {".DESC", ".VALE", ".NOLI", ".LIMA"}) {
        K8 clas;
        jelira(kMap + s, "CLAS", clas);
        EXPECT_EQ(clas.trimmed(), "G") << s;
    }
}
