// Unique concept names, concept type markers, reusable results and the
// values of store objects of any kind, on a started store.
#include <gtest/gtest.h>

#include <string>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "run_fixture.h"
#include "utilitai/concept_names.h"

using runtest::StoreRun;

namespace {
std::string text(std::span<const char> t) { return std::string(t.data(), t.size()); }
}  // namespace

TEST_F(StoreRun, UniqueNamesCountFromZeroAndGoOnInAContinuedBase) {
    K8 name;
    gcncon(".", name);
    EXPECT_EQ(text(name), ".0000000");
    gcncon("_x", name);
    EXPECT_EQ(text(name), "_0000001");
    FixedText<19> wide;
    gcncon("S", wide);
    EXPECT_EQ(text(wide), "S0000002           ");
    FixedText<4> narrow;
    gcncon(".", narrow);
    EXPECT_EQ(text(narrow), ".000");
    EXPECT_FATAL_KEY(gcncon("A", name), "SUPERVIS_8");

    reopen_global();
    gcncon(".", name);
    EXPECT_EQ(text(name), ".0000004");
}

TEST_F(StoreRun, UniqueNamesStopBeforeTheCounterOverflows) {
    K8 name;
    gcncon(".", name);
    Int a = 0;
    jeveuo("&&_NUM_CONCEPT_UNIQUE", "E", a);
    zi(a) = 9999998;
    gcncon("_", name);
    EXPECT_EQ(text(name), "_9999998");
    EXPECT_KERNEL_ASSERT(gcncon("_", name), "zi(ipos) .lt. 10000000");
    EXPECT_EQ(text(name), "_9999999");
}

TEST_F(StoreRun, ConceptTypeMarkers) {
    K16 type16;
    gettco("RESU", type16);
    EXPECT_EQ(text(type16), std::string(16, ' '));
    EXPECT_KERNEL_ASSERT(gettco("RESU", type16, true), ".not. error .or. iret .ne. 0");
    EXPECT_KERNEL_ASSERT(gettco(" ", type16, true), ".not. error .or. name .ne. ' '");
    EXPECT_KERNEL_ASSERT(settco("NAME_OF_TWENTY_CHARS", "MAILLAGE"), "lxlgut(name) .le. 19");

    settco("RESU", "EVOL_ELAS");
    settco("RESU", "MATR_ASSE_ELIM_R");
    FixedText<32> type32;
    gettco("RESU", type32, true);
    EXPECT_EQ(text(type32), "MATR_ASSE_ELIM_R" + std::string(16, ' '));
    FixedText<8> type8;
    gettco("RESU", type8);
    EXPECT_EQ(text(type8), "MATR_ASS");
    Int iret = 0;
    jeexin("RESU               ._TCO", iret);
    EXPECT_NE(iret, 0);

    // The marker lives in the global base.
    reopen_global();
    gettco("RESU", type16);
    EXPECT_EQ(text(type16), "MATR_ASSE_ELIM_R");
}

TEST_F(StoreRun, ReusableResultsAreThoseWithADescription) {
    Int iret = -1;
    gcucon("EVOL", "EVOL_NOLI", iret);
    EXPECT_EQ(iret, 0);
    jecreo("EVOL               .DESC", "G N K16");
    jeecra("EVOL               .DESC", "NOMMAX", 2);
    gcucon("EVOL", "EVOL_NOLI", iret);
    EXPECT_NE(iret, 0);
    gcucon("EVOL", "MODE_MECA_C", iret);
    EXPECT_NE(iret, 0);
    EXPECT_KERNEL_ASSERT(gcucon("EVOL", "MAILLAGE", iret), "VIMBO_FALSE");
}

TEST_F(StoreRun, ValuesOfObjectsOfAnyKind) {
    Int ctype = 99, count = 0, address = 0;
    K24 member;
    getcon("ABSENT", 1, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, -1);

    Int a = 0;
    wkvect("VECT.REELS", "G V R", 5, a);
    for (Int i = 1; i <= 5; ++i) zr(a + i - 1) = 10.0 * double(i);
    getcon("VECT.REELS", 0, 2, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(zr(address), 30.0);
    getcon("VECT.REELS", 0, 0, 3, ctype, count, address, member);
    EXPECT_EQ(count, 3);

    wkvect("VECT.S", "G V S", 2, a);
    getcon("VECT.S", 0, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 9);

    jecrec("COLL.NOMMEE", "G V S", "NO", "DISPERSE", "VARIABLE", 3);
    jecroc(jexnom("COLL.NOMMEE", "PREMIER"));
    jeecra(jexnom("COLL.NOMMEE", "PREMIER"), "LONMAX", 4);
    jeveuo(jexnom("COLL.NOMMEE", "PREMIER"), "E", a);
    getcon("COLL.NOMMEE", 1, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 9);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(text(member), "PREMIER" + std::string(17, ' '));
    getcon("COLL.NOMMEE", 2, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 0);

    jecrec("COLL.NUMEROS", "G V K8", "NU", "DISPERSE", "VARIABLE", 2);
    jecroc(jexnum("COLL.NUMEROS", 1));
    jeecra(jexnum("COLL.NUMEROS", 1), "LONMAX", 2);
    jeveuo(jexnum("COLL.NUMEROS", 1), "E", a);
    getcon("COLL.NUMEROS", 1, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 4);
    EXPECT_EQ(text(member), std::string(24, ' '));

    jecreo("REP.NOMS", "G N K16");
    jeecra("REP.NOMS", "NOMMAX", 2);
    jecroc(jexnom("REP.NOMS", "DEPL"));
    jecroc(jexnom("REP.NOMS", "SIEF_ELGA"));
    getcon("REP.NOMS", 0, 0, 0, ctype, count, address, member);
    EXPECT_EQ(ctype, 5);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(zk16(address).trimmed(), "DEPL");
    EXPECT_EQ(zk16(address + 1).trimmed(), "SIEF_ELGA");
}
