// Tables: creation and naming, columns and lines with their growth, the
// missing-value markers, shared presence vectors, single cells, the sorted
// list of columns, emptying, copying, and the lists of tables of a data
// structure.
#include <complex>
#include <cstring>

#include "funcs_support.h"
#include "machine_constants.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"

namespace {

struct Line {
    std::vector<K24> names;
    std::vector<Int> vi;
    std::vector<double> vr;
    std::vector<Complex> vc;
    std::vector<K80> vk;
};

void add_line(std::string_view t, Line l, Int nume = 0) {
    if (l.vk.empty()) l.vk.emplace_back();
    tbajli(t, Int(l.names.size()), TextTable::of(l.names.data(), l.names.size()), {l.vi.data(), Int(l.vi.size())},
           {l.vr.data(), Int(l.vr.size())}, {l.vc.data(), Int(l.vc.size())}, TextTable::of(l.vk.data(), l.vk.size()),
           nume);
}

void add_columns(std::string_view t, std::vector<K24> names, std::vector<K8> types) {
    tbajpa(t, Int(names.size()), TextTable::of(names.data(), names.size()), TextTable::of(types.data(), types.size()));
}

K24 vec(std::string_view t, Int k, bool presence) {
    const K19 n = table_layout::table_name(t);
    return presence ? table_layout::presence_vector(n, k) : table_layout::value_vector(n, k);
}

Int attr(std::string_view obj, const char* what) {
    Int v = 0;
    jelira(obj, what, v);
    return v;
}

Int flag(std::string_view t, Int k, Int line) {
    JvSpan<K24> tblp;
    jeveuo(table_layout::object(table_layout::table_name(t), ".TBLP"), "L", tblp);
    JvSpan<Int> f;
    jeveuo(tblp(4 * k).view(), "L", f);
    return f(line);
}

struct Cell {
    Int i = 0;
    double r = 0.0;
    Complex c;
    K80 k;
};
// Reads one cell with tbacce (all four outputs).
Cell cell(std::string_view t, Int line, std::string_view para) {
    Cell c;
    tbacce(t, line, para, "L", c.i, c.r, c.c, c.k);
    return c;
}

Int nblign(std::string_view t) {
    JvSpan<Int> np;
    jeveuo(table_layout::object(table_layout::table_name(t), ".TBNP"), "L", np);
    return np(2);
}

}  // namespace

class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        ftest::clear_log();
    }
    void TearDown() override {
        for (const char* n : {"T", "T2", "TCOPY", "MESH", "MESH    .TB000000", "MESH    .TB000001"}) {
            const K19 t(n);
            jedetc("G", t.sub(1, 17), 1);
            jedetc("V", t.sub(1, 17), 1);
        }
    }
};

