// Listings of the store on a logical unit (attributes, values, catalogue,
// directory, memory map, one system object), the size of an object, and the
// check of the segment frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../process/fatal_exit.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "unit_output.h"

namespace {

constexpr Int kUnit = 77;

void ensure_store() {
    static bool done = false;
    if (done) return;
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 300, 2000, 1);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 300, 2000, 1);
    done = true;
}

std::vector<std::string> capture(const std::function<void(Int)>& print) { return capture_unit(kUnit, print); }

// An integer in 12 columns, stars when it does not fit.
std::string i12(Int v) {
    char b[32];
    std::snprintf(b, sizeof b, "%12lld", static_cast<long long>(v));
    return std::strlen(b) > 12 ? std::string(12, '*') : std::string(b);
}

// Attribute names printed by jeimpa (lines after the two title lines).
std::vector<std::string> attribute_names(const std::vector<std::string>& lines, std::size_t first) {
    std::vector<std::string> names;
    for (std::size_t k = first; k < lines.size(); ++k) names.emplace_back(trim_right(lines[k].substr(0, 8)));
    return names;
}

// A line built with C formats (widths written out).
template <typename... A>
std::string fmt(const char* f, A... args) {
    char b[512];
    std::snprintf(b, sizeof b, f, args...);
    return b;
}

// A dispersed collection of variable length whose member k (of len values)
// is open for writing; the address of its values.
Int one_member(const std::string& coll, std::string_view key, Int k, Int len) {
    jecrec(coll, key, "NU", "DISPERSE", "VARIABLE", 2);
    jecroc(jexnum(coll, k));
    jeecra(jexnum(coll, k), "LONMAX", len);
    Int a = 0;
    jeveuo(jexnum(coll, k), "E", a);
    return a;
}

const std::string kMess72 = std::string("VERIFICATION") + std::string(60, ' ');

class StoreDiag : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_store();
        jemarq();
    }
    void TearDown() override { jedema(); }
};

TEST_F(StoreDiag, AttributesOfAVectorInTheirFixedFormat) {
    Int a = 0;
    wkvect("DIAG.VEC.R", "G V R", 10, a);
    const auto lines = capture([](Int u) { jeimpa(u, "DIAG.VEC.R", kMess72); });
    Int date = 0, iadm = 0;
    jelira("DIAG.VEC.R", "DATE", date);
    jelira("DIAG.VEC.R", "IADM", iadm);
    const std::vector<std::string> expected = {
        "JEIMPA  IMPRESSION DES ATTRIBUTS DE >DIAG.VEC.R              <",
        " " + kMess72,
        "CLAS    G",
        "GENR    V",
        "TYPE    R",
        "LTYP               8",
        "DOCU        ",
        "DATE    " + i12(date),
        "LONMAX            10",
        "LONUTI            10",
        "LONO              10",
        "IADM    " + i12(iadm),
        "IADD               0",
        "LADD               0",
        "USAGE   U D",
    };
    EXPECT_EQ(lines, expected);
    // A short comment takes the right of its 72 columns.
    const auto l2 = capture([](Int u) { jeimpa(u, "DIAG.VEC.R", "ABC"); });
    ASSERT_GE(l2.size(), 2u);
    EXPECT_EQ(l2[1], std::string(70, ' ') + "ABC");
    jedetr("DIAG.VEC.R");
}

