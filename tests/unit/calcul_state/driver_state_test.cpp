// Status of the elementary computation driver as the supervisor sees it.
#include <gtest/gtest.h>

#include "calcul/calcul_state.h"
#include "supervis/runtime_services.h"
#include "supervis/supervisor.h"

TEST(DriverState, StatusIsTheStateOfTheDriver) {
    CalculState& s = calcul_state();
    EXPECT_EQ(&s, &calcul_state());
    for (const Int v : {1, 2, 3, 0}) {
        s.ca_iactif = v;
        EXPECT_EQ(calcul_status(), v);
    }
}

TEST(DriverState, EveryCommandStartsIdle) {
    // A command that stopped inside an element routine left the status at 3.
    for (const Int left : {3, 2, 1}) {
        calcul_state().ca_iactif = left;
        calcul_init();
        EXPECT_EQ(calcul_status(), 0) << left;
    }
    calcul_state().ca_iactif = 3;
    superv_before();
    EXPECT_EQ(calcul_status(), 0);
}
