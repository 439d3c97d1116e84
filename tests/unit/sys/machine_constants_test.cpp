// Machine constants.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "machine_constants.h"

TEST(MachineConstants, SentinelsAndLimits) {
    EXPECT_EQ(r8vide(), r8maem());
    EXPECT_TRUE(std::isnan(r8nnem()));
    EXPECT_NE(r8nnem(), r8nnem());
    EXPECT_TRUE(std::isfinite(r8gaem() * r8gaem()));
    EXPECT_TRUE(std::isinf(r8maem() * r8maem()));
    EXPECT_EQ(r8prem(), std::ldexp(1.0, -52));
    EXPECT_EQ(rmirem(), std::ldexp(1.0, -53));
    EXPECT_EQ(rmaxem() * 2, r8maem());
    EXPECT_EQ(r4maem(), static_cast<double>(std::numeric_limits<float>::max()));
    EXPECT_EQ(r4miem(), static_cast<double>(std::numeric_limits<float>::min()));
    EXPECT_EQ(isnnem(), INT64_MAX);
    EXPECT_EQ(mofiem(), 2147483648LL);
    EXPECT_GT(mofiem(), 0);
    EXPECT_EQ(lofiem(), 12582912);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r8t0()), 0x4071126666666666ULL);
    EXPECT_DOUBLE_EQ(r8t0(), 273.15);
    EXPECT_EQ(r8pi(), M_PI);
    EXPECT_DOUBLE_EQ(r8dgrd() * r8rddg(), 1.0);
    EXPECT_EQ(r8depi(), 2 * M_PI);
}

TEST(MachineConstants, FunctionsWithAnArgument) {
    EXPECT_EQ(ispbem(1), 1);
    EXPECT_EQ(ispbem(2), 2);
    EXPECT_EQ(ispbem(61), static_cast<Int>(1) << 60);
    EXPECT_EQ(ispbem(0), 0);
    EXPECT_EQ(ispbem(64), INT64_MIN);
    EXPECT_EQ(r8sign(1.0e-16), 0.0);
    EXPECT_EQ(r8sign(-1.0e-15), -1.0);
    EXPECT_EQ(r8sign(3.0), 1.0);
    EXPECT_EQ(r8sign(r8nnem()), 0.0);
    EXPECT_DOUBLE_EQ(erfcam(0.0), 1.0);
}