TEST_F(StoreDiag, AttributesChosenByGenreAndCollectionKind) {
    jecreo("DIAG.REP", "V N K8");
    jeecra("DIAG.REP", "NOMMAX", 5);
    jecroc(jexnom("DIAG.REP", "A"));
    auto names = attribute_names(capture([](Int u) { jeimpa(u, "DIAG.REP", "R"); }), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"CLAS", "GENR", "TYPE", "LTYP", "DOCU", "DATE", "NOMMAX", "NOMUTI",
                                               "LONO", "IADM", "IADD", "LADD", "USAGE"}));

    // Dispersed, variable length: the five collection attributes, no LONT,
    // nothing of LONO .. USAGE for the whole; a member has them.
    jecrec("DIAG.CDV", "V V I", "NU", "DISPERSE", "VARIABLE", 3);
    jecroc(jexnum("DIAG.CDV", 2));
    jeecra(jexnum("DIAG.CDV", 2), "LONMAX", 4);
    names = attribute_names(capture([](Int u) { jeimpa(u, "DIAG.CDV", "C"); }), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"ACCES", "STOCKAGE", "MODELONG", "NMAXOC", "NUTIOC", "CLAS", "GENR",
                                               "TYPE", "LTYP", "DOCU", "DATE"}));
    auto lines = capture([](Int u) { jeimpa(u, jexnum("DIAG.CDV", 2), "M"); });
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "JEIMPA  IMPRESSION DES ATTRIBUTS DE >DIAG.CDV                <");
    EXPECT_EQ(lines[2], "NUM OC" + i12(2));
    names = attribute_names(lines, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"CLAS", "GENR", "TYPE", "LTYP", "DOCU", "DATE", "LONMAX", "LONUTI",
                                               "LONO", "IADM", "IADD", "LADD", "USAGE"}));
    lines = capture([](Int u) { jeimpa(u, "DIAG.CDV", "C"); });
    EXPECT_EQ(lines[2], "ACCES   NU" + std::string(31, ' '));
    EXPECT_EQ(lines[3], "STOCKAGEDISPERSE");
    EXPECT_EQ(lines[5], "NMAXOC  " + i12(3));

    // Contiguous, constant length: LONT and LONO .. USAGE for the whole,
    // not for a member.
    jecrec("DIAG.CCC", "V V I", "NO", "CONTIG", "CONSTANT", 2);
    jeecra("DIAG.CCC", "LONMAX", 3);
    jecroc(jexnom("DIAG.CCC", "FIRST"));
    names = attribute_names(capture([](Int u) { jeimpa(u, "DIAG.CCC", "C"); }), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"ACCES", "STOCKAGE", "MODELONG", "NMAXOC", "NUTIOC", "LONT", "CLAS",
                                               "GENR", "TYPE", "LTYP", "DOCU", "DATE", "LONMAX", "LONUTI", "LONO",
                                               "IADM", "IADD", "LADD", "USAGE"}));
    lines = capture([](Int u) { jeimpa(u, jexnom("DIAG.CCC", "FIRST"), "M"); });
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "NOM OCFIRST   ");
    names = attribute_names(lines, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"CLAS", "GENR", "TYPE", "LTYP", "DOCU", "DATE", "LONMAX", "LONUTI"}));
    for (const char* n : {"DIAG.REP", "DIAG.CDV", "DIAG.CCC"}) jedetr(n);
}