TEST_F(Tables, CreationNamesAndGrowth) {
    tbcrsd("T", "G");
    add_columns("T", {"NUME_ORDRE", "INST", "VALE_C", "NOEUD"}, {"I", "R", "C", "K8"});
    EXPECT_EQ(vec("T", 1, false).view(), "T                  .0001");
    EXPECT_EQ(vec("T", 1, true).view(), "T                LG.0001");
    JvSpan<K24> tblp;
    jeveuo("T                  .TBLP", "L", tblp);
    ASSERT_EQ(tblp.size(), 16);
    EXPECT_EQ(tblp(5), "INST");
    EXPECT_EQ(tblp(6), "R");
    EXPECT_EQ(tblp(7).view(), "T                  .0002");
    EXPECT_EQ(tblp(8).view(), "T                LG.0002");
    K8 type;
    jelira(vec("T", 3, false), "TYPE", type);
    EXPECT_EQ(type, "C");
    EXPECT_EQ(attr(vec("T", 2, false), "LONMAX"), 10);
    EXPECT_EQ(attr(vec("T", 2, false), "LONUTI"), 0);
    for (Int i = 1; i <= 11; ++i) add_line("T", {.names = {"NUME_ORDRE"}, .vi = {i}});
    for (Int k = 1; k <= 4; ++k) {
        EXPECT_EQ(attr(vec("T", k, false), "LONMAX"), 17);
        EXPECT_EQ(attr(vec("T", k, true), "LONMAX"), 17);
        EXPECT_EQ(attr(vec("T", k, true), "LONUTI"), 11);
    }
    for (Int i = 12; i <= 18; ++i) add_line("T", {.names = {"NUME_ORDRE"}, .vi = {i}});
    EXPECT_EQ(attr(vec("T", 4, true), "LONMAX"), 27);
    EXPECT_EQ(nblign("T"), 18);
    EXPECT_EQ(flag("T", 1, 18), 1);
    EXPECT_EQ(flag("T", 2, 18), 0);  // not named: missing
    // A 20th column is numbered 0020.
    for (int k = 5; k <= 20; ++k) add_columns("T", {K24("P" + std::to_string(k))}, {"R"});
    EXPECT_EQ(vec("T", 20, true).view(), "T                LG.0020");
    EXPECT_EQ(attr(vec("T", 20, true), "LONMAX"), 27);
    EXPECT_EQ(attr(vec("T", 20, true), "LONUTI"), 18);
    EXPECT_EQ(flag("T", 20, 5), 0);
    // Names already present add nothing.
    add_columns("T", {"INST", "NOEUD"}, {"R", "K8"});
    JvSpan<Int> np;
    jeveuo("T                  .TBNP", "L", np);
    EXPECT_EQ(np(1), 20);
    // A name using characters 18-19 is refused before anything is created.
    EXPECT_FATAL_KEY(tbcrsd("TABLE_NAME_OF_18CH", "G"), "UTILITAI4_75");
    Int iret = 1;
    jeexin("TABLE_NAME_OF_18CH .TBBA", iret);
    EXPECT_EQ(iret, 0);
    EXPECT_KERNEL_ASSERT(tbcrsd("T2", "X"), "base .eq. 'V' .or. base .eq. 'G'");
}

TEST_F(Tables, MissingValueMarkers) {
    tbcrsd("T", "V");
    add_columns("T", {"N", "R", "C", "K"}, {"I", "R", "C", "K16"});
    const double vide = r8vide();
    add_line("T", {.names = {"N", "R", "C", "K"}, .vi = {ismaem()}, .vr = {vide}, .vc = {Complex(vide, 1.0)},
                   .vk = {"???????X"}});
    add_line("T", {.names = {"N", "R", "C", "K"}, .vi = {4}, .vr = {2.5}, .vc = {Complex(vide, vide)},
                   .vk = {"??????"}});
    EXPECT_EQ(flag("T", 1, 1), 0);
    EXPECT_EQ(flag("T", 2, 1), 0);
    EXPECT_EQ(flag("T", 3, 1), 1);  // one part alone is a value
    EXPECT_EQ(flag("T", 4, 1), 0);
    EXPECT_EQ(flag("T", 1, 2), 1);
    EXPECT_EQ(flag("T", 2, 2), 1);
    EXPECT_EQ(flag("T", 3, 2), 0);
    EXPECT_EQ(flag("T", 4, 2), 1);
    EXPECT_EQ(cell("T", 2, "K").k, "??????");
    EXPECT_EQ(cell("T", 1, "C").c, Complex(vide, 1.0));
    EXPECT_EQ(cell("T", 1, "N").i, 0);  // a missing cell reads its stored item
    EXPECT_EQ(cell("T", 2, "R").r, 2.5);
    // Values of each type are taken in the order of the names of that type.
    add_line("T", {.names = {"K", "R", "N"}, .vi = {9}, .vr = {7.5}, .vk = {"TEXT"}});
    EXPECT_EQ(cell("T", 3, "N").i, 9);
    EXPECT_EQ(flag("T", 3, 3), 0);
}

