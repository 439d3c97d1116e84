// The index of large repertories of names answers as their probe sequence:
// same numbers for creation, search, removal and reuse of removed numbers,
// and the stored repertory identical byte for byte with or without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

namespace {

using namespace jv;

// Digits only change between names: the hash of the stored repertory puts
// them on a few long probe sequences.
std::string member(int i) { return (i % 3 == 0 ? "M" : "N") + std::to_string(i); }

Int number_of(std::string_view rep, const std::string& name) {
    Int n = 0;
    jenonu(jexnom(rep, name), n);
    return n;
}

// Stored values of a repertory of names (header, hash slots and names).
std::string stored(Int ic, Int id) {
    JvClass& c = cl(ic);
    const char* p = reinterpret_cast<const char*>(seg_values(c.IADM1(id)));
    return std::string(p, static_cast<std::size_t>(c.LONO(id) * c.LTYP(id)));
}

struct Outcome {
    std::vector<Int> numbers;  // every number answered, in order
    std::string repertory, collection_names;
};

// Creations, searches, removals and creations again in a repertory object
// and in the names of a dispersed collection.
Outcome scenario(const std::string& prefix) {
    const std::string rep = prefix + ".REPE", coll = prefix + ".COLL";
    Outcome out;
    jemarq();
    jecreo(rep, "V N K16");
    jeecra(rep, "NOMMAX", 1500);
    jecrec(coll, "V V I", "NO", "DISPERSE", "VARIABLE", 1500);
    for (int i = 1; i <= 1200; ++i) {
        jecroc(jexnom(rep, member(i)));
        jecroc(jexnom(coll, member(i)));
    }
    for (int i = 1; i <= 1300; i += 7) {  // the last ones are absent
        out.numbers.push_back(number_of(rep, member(i)));
        out.numbers.push_back(number_of(coll, member(i)));
    }
    // Members removed by name; their numbers come back to names created
    // on the same probe sequences.
    for (int i = 5; i <= 1200; i += 11) jedetr(jexnom(coll, member(i)));
    for (int i = 1; i <= 1200; i += 5) out.numbers.push_back(number_of(coll, member(i)));
    for (int i = 1201; i <= 1450; ++i) {
        jecroc(jexnom(coll, member(i)));
        out.numbers.push_back(number_of(coll, member(i)));
    }
    Int iret = 0;
    jeexin(rep, iret);
    out.repertory = stored(class_slot('V'), iret);
    jeexin(coll, iret);
    const Int descpos = cl(class_slot('V')).IADM1(iret);
    out.collection_names = stored(class_slot('V'), desc_word(descpos, 6));
    jedema();
    jedetr(rep);
    jedetr(coll);
    return out;
}

TEST(NameIndex, AnswersAsTheProbeSequence) {
    name_index_use(false);
    const Outcome probed = scenario("PROBED");
    EXPECT_EQ(indexed_names(), 0);
    name_index_use(true);
    const Outcome indexed = scenario("INDEXED");
    EXPECT_EQ(indexed.numbers, probed.numbers);
    EXPECT_TRUE(indexed.repertory == probed.repertory);
    EXPECT_TRUE(indexed.collection_names == probed.collection_names);
    // Both were destroyed: their indexes went with their segments.
    EXPECT_EQ(indexed_names(), 0);
}

// Objects of a class of its own (its directory grows twice), some
// destroyed and their numbers given again: numbers answered and the stored
// directory (hash slots, names).
Outcome directory_scenario() {
    Outcome out;
    jeinif("DEBUT", "DETRUIT", "ANNUAIRE", "A", 150, 1000, 1);
    const auto object = [](int i) { return "DIR." + member(i); };
    for (int i = 1; i <= 400; ++i) jecreo(object(i), "A V I");
    for (int i = 7; i <= 400; i += 9) jedetr(object(i));
    for (int i = 401; i <= 520; ++i) jecreo(object(i), "A V I");
    for (int i = 1; i <= 530; ++i) {
        Int iret = 0;
        jeexin(object(i), iret);
        out.numbers.push_back(iret);
    }
    JvClass& c = cl(class_slot('A'));
    out.repertory = std::string(reinterpret_cast<const char*>(c.hcod), static_cast<std::size_t>(c.nhash * 8));
    out.collection_names = std::string(c.rnom, static_cast<std::size_t>(c.nobjmax * 32));
    out.numbers.push_back(indexed_names() > 0 ? 1 : 0);
    jelibf("DETRUIT", "A", 0);
    return out;
}

TEST(NameIndex, ClassDirectoryAsItsProbeSequence) {
    name_index_use(false);
    Outcome probed = directory_scenario();
    name_index_use(true);
    Outcome indexed = directory_scenario();
    EXPECT_EQ(probed.numbers.back(), 0);
    EXPECT_EQ(indexed.numbers.back(), 1);
    probed.numbers.pop_back();
    indexed.numbers.pop_back();
    EXPECT_EQ(indexed.numbers, probed.numbers);
    EXPECT_EQ(indexed.numbers[6], 0);  // destroyed
    EXPECT_GT(indexed.numbers[5], 0);
    EXPECT_EQ(indexed.numbers[529], 0);  // never created
    EXPECT_TRUE(indexed.repertory == probed.repertory);
    EXPECT_TRUE(indexed.collection_names == probed.collection_names);
}

// A repertory unloaded from memory takes its index with it; read back, it
// answers the same numbers.
TEST(NameIndex, UnloadedRepertoryLeavesNoIndex) {
    jemarq();
    jecreo("UNLOAD.REPE", "V N K8");
    jeecra("UNLOAD.REPE", "NOMMAX", 300);
    for (int i = 1; i <= 200; ++i) jecroc(jexnom("UNLOAD.REPE", member(i)));
    EXPECT_EQ(number_of("UNLOAD.REPE", member(150)), 150);
    const Int before = indexed_names();
    EXPECT_GE(before, 200);
    jedema();
    Int freed = 0;
    jjldyn(0, -1, freed);
    Int iret = 0;
    jelira("UNLOAD.REPE", "IADM", iret);
    EXPECT_EQ(iret, 0);  // unloaded
    EXPECT_EQ(indexed_names(), before - 200);
    for (int i = 1; i <= 200; i += 9) EXPECT_EQ(number_of("UNLOAD.REPE", member(i)), i);
    jedetr("UNLOAD.REPE");
}

TEST(NameIndex, NumbersInCreationOrderAndNamesBack) {
    jemarq();
    jecreo("ORDER.REPE", "V N K8");
    jeecra("ORDER.REPE", "NOMMAX", 400);
    for (int i = 1; i <= 300; ++i) jecroc(jexnom("ORDER.REPE", member(i)));
    EXPECT_GT(indexed_names(), 0);
    for (int i = 1; i <= 300; ++i) {
        ASSERT_EQ(number_of("ORDER.REPE", member(i)), i) << member(i);
        K8 back;
        jenuno(jexnum("ORDER.REPE", i), back);
        ASSERT_EQ(back.trimmed(), member(i));
    }
    EXPECT_EQ(number_of("ORDER.REPE", "N301"), 0);
    EXPECT_EQ(number_of("ORDER.REPE", "?1"), 0);
    jedema();
    jedetr("ORDER.REPE");
}

}  // namespace