TEST_F(StoreDiag, ValuesOfEveryTypeInTheirFixedFormat) {
    Int a = 0;
    wkvect("DIAG.I3", "V V I", 3, a);
    for (Int k = 0; k < 3; ++k) zi(a + k) = k + 1;
    zi(a + 2) = -123456789012;
    auto lines = capture([](Int u) { jeimpo(u, "DIAG.I3", "TROIS ENTIERS"); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "",
                         " IMPRESSION SEGMENT DE VALEURS >DIAG.I3                         <",
                         " >>>>> TROIS ENTIERS",
                         "",
                         fmt("%7d - %20d %20d %20lld", 1, 1, 2, -123456789012LL),
                     }));

    wkvect("DIAG.R6", "V V R", 6, a);
    const double r[6] = {1.0, -2.5, 0.0, 1.0e100, 12345.678, -1.0e-5};
    for (int k = 0; k < 6; ++k) zr(a + k) = r[k];
    lines = capture([](Int u) { jeimpo(u, "DIAG.R6", std::string(60, 'M')); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "",
                         " IMPRESSION SEGMENT DE VALEURS >DIAG.R6                         <",
                         " >>>>> " + std::string(50, 'M'),
                         "      1 -  1.00000D+00 -2.50000D+00  0.00000D+00  1.00000+100  1.23457D+04",
                         "      6 - -1.00000D-05",
                     }));

    wkvect("DIAG.C3", "V V C", 3, a);
    for (int k = 0; k < 3; ++k) zc(a + k) = Complex(k + 1.0, -(k + 1.0));
    lines = capture([](Int u) { jeimpo(u, "DIAG.C3", "C"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "      1 - ( 1.00000D+00,-1.00000D+00)( 2.00000D+00,-2.00000D+00)");
    EXPECT_EQ(lines[4], "      3 - ( 3.00000D+00,-3.00000D+00)");

    wkvect("DIAG.L3", "V V L", 3, a);
    zl(a + 1) = true;
    lines = capture([](Int u) { jeimpo(u, "DIAG.L3", "L"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "      1 - F T F");

    wkvect("DIAG.S2", "V V S", 2, a);
    zi4(a) = 7;
    zi4(a + 1) = -8;
    lines = capture([](Int u) { jeimpo(u, "DIAG.S2", "S"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], fmt("%7d - %12d %12d", 1, 7, -8));

    // Twelve K8: a line of seven from index 1, a line of five from index 8.
    wkvect("DIAG.K8", "V V K8", 12, a);
    for (int k = 0; k < 12; ++k) zk8(a + k) = K8("T" + std::to_string(k + 1));
    lines = capture([](Int u) { jeimpo(u, "DIAG.K8", "K8"); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "",
                         " IMPRESSION SEGMENT DE VALEURS >DIAG.K8                         <",
                         " >>>>> K8",
                         "      1 - >T1      <>T2      <>T3      <>T4      <>T5      <>T6      <>T7      <",
                         "      8 - >T8      <>T9      <>T10     <>T11     <>T12     <",
                     }));
    wkvect("DIAG.K80", "V V K80", 1, a);
    zk80(a) = K80("UN TEXTE");
    lines = capture([](Int u) { jeimpo(u, "DIAG.K80", "K80"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "      1 - >UN TEXTE" + std::string(72, ' ') + "<");
    for (const char* n : {"DIAG.I3", "DIAG.R6", "DIAG.C3", "DIAG.L3", "DIAG.S2", "DIAG.K8", "DIAG.K80"}) jedetr(n);
}

TEST_F(StoreDiag, ValuesOfRepertoriesAndCollections) {
    // A repertory with no name in use shows every slot of its capacity.
    jecreo("DIAG.NAMES", "V N K8");
    jeecra("DIAG.NAMES", "NOMMAX", 3);
    auto lines = capture([](Int u) { jeimpo(u, "DIAG.NAMES", "VIDE"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].substr(0, 10), "      1 - ");
    EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), '>'), 3);
    jecroc(jexnom("DIAG.NAMES", "NOEUD1"));
    jecroc(jexnom("DIAG.NAMES", "NOEUD2"));
    lines = capture([](Int u) { jeimpo(u, "DIAG.NAMES", "DEUX"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "      1 - >NOEUD1  <>NOEUD2  <");

    // A dispersed collection: one title per member, by member number.
    jecrec("DIAG.DISP", "V V I", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int k : {1, 3}) {
        jecroc(jexnum("DIAG.DISP", k));
        jeecra(jexnum("DIAG.DISP", k), "LONMAX", 2);
        Int a = 0;
        jeveuo(jexnum("DIAG.DISP", k), "E", a);
        zi(a) = 10 * k;
        zi(a + 1) = 10 * k + 1;
    }
    lines = capture([](Int u) { jeimpo(u, "DIAG.DISP", "D"); });
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], " IMPRESSION OBJET DE COLLECTION >DIAG.DISP               <  OC :      1");
    EXPECT_EQ(lines[4], fmt("%7d - %20d %20d", 1, 10, 11));
    EXPECT_EQ(lines[6], " IMPRESSION OBJET DE COLLECTION >DIAG.DISP               <  OC :      3");
    lines = capture([](Int u) { jeimpo(u, jexnum("DIAG.DISP", 3), "D3"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], fmt("%7d - %20d %20d", 1, 30, 31));

    // A contiguous collection: the whole block, or one member of it.
    jecrec("DIAG.CONT", "V V R", "NU", "CONTIG", "CONSTANT", 2);
    jeecra("DIAG.CONT", "LONMAX", 2);
    Int a = 0;
    jeveuo("DIAG.CONT", "E", a);
    for (int k = 0; k < 4; ++k) zr(a + k) = k + 1.0;
    lines = capture([](Int u) { jeimpo(u, "DIAG.CONT", "W"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], " IMPRESSION COLLECTION ENTIERE >DIAG.CONT               <");
    EXPECT_EQ(lines[3], "");  // no full line of five
    EXPECT_EQ(lines[4], "      1 -  1.00000D+00  2.00000D+00  3.00000D+00  4.00000D+00");
    lines = capture([](Int u) { jeimpo(u, jexnum("DIAG.CONT", 2), "M"); });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], " IMPRESSION OBJET DE COLLECTION CONTIGUE>DIAG.CONT               <  OC :      2");
    EXPECT_EQ(lines[4], "      1 -  3.00000D+00  4.00000D+00");
    for (const char* n : {"DIAG.NAMES", "DIAG.DISP", "DIAG.CONT"}) jedetr(n);
}

TEST_F(StoreDiag, UnknownAndAbsentObjects) {
    // Unknown name: an alarm for the values, nothing printed; fatal for the attributes.
    EXPECT_TRUE(capture([](Int u) { jeimpo(u, "DIAG.NOWHERE", "X"); }).empty());
    EXPECT_FATAL(jeimpa(kUnit, "DIAG.NOWHERE", "X"), "JEVEUX_26.*DIAG.NOWHERE");
    EXPECT_FATAL(double b = 0; Int n = 0; jelgdq("DIAG.NOWHERE", b, n), "JEVEUX_26.*DIAG.NOWHERE");
    // Declared but never given values: an alarm, nothing printed.
    jecreo("DIAG.EMPTY", "V V I");
    jeecra("DIAG.EMPTY", "LONMAX", 4);
    EXPECT_TRUE(capture([](Int u) { jeimpo(u, "DIAG.EMPTY", "X"); }).empty());
    // Unit 0 prints nothing.
    Int a = 0;
    wkvect("DIAG.ZERO", "V V I", 2, a);
    jv::jjimpo(0, jv::cl(jv::class_slot('V')).IADM1(jv::jvs().reg.osid), 0, 0, 'V', 'I', 8, 16, "X");
    EXPECT_FALSE(std::filesystem::exists("fort.0"));
    // A type the listing does not know.
    EXPECT_FATAL(jv::jjimpo(kUnit, jv::cl(jv::class_slot('V')).IADM1(jv::jvs().reg.osid), 0, 0, 'V', 'Q', 8, 16,
                            "X"),
                 "JEVEUX1_43.*Q");
    jedetr("DIAG.EMPTY");
    jedetr("DIAG.ZERO");
}

TEST_F(StoreDiag, SystemObjectsOfAClassOrACollection) {
    auto lines = capture([](Int u) { jeprat(u, "$G", "$$LTYP", "LTYP"); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], " IMPRESSION SEGMENT DE VALEURS >________GLOBALE ________$$LTYP  <");
    // Object 1 of the class is $$CARA, an integer table: element length 8.
    EXPECT_EQ(lines[3].substr(0, 30), "      1 -                    8");
    jecrec("DIAG.PRAT", "V V I", "NO", "DISPERSE", "VARIABLE", 2);
    jecroc(jexnom("DIAG.PRAT", "UN"));
    lines = capture([](Int u) { jeprat(u, "DIAG.PRAT", "$$NOM", "NOMS"); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], " IMPRESSION SEGMENT DE VALEURS >DIAG.PRAT               $$NOM   <");
    EXPECT_EQ(lines[3], "      1 - >UN      <");
    EXPECT_FATAL(jeprat(kUnit, "$Z", "$$LTYP", "X"), "JEVEUX1_15.*Z");
    EXPECT_FATAL(jeprat(kUnit, "$G", "$$NONE", "X"), "JEVEUX1_16.*\\$\\$NONE");
    EXPECT_FATAL(jeprat(kUnit, "DIAG.PRAT", "$$CARA", "X"), "JEVEUX1_17.*\\$\\$CARA");
    EXPECT_FATAL(jeprat(kUnit, "DIAG.NOWHERE", "$$NOM", "X"), "JEVEUX1_18.*\\$\\$NOM.*DIAG.NOWHERE");
    jedetr("DIAG.PRAT");
}

TEST_F(StoreDiag, CatalogueOfTheClasses) {
    Int a = 0;
    wkvect("DIAG.CAT", "V V R", 5, a);
    const Int ic = jv::class_slot('V');
    const Int id = jv::jvs().reg.osid;
    jv::JvClass& c = jv::cl(ic);
    const auto lines = capture([](Int u) { jeimpr(u, "V", "CATALOGUE"); });
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string(84, '-'));
    EXPECT_EQ(lines[1], "------     CATALOGUE CLASSE V");
    EXPECT_EQ(lines[2], "------    CATALOGUE");
    EXPECT_EQ(lines[3], std::string(84, '-'));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "--- NUM  -------------- NOM ---------------- G T L- --LONG"
                        "--- -LOTY- -IADD- --------KADM------- --------KDYN-------");
    EXPECT_EQ(lines[6], "");
    char expect[256];
    std::snprintf(expect, sizeof expect, "%8lld  %-32s  -V-R- 8 %8lld %7lld%7lld%20lld%20lld", (long long)id,
                  "DIAG.CAT", 5LL, 5LL, 0LL, (long long)c.IADM1(id), (long long)c.IADM2(id));
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(expect)), lines.end()) << expect;
    EXPECT_EQ(lines[lines.size() - 1], "");
    EXPECT_EQ(lines[lines.size() - 2], "");
    // Every open class with a blank letter; nothing for a letter not open.
    Int both = 0;
    for (const auto& l : capture([](Int u) { jeimpr(u, " ", "TOUT"); }))
        if (l.rfind("------     CATALOGUE CLASSE ", 0) == 0) ++both;
    EXPECT_EQ(both, 2);
    EXPECT_TRUE(capture([](Int u) { jeimpr(u, "Z", "RIEN"); }).empty());
    jedetr("DIAG.CAT");
}