TEST_F(Tables, OverwriteAndLineErrors) {
    tbcrsd("T", "G");
    add_columns("T", {"N", "X"}, {"I", "R"});
    for (Int i = 1; i <= 5; ++i) add_line("T", {.names = {"N", "X"}, .vi = {i}, .vr = {double(i)}});
    add_line("T", {.names = {"N"}, .vi = {ismaem()}}, 2);
    EXPECT_EQ(flag("T", 1, 2), 0);
    EXPECT_EQ(flag("T", 2, 2), 1);  // not named: kept
    EXPECT_EQ(flag("T", 1, 5), 1);
    EXPECT_EQ(nblign("T"), 5);
    add_line("T", {.names = {"X"}, .vr = {-1.0}}, 5);
    EXPECT_EQ(cell("T", 5, "X").r, -1.0);
    EXPECT_FATAL_KEY(add_line("T", {.names = {"N"}, .vi = {1}}, 6), "UTILITAI4_74");
    EXPECT_FATAL_KEY(add_line("T", {.names = {"N"}, .vi = {1}}, -1), "UTILITAI4_70");
    const FatalSeen seen = run_expecting_fatal([&] { add_line("T", {.names = {"ABSENT"}, .vi = {1}}); });
    EXPECT_EQ(seen.key, "TABLE0_1");
    EXPECT_EQ(ftest::logged().back().texts, (std::vector<std::string>{"ABSENT"}));
    EXPECT_FATAL_KEY(add_line("NOT_A_TABLE", {.names = {"N"}, .vi = {1}}), "UTILITAI4_64");
    tbcrsd("T2", "V");
    EXPECT_FATAL_KEY(add_line("T2", {.names = {"N"}, .vi = {1}}), "UTILITAI4_65");
    EXPECT_FATAL_KEY(add_columns("TABLE_NAME_OF_18CH", {"N"}, {"I"}), "UTILITAI4_64");
}

TEST_F(Tables, EighteenCharacterNamesRefusedByWriters) {
    // A table created under a name using character 18 (by the store directly).
    JvSpan<K8> tbba;
    wkvect("TABLE_NAME_OF_18CH .TBBA", "V V K8", 1, tbba);
    fassign(tbba(1), "V");
    JvSpan<Int> np;
    wkvect("TABLE_NAME_OF_18CH .TBNP", "V V I", 2, np);
    EXPECT_FATAL_KEY(add_columns("TABLE_NAME_OF_18CH", {"N"}, {"I"}), "UTILITAI4_68");
    EXPECT_FATAL_KEY(add_line("TABLE_NAME_OF_18CH", {.names = {"N"}, .vi = {1}}), "UTILITAI4_68");
    Int livi[1];
    EXPECT_FATAL_KEY(tbajvi("TABLE_NAME_OF_18CH", 1, "N", 1, {livi, 1}), "UTILITAI4_68");
    jedetc("V", "TABLE_NAME_OF_18CH", 1);
}

TEST_F(Tables, NewColumnsOnExistingLinesAndAssembly) {
    tbcrsd("T", "G");
    add_columns("T", {"A", "B"}, {"I", "K8"});
    for (Int i = 1; i <= 3; ++i) add_line("T", {.names = {"A"}, .vi = {i}});
    add_columns("T", {"C", "D", "E"}, {"R", "I", "I"});
    EXPECT_EQ(attr(vec("T", 4, false), "LONUTI"), 3);
    EXPECT_EQ(attr(vec("T", 4, true), "LONMAX"), 10);
    for (Int l = 1; l <= 3; ++l) EXPECT_EQ(flag("T", 5, l), 0);
    // Assembling a line: E is the third integer column.
    Int vi[3] = {0, 0, 0};
    double vr[1] = {0.0};
    K8 vk[1];
    tbajvi("T", 5, "E", 42, {vi, 3});
    EXPECT_EQ(vi[2], 42);
    tbajvr("T", 5, "C", 1.5, {vr, 1});
    EXPECT_EQ(vr[0], 1.5);
    tbajvk("T", 5, "B", "NODE12", TextTable::of(vk, 1));
    EXPECT_EQ(vk[0], "NODE12");
    tbajvi("T", 5, "A", 7, {vi, 3});
    tbajvi("T", 5, "D", 8, {vi, 3});
    std::vector<K24> names = {"A", "B", "C", "D", "E"};
    tbajli("T", 5, TextTable::of(names.data(), 5), {vi, 3}, {vr, 1}, {}, TextTable::of(vk, 1), 0);
    Int r = 0;
    double d = 0.0;
    Complex c;
    K8 k;
    tbacce("T", 4, "E", "L", r, d, c, k);
    EXPECT_EQ(r, 42);
    tbacce("T", 4, "B", "L", r, d, c, k);
    EXPECT_EQ(k, "NODE12");
    EXPECT_KERNEL_ASSERT(tbajvi("T", 4, "E", 1, {vi, 3}), "tbnp(1) == nbpara");
    EXPECT_FATAL_KEY(tbajvi("T", 5, "Z", 1, {vi, 3}), "TABLE0_1");
}

