// Generated names: first free counter value.
#include "modelisa/unique_names.h"
#include "store_fixture.h"

class UniqueNameTest : public ::testing::Test {
protected:
    void SetUp() override { jvtest::ensure_store(); }
    void TearDown() override { jedetc("V", "&&U", 1); }
};

TEST_F(UniqueNameTest, FastSearchOverBase36) {
    K24 name("&&U.....PAT.");
    gnomsd("&&U", name, 13, 16);
    EXPECT_EQ(name.sub(1, 16), "&&U     PAT.0000");
    Int a = 0;
    wkvect(name.view(), "V V I", 1, a);
    gnomsd("&&U", name, 13, 16);
    EXPECT_EQ(name.sub(13, 16), "0001");
    for (int k = 1; k <= 5; ++k) {
        K24 n("&&U     PAT.00");
        n.sub_out(15, 16)[0] = '0';
        n.sub_out(16, 16)[0] = char('0' + k);
        wkvect(n.view(), "V V I", 1, a);
    }
    K24 two("&&U     PAT.");
    gnomsd("&&U", two, 13, 16);
    EXPECT_EQ(two.sub(13, 16), "0006");
    EXPECT_FATAL(gnomsd("&&U", two, 8, 16), "k1 .gt. 8");
}

TEST_F(UniqueNameTest, LinearSearches) {
    K24 name("&&U.DEC.");
    gnoms2(name, 9, 14);
    EXPECT_EQ(name.sub(9, 14), "000000");
    Int a = 0;
    wkvect(name.view(), "V V I", 1, a);
    gnoms2(name, 9, 14);
    EXPECT_EQ(name.sub(9, 14), "000001");
    K8 pat("&&U.X");
    gnoms3(pat, 6, 8, ".PRTK");
    EXPECT_EQ(pat.view(), "&&U.X000");
    wkvect("&&U.X000.PRTK", "V V I", 1, a);
    gnoms3(pat, 6, 8, ".PRTK");
    EXPECT_EQ(pat.view(), "&&U.X001");
    K24 tmp;
    gnomsd_xx(tmp);
    EXPECT_EQ(tmp.view(), "00000000.TMP000000000000");
}