TEST_F(StoreDiag, DirectoryOfABaseOnDisk) {
    Int a = 0;
    wkvect("DIAG.DISK", "G V I", 4, a);
    one_member("DIAG.DISKC", "G V I", 2, 3);
    // Released in debug mode: each object and member is written at once.
    Int dbg = 0;
    jedbg2(dbg, 1);
    jedema();
    jedbg2(dbg, dbg);
    jemarq();
    const auto lines = capture([](Int u) { jeimpd(u, "G", "REPERTOIRE"); });
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "1" + std::string(80, '-'));
    EXPECT_EQ(lines[2], "        CONTENU DE LA BASE G");
    EXPECT_EQ(lines[3], "         REPERTOIRE");
    EXPECT_EQ(lines[8], " " + std::string(80, '-'));
    EXPECT_EQ(lines[10], "---- NUM ------------- NOM ---------------- G T -L- -LOTY- -IADD- --LIADD- NB AC");
    const std::string object = std::string(FixedText<32>("DIAG.DISK").view()) + "  -V-I-  8      4";
    const std::string member = std::string(K24("DIAG.DISKC").view()) + "       2  -V-I-  8      3";
    bool seen_object = false, seen_member = false;
    for (const auto& l : lines) {
        if (l.find(object) == 9) seen_object = true;
        if (l.find(member) == 9) seen_member = true;
    }
    EXPECT_TRUE(seen_object);
    EXPECT_TRUE(seen_member);
    jedetr("DIAG.DISK");
    jedetr("DIAG.DISKC");
}