TEST_F(Tables, SharedPresenceVectorsAreSeparated) {
    tbcrsd("T", "G");
    add_columns("T", {"A", "B"}, {"R", "R"});
    add_line("T", {.names = {"A", "B"}, .vr = {1.0, 2.0}});
    // B shares the presence vector owned by A.
    JvSpan<K24> tblp;
    jeveuo("T                  .TBLP", "E", tblp);
    const K24 own_b = tblp(8);
    tblp(8) = tblp(4);
    add_line("T", {.names = {"A", "B"}, .vr = {3.0, r8vide()}});
    jeveuo("T                  .TBLP", "L", tblp);
    EXPECT_EQ(tblp(8), own_b);  // its own vector again, named with its own number
    EXPECT_EQ(flag("T", 1, 2), 1);
    EXPECT_EQ(flag("T", 2, 1), 1);  // the earlier flags of the shared vector
    EXPECT_EQ(flag("T", 2, 2), 0);
}

TEST_F(Tables, PresetLinesAndCopy) {
    std::vector<K24> names = {"X", "NOM"};
    std::vector<K8> types = {"R", "K24"};
    tbcrsv("T", "G", 2, TextTable::of(names.data(), 2), TextTable::of(types.data(), 2), 5);
    EXPECT_EQ(nblign("T"), 5);
    EXPECT_EQ(attr(vec("T", 1, false), "LONMAX"), 10);
    EXPECT_EQ(attr(vec("T", 1, false), "LONUTI"), 0);
    add_line("T", {.names = {"X", "NOM"}, .vr = {1.0}, .vk = {"A"}});
    EXPECT_EQ(nblign("T"), 6);
    EXPECT_EQ(attr(vec("T", 2, true), "LONUTI"), 6);
    add_line("T", {.names = {"X", "NOM"}, .vr = {2.0}, .vk = {"????????"}}, 3);
    tbcopi("V", "T", "TCOPY");
    JvSpan<K8> ba;
    jeveuo("TCOPY              .TBBA", "L", ba);
    EXPECT_EQ(ba(1), "V");
    EXPECT_EQ(nblign("TCOPY"), 6);
    EXPECT_EQ(attr(vec("TCOPY", 2, false), "LONMAX"), 10);
    EXPECT_EQ(attr(vec("TCOPY", 2, false), "LONUTI"), 6);
    EXPECT_EQ(flag("TCOPY", 2, 3), 0);
    EXPECT_EQ(flag("TCOPY", 1, 3), 1);
    EXPECT_EQ(flag("TCOPY", 2, 6), 1);
    EXPECT_EQ(cell("TCOPY", 6, "NOM").k, "A");
    EXPECT_EQ(cell("TCOPY", 3, "X").r, 2.0);
    JvSpan<K24> lp;
    jeveuo("TCOPY              .TBLP", "L", lp);
    EXPECT_EQ(lp(7).view(), "TCOPY              .0002");
}

