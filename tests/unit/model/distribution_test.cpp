// Dealing of the cells of a model over the processes, cell by cell.
#include <gtest/gtest.h>

#include <vector>

#include "algorith/model_distribution.h"

TEST(AjlipaDeal, RoundRobinAndContiguousRuns) {
    // Cell 3 carries no element: six cells to deal.
    const std::vector<Int> tyfe = {5, 5, 0, 5, 7, 7, 5};
    struct Case {
        const char* method;
        Int nbproc, charge;
        std::vector<Int> ranks;
    };
    const Case cases[] = {
        // Process 0 closed at once (no load): the others in turn.
        {"MAIL_DISPERSE", 3, 0, {1, 1, -999, 2, 1, 2, 1}},
        // Process 0 takes its even share (2 cells), then is closed.
        {"MAIL_DISPERSE", 3, 100, {1, 2, -999, 0, 1, 2, 0}},
        {"MAIL_DISPERSE", 3, 50, {1, 2, -999, 0, 1, 2, 1}},
        {"MAIL_CONTIGU", 3, 0, {1, 1, -999, 1, 1, 2, 2}},
        {"MAIL_CONTIGU", 3, 100, {0, 0, -999, 1, 1, 1, 2}},
        {"MAIL_CONTIGU", 2, 100, {0, 0, -999, 0, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ajlipa_deal(c.method, {tyfe.data(), Int(tyfe.size())}, c.nbproc, c.charge), c.ranks)
            << c.method << " on " << c.nbproc << " processes, load " << c.charge;
}