TEST_F(StoreDiag, MemoryMapAndSizes) {
    Int a = 0;
    wkvect("DIAG.MAP", "V V R", 10, a);
    const Int id = jv::jvs().reg.osid;
    const auto lines = capture([](Int u) { jeimpm(u); });
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[1], "OBJETS ALLOUES DYNAMIQUEMENT ");
    EXPECT_EQ(lines[4], " CL-  --NUM-- -MA-  ---------IADY--------- -U- - LON UA -  -S- ------------- NOM --------------");
    const jv::JvClass& c = jv::cl(jv::class_slot('V'));
    char expect[256];
    std::snprintf(expect, sizeof expect, "|V|   0|%8lld|%4lld|%20lld|U|         10| D| %-32s", (long long)id,
                  (long long)jv::jvs().mk.ipgc, (long long)const_cast<jv::JvClass&>(c).IADM2(id), "DIAG.MAP");
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(expect)), lines.end()) << expect;
    const auto stat = std::find(lines.begin(), lines.end(), " ALLOCATION STATIQUE  :    0.00E+00 Mo");
    EXPECT_NE(stat, lines.end());
    EXPECT_EQ(lines.back().substr(0, 34), " ESPACE MEMOIRE JEVEUX OCCUPE    :");

    // The in-use total counts n + 9 words for each segment of n value words
    // in use (the total is printed with three significant digits).
    double words = 0;
    for (const auto& l : lines)
        if (l.size() > 50 && l[0] == '|' && l[43] == 'U') words += std::stod(l.substr(45, 11)) + 9;
    const auto total = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind(" ALLOCATION TOTALE    :", 0) == 0;
    });
    ASSERT_NE(total, lines.end());
    const double printed = std::stod(total->substr(total->size() - 15, 12));
    EXPECT_NEAR(printed, words * 8, words * 8 * 0.006);

    double bytes = 0;
    Int nseg = 0;
    jelgdq("DIAG.MAP", bytes, nseg);
    EXPECT_EQ(bytes, 80.0);
    EXPECT_EQ(nseg, 1);
    // A dispersed collection of variable length: descriptor, its tables, members.
    jecrec("DIAG.SIZE", "V V R", "NU", "DISPERSE", "VARIABLE", 2);
    for (Int k : {1, 2}) {
        jecroc(jexnum("DIAG.SIZE", k));
        jeecra(jexnum("DIAG.SIZE", k), "LONMAX", 3 * k);
    }
    jelgdq("DIAG.SIZE", bytes, nseg);
    Int ntab = 0;
    double tables = 0, members = 0;
    {
        Int kind = 0;
        jv::jjvern(FixedText<32>("DIAG.SIZE"), 0, kind);
        jv::JvClass& cc = jv::cl(jv::jvs().reg.coclass);
        Int descpos = 0;
        jv::jjallc(jv::jvs().reg.coclass, jv::jvs().reg.coid, 'L', descpos);
        for (Int w = 2; w <= 11; ++w) {
            const Int j = jv::desc_word(descpos, w);
            if (j < 1) continue;
            ++ntab;
            tables += double(cc.LONO(j) * cc.LTYP(j));
        }
        const Int* lono = jv::obj_ints(jv::jvs().reg.coclass, jv::desc_word(descpos, 9));
        members = double((lono[0] + lono[1]) * 8);
        EXPECT_GE(lono[1], 6);
    }
    EXPECT_EQ(nseg, 1 + ntab + 2);
    EXPECT_EQ(bytes, 80.0 + tables + members);
    for (const char* n : {"DIAG.MAP", "DIAG.MAP2", "DIAG.SIZE"}) jedetr(n);
}