// Lines preset at or above the first capacity: appending takes the line
// after the preset ones, so every column grows from the preset count.
TEST_F(Tables, AppendingAfterManyPresetLines) {
    struct Case {
        Int preset, capacity, grown;
    };
    for (const Case c : {Case{10, 10, 17}, Case{12, 12, 20}, Case{30, 30, 47}}) {
        SCOPED_TRACE(c.preset);
        std::vector<K24> names{"X", "NOM"};
        std::vector<K8> types{"R", "K8"};
        tbcrsv("T", "G", 2, TextTable::of(names.data(), 2), TextTable::of(types.data(), 2), c.preset);
        EXPECT_EQ(attr(vec("T", 1, true), "LONMAX"), c.capacity);
        add_line("T", {.names = {"X", "NOM"}, .vr = {4.5}, .vk = {"LAST"}});
        const Int last = c.preset + 1;
        EXPECT_EQ(nblign("T"), last);
        for (Int k = 1; k <= 2; ++k)
            for (bool presence : {false, true}) {
                EXPECT_EQ(attr(vec("T", k, presence), "LONMAX"), c.grown);
                EXPECT_EQ(attr(vec("T", k, presence), "LONUTI"), last);
            }
        // Preset lines are still written by number.
        add_line("T", {.names = {"X"}, .vr = {1.5}}, 1);
        EXPECT_NO_THROW(jxveri());  // no segment written past its end
        EXPECT_EQ(flag("T", 1, last), 1);
        EXPECT_EQ(flag("T", 2, c.preset), 0);
        EXPECT_EQ(cell("T", last, "NOM").k, "LAST");
        EXPECT_EQ(cell("T", last, "X").r, 4.5);
        EXPECT_EQ(cell("T", 1, "X").r, 1.5);
        jedetc("G", K19("T").sub(1, 17), 1);
    }
}

TEST_F(Tables, ColumnFillingAndCells) {
    tbcrsd("T", "G");
    EXPECT_FATAL_KEY(
        [] {
            double v = 1.0;
            Int first = -1;
            tbajco("T", "X", "R", 1, {}, {&v, 1}, {}, {}, "A", {&first, 1});
        }(),
        "UTILITAI4_69");
    for (Int i = 1; i <= 5; ++i) add_line("T", {.names = {"X"}, .vr = {double(i)}});
    add_columns("T", {"N"}, {"I"});
    add_line("T", {.names = {"N"}, .vi = {50}}, 5);
    const Int vals[3] = {10, 20, 30};
    const Int first = -1;
    tbajco("T", "N", "I", 3, {vals, 3}, {}, {}, {}, " ", {&first, 1});
    EXPECT_EQ(flag("T", 2, 1), 1);
    EXPECT_EQ(flag("T", 2, 3), 1);
    EXPECT_EQ(flag("T", 2, 4), 0);
    EXPECT_EQ(flag("T", 2, 5), 1);
    const Int lines[2] = {4, 4};
    const Int twice[2] = {1, 2};
    tbajco("T", "N", "I", 2, {twice, 2}, {}, {}, {}, " ", {lines, 2});
    Int vi = 0;
    double vr = 0.0;
    Complex vc;
    K8 vk;
    EXPECT_EQ(cell("T", 4, "N").i, 2);  // the later value
    const Int bad[1] = {6};
    EXPECT_FATAL_KEY(tbajco("T", "N", "I", 1, {vals, 1}, {}, {}, {}, " ", {bad, 1}), "UTILITAI4_71");
    const Int zero[1] = {0};
    EXPECT_FATAL_KEY(tbajco("T", "N", "I", 1, {vals, 1}, {}, {}, {}, " ", {zero, 1}), "UTILITAI4_70");
    EXPECT_FATAL_KEY(tbajco("T", "Q", "I", 1, {vals, 1}, {}, {}, {}, " ", {&first, 1}), "UTILITAI4_72");
    const FatalSeen seen = run_expecting_fatal([&] {
        const double v = 1.0;
        tbajco("T", "N", "R", 1, {}, {&v, 1}, {}, {}, " ", {&first, 1});
    });
    const std::string& out = seen.printed;
    EXPECT_EQ(seen.key, "UTILITAI4_73");
    EXPECT_NE(out.find("typev=I   typez=R"), std::string::npos) << out;
    // Writing a cell of a line where it was missing.
    add_line("T", {.names = {"X"}, .vr = {6.0}});
    EXPECT_EQ(flag("T", 2, 6), 0);
    vi = 77;
    tbacce("T", 6, "N", "E", vi, vr, vc, vk);
    EXPECT_EQ(flag("T", 2, 6), 1);
    EXPECT_FATAL_KEY(tbacce("T", 1, "N", "X", vi, vr, vc, vk), "UTILITAI4_63");
    EXPECT_FATAL_KEY(tbacce("T", 7, "N", "L", vi, vr, vc, vk), "UTILITAI4_67");
    EXPECT_FATAL_KEY(tbacce("T", 1, "Q", "L", vi, vr, vc, vk), "UTILITAI6_89");
}

