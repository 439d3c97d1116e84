// Names of any byte value: the hash stays inside its table, and names with
// accented letters are created and found in repertories of names.
#include <gtest/gtest.h>

#include <string>

#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"

namespace {

TEST(NameHash, EveryByteValueHashesInsideTheTable) {
    for (const Int n : {Int(11), Int(97), Int(1000003)}) {
        for (int pos = 0; pos < 4; ++pos) {
            for (int b = 0; b < 256; ++b) {
                FixedText<32> name("ABCDEFGH");
                name.data()[pos] = static_cast<char>(b);
                const Int h = jv::jxhcod(name.view(), n);
                EXPECT_GE(h, 1) << "n " << n << " byte " << b << " at " << pos;
                EXPECT_LE(h, n) << "n " << n << " byte " << b << " at " << pos;
            }
        }
    }
}

TEST(NameHash, AccentedNamesInARepertory) {
    jecreo("NAMES.ACCENTS", "V N K8");
    jeecra("NAMES.ACCENTS", "NOMMAX", 40);
    const std::string names[] = {"ABC\xC9XYZ", "\xE9T\xE9", "PLAIN", "\xFF\xFF\xFF\xFF", "X\x80Y\x90"};
    Int k = 0;
    for (const std::string& nm : names) {
        jecroc(jexnom("NAMES.ACCENTS", nm));
        ++k;
        Int num = 0;
        jenonu(jexnom("NAMES.ACCENTS", nm), num);
        EXPECT_EQ(num, k) << nm;
    }
    for (Int i = 1; i <= k; ++i) {
        K8 back;
        jenuno(jexnum("NAMES.ACCENTS", i), back);
        EXPECT_EQ(back.trimmed(), names[i - 1]);
    }
    jedetr("NAMES.ACCENTS");
}

}  // namespace
