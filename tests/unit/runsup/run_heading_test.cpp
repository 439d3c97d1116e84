#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_capture.h"
#include "supervis/support_services.h"
#include "supervis/run_heading.h"

// The services the heading uses, as test doubles for this executable: a
// fixed local date, two processes, four threads.
namespace {
Int gDate[9] = {};
std::vector<Int> gHeaderParts;
}  // namespace

void kloklo(Int* t) {
    for (int i = 0; i < 9; ++i) t[i] = gDate[i];
}
void prhead(Int part) { gHeaderParts.push_back(part); }
void vbmpi_info(const VbmpiInfo& a) {
    if (a.rank) *a.rank = 1;
    if (a.size) *a.size = 2;
}
Int vbthread_getmax() { return 4; }

TEST(Dates, TextOfTheDate) {
    const Int monday[9] = {0, 5, 1, 2026, 8, 4, 9, 5, 2};
    for (int i = 0; i < 9; ++i) gDate[i] = monday[i];
    K32 full;
    enlird(full);
    EXPECT_EQ(full.str(), "LU-05-JANV-2026 08:04:09");
    K16 cut;
    enlird(cut);
    EXPECT_EQ(cut.view(), "LU-05-JANV-2026 ");
    const Int may[9] = {6, 31, 5, 2026, 23, 59, 0, 151, 22};
    for (int i = 0; i < 9; ++i) gDate[i] = may[i];
    enlird(full);
    EXPECT_EQ(full.str(), "DI-31-MAI -2026 23:59:00");
}

TEST(Dates, DayMonthYear) {
    const Int march[9] = {0, 9, 3, 2026, 12, 0, 0, 68, 11};
    for (int i = 0; i < 9; ++i) gDate[i] = march[i];
    FixedText<4> ct[3];
    FixedText<12> cv;
    jjmmaa(TextTable::of(ct, 3), cv);
    EXPECT_EQ(ct[0].view(), "09  ");
    EXPECT_EQ(ct[1].view(), "03  ");
    EXPECT_EQ(ct[2].view(), "2026");
    EXPECT_EQ(cv.view(), "INTERF_KP/RZ");
}

TEST(RunHeading, MessagesInOrder) {
    captured_messages().clear();
    gHeaderParts.clear();
    entete();
    const auto& m = captured_messages();
    std::vector<std::string> keys;
    for (const auto& x : m) keys.push_back(x.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"SUPERVIS2_98", "SUPERVIS2_11", "SUPERVIS2_13", "SUPERVIS2_14",
                                              "SUPERVIS2_16", "SUPERVIS2_27", "SUPERVIS2_18", "SUPERVIS2_25",
                                              "SUPERVIS2_20", "VIDE_1"}));
    for (const auto& x : m) EXPECT_EQ(x.typ, "I");
    EXPECT_EQ(gHeaderParts, std::vector<Int>{1});
    EXPECT_EQ(m[1].vali, (std::vector<Int>{1, 2}));
    EXPECT_EQ(m[2].vali, std::vector<Int>{4});
    EXPECT_EQ(m[3].vali.size(), 3u);
    EXPECT_EQ(m[3].vali[0], 1);
    EXPECT_EQ(m[8].vali, (std::vector<Int>{7, 0, 16}));
    captured_messages().clear();
}

TEST(RunHeading, OptionalLibraries) {
    for (auto name : {"MUMPS", "PETSC", "HDF5 ", "MED  "}) EXPECT_TRUE(haslib(name));
    captured_messages().clear();
    EXPECT_THROW(haslib("XYZ"), FatalMessage);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"DVP_1"});
}
