// Text, range and set helpers of the object layer, and uexcep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Supervis/Exceptions.h"
#include "Utilities/Tools.h"

using Texts = std::vector<std::string>;
using Ints = std::vector<Int>;

TEST(TextHelpers, StripLjustCaseBracketsSplitToString) {
    EXPECT_EQ(strip("  ab \t"), "ab");
    EXPECT_EQ(strip("\t\t"), "");
    EXPECT_EQ(strip("xaxx", "x"), "a");
    EXPECT_EQ(strip(" a ", ""), " a ");
    EXPECT_EQ(ljust("abc", 5, '*'), "abc**");
    EXPECT_EQ(ljust("abcdef", 3, ' '), "abc");
    EXPECT_EQ(toUpper("aBc-1\xe9"), "ABC-1\xe9");
    EXPECT_EQ(toLower("AbC-1"), "abc-1");
    EXPECT_EQ(strToupper("ab"), "AB");
    EXPECT_EQ(remove_brackets("V[1][2]"), "V_1_2");
    EXPECT_EQ(split("  a  b\tc\n"), (Texts{"a", "b", "c"}));
    EXPECT_TRUE(split(" \t\n").empty());
    EXPECT_EQ(to_string(7, 3), "007");
    EXPECT_EQ(to_string(1234, 2), "1234");
    EXPECT_EQ(to_string(-5, 3), "0-5");
}

TEST(TextHelpers, FixedWidthArrays) {
    char* a = vectorStringAsFStrArray({"AB", "CDEFG"}, 4);
    EXPECT_EQ(std::string(a, 9), std::string("AB  CDEF\0", 9));
    std::free(a);
}

TEST(RangeAndSetHelpers, RangesAndSets) {
    EXPECT_EQ(irange(Int(3), Int(3)), (Ints{3}));
    EXPECT_TRUE(irange(Int(3), Int(2)).empty());
    EXPECT_THROW(irange(Int(3), Int(1)), std::length_error);
    EXPECT_EQ(irange(-1, 1), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(set_difference({3, 1, 3, 2}, {2}), (Ints{3, 1, 3}));
    EXPECT_EQ(set_union({3, 1}, {2, 3}), (Ints{1, 2, 3}));
    EXPECT_EQ(unique(Ints{5, 1, 5}), (Ints{1, 5}));
    EXPECT_EQ(unique(Texts{"b", "a", "b"}), (Texts{"a", "b"}));
    EXPECT_EQ(concatenate({{2, 1}, {}, {1}}), (Ints{2, 1, 1}));
    EXPECT_EQ(decodeIntegerToVector(5), (std::vector<int>{0, 2}));
    const auto neg = decodeIntegerToVector(-1);
    EXPECT_EQ(neg.size(), 64u);
    EXPECT_EQ(neg.back(), 63);
}

namespace {
struct Named {
    std::string name;
    std::string getName() const { return name; }
};
}  // namespace

TEST(RangeAndSetHelpers, UniqueObjectsOverAMapKeepTheGreatestKey) {
    auto a1 = std::make_shared<Named>(Named{"B"});
    auto a2 = std::make_shared<Named>(Named{"B"});
    auto b = std::make_shared<Named>(Named{"A"});
    const auto out = unique(std::map<Int, std::shared_ptr<Named>>{{1, a1}, {2, b}, {3, a2}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], b);
    EXPECT_EQ(out[1], a2);
}

TEST(Uexcep, ChoosesTheTypeAndStripsTexts) {
    std::string texts = std::string("  ab") + std::string(252, ' ') + std::string(256, ' ');
    texts[256] = '\t';
    const Int ints[] = {1, 2};
    const double reals[] = {0.5};
    try {
        uexcep(4, "FACTOR_13               ", 2, texts.data(), 2, ints, 1, reals);
    } catch (const ErrorCpp<4>& e) {
        EXPECT_EQ(e.idmess(), "FACTOR_13");
        EXPECT_EQ(e.valk(), (Texts{"ab", ""}));
        EXPECT_EQ(e.vali(), (Ints{1, 2}));
        EXPECT_EQ(e.valr(), (std::vector<double>{0.5}));
    }
    for (Int k : {7, 0, -1, 1}) EXPECT_THROW(uexcep(k, "K_1", 0, nullptr, 0, nullptr, 0, nullptr), ErrorCpp<1>);
    EXPECT_THROW(uexcep(2, "K_1", 0, nullptr, 0, nullptr, 0, nullptr), ErrorCpp<2>);
    EXPECT_THROW(uexcep(3, "K_1", 0, nullptr, 0, nullptr, 0, nullptr), ErrorCpp<3>);
    EXPECT_THROW(uexcep(5, "K_1", 0, nullptr, 0, nullptr, 0, nullptr), ErrorCpp<5>);
    EXPECT_THROW(uexcep(6, "K_1", 0, nullptr, 0, nullptr, 0, nullptr), ErrorCpp<6>);
    try {
        uexcep(3, "K_1", -2, nullptr, 0, nullptr, -1, nullptr);
    } catch (const AbstractErrorCpp& e) {
        EXPECT_TRUE(e.valk().empty());
        EXPECT_TRUE(e.valr().empty());
    }
    try {
        raiseVimboError("KEY_1 ");
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "KEY_1 ");
    }
}
