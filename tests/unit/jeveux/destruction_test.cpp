// Destruction by name, by text in the name, of the whole volatile class.
#include "store_fixture.h"

using namespace jv;

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { jvtest::ensure_store(); }
};

TEST_F(DestroyTest, ByTextAtAPosition) {
    jemarq();
    Int a = 0;
    wkvect("&&X.ONE", "V V I", 1, a);
    wkvect("&&X.TWO", "G V I", 1, a);
    wkvect("&&Y.&&X", "V V I", 1, a);
    jecrec("&&X.COL", "V V I", "NU", "DISPERSE", "CONSTANT", 2);
    jeecra("&&X.COL", "LONMAX", 1);
    jecroc(jexnum("&&X.COL", 1));
    jeveuo(jexnum("&&X.COL", 1), "E", a);
    jedetc("V", "&&X", 1);
    Int iret = 0;
    jeexin("&&X.ONE", iret);
    EXPECT_EQ(iret, 0);
    jeexin("&&X.COL", iret);
    EXPECT_EQ(iret, 0);
    jeexin("&&X.TWO", iret);  // other class
    EXPECT_GT(iret, 0);
    jeexin("&&Y.&&X", iret);  // text at another position
    EXPECT_GT(iret, 0);
    jedetc(" ", "&&X", 1);
    jeexin("&&X.TWO", iret);
    EXPECT_EQ(iret, 0);
    jedetc(" ", "&&X", 5);
    jeexin("&&Y.&&X", iret);
    EXPECT_EQ(iret, 0);
    jedema();
    EXPECT_FATAL(jedetc("V", "ABCDEFGH", 20), "ipos\\+l .le. 25");
}

TEST_F(DestroyTest, InformationLevelReportsEachDestruction) {
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            ::dup2(2, 1);
            Int a = 0;
            wkvect("&&X.INFO", "V V I", 1, a);
            jvinfo(2);
            jedetr("&&X.INFO");
            std::fflush(stdout);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "JEVEUX_07.*&&X.INFO");
}

TEST_F(DestroyTest, WholeVolatileClass) {
    jemarq();
    Int a = 0;
    wkvect("&&X.V1", "V V R", 3, a);
    jecrec("&&X.VC", "V V I", "NO", "CONTIG", "CONSTANT", 2);
    wkvect("&&X.G1", "G V R", 3, a);
    jedema();
    const Int used = cl(2).nobjused;
    jedetv();
    Int iret = 0;
    jeexin("&&X.V1", iret);
    EXPECT_EQ(iret, 0);
    jeexin("&&X.VC", iret);
    EXPECT_EQ(iret, 0);
    jeexin("&&X.G1", iret);
    EXPECT_GT(iret, 0);
    EXPECT_EQ(cl(2).nobjused, used);
    for (Int k = 1; k <= 20; ++k) EXPECT_NE(cl(2).IADM1(k), 0);
    // The class still works.
    jemarq();
    wkvect("&&X.V2", "V V R", 3, a);
    EXPECT_EQ(zr(a + 2), 0.0);
    jedetr("&&X.V2");
    jedetr("&&X.G1");
    jedema();
}