TEST_F(Tables, SortedColumnListAndEmptying) {
    tbcrsd("T", "G");
    add_columns("T", {"B", "A", "C"}, {"K8", "R", "I"});
    for (Int i = 1; i <= 4; ++i) add_line("T", {.names = {"C", "A"}, .vi = {i}, .vr = {0.5}});
    Int np = 0, nl = 0;
    JvSpan<K24> lp, tp;
    tbgetlistpara("T", np, lp, tp, nl);
    ASSERT_EQ(np, 3);
    EXPECT_EQ(nl, 4);
    EXPECT_EQ(lp(1), "A");
    EXPECT_EQ(lp(2), "B");
    EXPECT_EQ(lp(3), "C");
    EXPECT_EQ(tp(1), "R");
    EXPECT_EQ(tp(2), "K8");
    EXPECT_EQ(tp(3), "I");
    vb_deallocate(lp);
    vb_deallocate(tp);
    tbsuppressalllines("T");
    EXPECT_EQ(nblign("T"), 0);
    EXPECT_EQ(flag("T", 3, 4), 0);
    add_line("T", {.names = {"C"}, .vi = {99}});
    EXPECT_EQ(nblign("T"), 1);
    EXPECT_EQ(cell("T", 1, "C").i, 99);
    EXPECT_EQ(flag("T", 2, 1), 0);
    tbcrsd("T2", "G");
    JvSpan<K24> none;
    tbgetlistpara("T2", np, none, none, nl);
    EXPECT_EQ(np, 0);
    EXPECT_EQ(none.data(), nullptr);
}

TEST_F(Tables, ListsOfTablesOfADataStructure) {
    Int code = -1;
    K24 name;
    ltnotb("MESH", "CARA_GEOM", name, {.code = &code});
    EXPECT_EQ(code, 1);
    EXPECT_FATAL_KEY(ltnotb("MESH", "CARA_GEOM", name), "TABLE0_37");
    ltcrsd("MESH", "G");
    EXPECT_EQ(attr("MESH               .LTNT", "LONMAX"), 7);
    ltnotb("MESH", "CARA_GEOM", name, {.code = &code});
    EXPECT_EQ(code, 2);
    EXPECT_EQ(name.view(), "MESH    .TB000000       ");
    tbcrsd(name, "G");
    ltnotb("MESH", "PARA_SENSI", name, {.code = &code});
    EXPECT_EQ(name.view(), "MESH    .TB000001       ");
    ltnotb("MESH", "CARA_GEOM", name, {.code = &code});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(name.view(), "MESH    .TB000000       ");
    EXPECT_EQ(attr("MESH               .LTNT", "LONUTI"), 2);
    for (int k = 3; k <= 8; ++k) ltnotb("MESH", "KIND" + std::to_string(k), name, {.code = &code});
    EXPECT_EQ(attr("MESH               .LTNT", "LONMAX"), 14);
    EXPECT_EQ(attr("MESH               .LTNS", "LONMAX"), 14);
    EXPECT_EQ(attr("MESH               .LTNS", "LONUTI"), 8);
    JvSpan<K16> kinds;
    jeveuo("MESH               .LTNT", "L", kinds);
    EXPECT_EQ(kinds(8), "KIND8");
    K8 shortname;
    ltnotb("MESH", "CARA_GEOM", shortname);
    EXPECT_EQ(shortname.view(), "MESH    ");
}