TEST_F(StoreDiag, VerificationPassesOnASoundStore) {
    Int a = 0;
    wkvect("DIAG.SOUND", "V V R", 10, a);
    one_member("DIAG.SOUNDC", "V V I", 1, 3);
    Int level = 0;
    jevema(level);
    jxveri();
    Int after = 0;
    jevema(after);
    EXPECT_EQ(after, level);
    EXPECT_EQ(jv::jvs().mk.ipgc, level);
    jedetr("DIAG.SOUND");
    jedetr("DIAG.SOUNDC");
}

TEST_F(StoreDiag, VerificationStopsOnADamagedFrame) {
    Int a = 0;
    wkvect("DIAG.DAMAGED", "V V R", 10, a);
    // A value written past the end overwrites the trailer's status word.
    EXPECT_FATAL(zr(a + 10) = -1.0; jxveri(), "DVP_1.*isf .eq. 3 .or. isf .eq. 4");
    // A damaged header status.
    EXPECT_FATAL(jv::seg_head(jv::cl(jv::class_slot('V')).IADM1(jv::jvs().reg.osid)) = 0; jxveri(),
                 "DVP_1.*isdc .eq. 1 .or. isdc .eq. 2");
    // A member of a collection in use with a damaged trailer.
    a = one_member("DIAG.DAMAGEDC", "V V I", 2, 3);
    EXPECT_FATAL(zi(a + 3) = 5; jxveri(), "DVP_1.*isf .eq. 3 .or. isf .eq. 4");
    jedetr("DIAG.DAMAGED");
    jedetr("DIAG.DAMAGEDC");
}

}  // namespace
