#include <gtest/gtest.h>

#include "vb/text.h"
#include "vb/views.h"

TEST(FixedText, PadsCutsAndComparesIgnoringTrailingBlanks) {
    K8 a("ABC");
    EXPECT_EQ(a.view(), "ABC     ");
    EXPECT_EQ(a.lxlgut(), 3u);
    K8 b("ABCDEFGHIJ");
    EXPECT_EQ(b.view(), "ABCDEFGH");
    EXPECT_TRUE(a == std::string_view("ABC  "));
    EXPECT_FALSE(a == std::string_view("ABCD"));
    EXPECT_EQ(packed_pos(3, 2), 5);
    EXPECT_EQ(packed_pos(2, 3), 5);
}
