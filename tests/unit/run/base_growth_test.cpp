// A study that writes much more than its bases' first record tables cover:
// the tables grow, the base spreads over more files, and the saved base
// reopens with every value and goes on growing in the continuation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "run_fixture.h"
#include "supervis/runtime_services.h"

using runtest::StoreRun;

namespace {

// Bases sized for 4 megabytes: five records of 800 kilobytes.
class SmallBaseRun : public runtest::StoreRun {
  protected:
    void SetUp() override {
        runtest::set_option("maxbase", "4.0");
        StoreRun::SetUp();
    }
    void TearDown() override {
        StoreRun::TearDown();
        runtest::set_option("maxbase", "__import__('code_vimbo.options').options.Options.DEFAULTS['maxbase']");
    }
};

std::string name_of(const char* stem, Int i) { return std::string(stem) + std::to_string(i); }

// Vector `name` of n integers: value k is k + seed.
void write_vector(const std::string& name, Int n, Int seed) {
    JvSpan<Int> v;
    wkvect(name, "G V I", n, v);
    for (Int k = 1; k <= n; ++k) v(k) = k + seed;
}

// Number of values of `name` that differ from k + seed.
Int wrong_values(const std::string& name, Int seed) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    Int wrong = 0;
    for (Int k = 1; k <= v.size(); ++k) wrong += v(k) != k + seed ? 1 : 0;
    jelibe(name);
    return wrong;
}

// The saved global base reopened in a new store, as a continuation does.
void continue_study() {
    jedebu(4, 256 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
}

}  // namespace

TEST_F(StoreRun, BasesOfANewStudyCoverOneFileAndStaySmall) {
    // Records of 800 kilobytes: the record tables cover one file of 12 GB
    // (15 728 records, a few hundred kilobytes of tables), not millions.
    for (const char letter : {'G', 'V'}) {
        const jv::JvClass& c = jv::cl(jv::class_slot(letter));
        EXPECT_EQ(c.nblmax, 15728) << letter;
        EXPECT_EQ(c.recperfile, 15728) << letter;
    }
    op9999(1 + 8);
    ended = true;
    EXPECT_LT(std::filesystem::file_size(dir + "/glob.1"), 4u << 20);
}

TEST_F(SmallBaseRun, StudyWritingFarMoreThanTheFirstTablesSavesAndContinues) {
    const Int ig = jv::class_slot('G');
    ASSERT_EQ(jv::cl(ig).nblmax, 5);
    // First an object of 12 records (more than the whole first table), then
    // 24 objects of two records and small objects sharing records: about 50
    // records.
    constexpr Int kLarge = 24, kSmall = 300;
    write_vector("HUGE.VALUES", 1200000, 7);
    for (Int i = 1; i <= kLarge; ++i) write_vector(name_of("LARGE.", i), 150000, i);
    for (Int i = 1; i <= kSmall; ++i) write_vector(name_of("SMALL.", i), 500, 1000 + i);
    op9999(1 + 8);
    ended = true;
    EXPECT_TRUE(runtest::exists(dir + "/glob.2"));

    continue_study();
    EXPECT_GT(jv::cl(jv::class_slot('G')).nblmax, 50);
    for (Int i = 1; i <= kLarge; ++i) EXPECT_EQ(wrong_values(name_of("LARGE.", i), i), 0) << i;
    EXPECT_EQ(wrong_values("HUGE.VALUES", 7), 0);
    for (Int i = 1; i <= kSmall; ++i) EXPECT_EQ(wrong_values(name_of("SMALL.", i), 1000 + i), 0) << i;
    // The continuation writes as much again and saves.
    for (Int i = 1; i <= kLarge; ++i) write_vector(name_of("MORE.", i), 150000, -i);
    jelibf("SAUVE", "G");
    jefini("NORMAL", true);

    continue_study();
    for (Int i = 1; i <= kLarge; ++i) {
        EXPECT_EQ(wrong_values(name_of("LARGE.", i), i), 0) << i;
        EXPECT_EQ(wrong_values(name_of("MORE.", i), -i), 0) << i;
    }
    EXPECT_EQ(wrong_values("HUGE.VALUES", 7), 0);
    jelibf("SAUVE", "G");
    jefini("NORMAL", true);
}
