// Collection, member and repertory views, checked against the store's own
// access to the same collections.
#include <new>
#include <stdexcept>

#include "MemoryManager/JeveuxCollection.h"
#include "MemoryManager/JeveuxVector.h"
#include "jeveux/jeveux.h"
#include "objcore_support.h"
#include "shared_variables.h"

using objtest::attr;
using objtest::exists;

namespace {

class Collections : public ::testing::Test {
  protected:
    void SetUp() override { objtest::ensure_run(); }
};

}  // namespace

TEST_F(Collections, RepertoryOfNames) {
    NamesMapChar8 none("REP.NONE");
    EXPECT_EQ(none->capacity(), 0);
    EXPECT_EQ(none->size(), 0);
    try {
        none->add(1, JeveuxChar8("A"));
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Out of range of NamesMap 'REP.NONE', index = 1 ( capacity = 0 )");
    }
    EXPECT_THROW(none->allocate(0), std::bad_alloc);
    EXPECT_FALSE(none->exists());

    NamesMapChar8 rep("REP.NAMES");
    rep->allocate(3);
    EXPECT_EQ(objtest::text_attr("REP.NAMES", "GENR").substr(0, 1), "N");
    EXPECT_EQ(objtest::text_attr("REP.NAMES", "CLAS").substr(0, 1), "G");
    rep->add(1, JeveuxChar8("ABC"));
    rep->add(2, JeveuxChar8("DEF"));
    EXPECT_TRUE(rep->add(3, JeveuxChar8("GHI")));
    EXPECT_THROW(rep->add(4, JeveuxChar8("JKL")), std::out_of_range);
    EXPECT_EQ(rep->size(), 3);
    EXPECT_EQ(rep->nameOf(1), "ABC");
    EXPECT_EQ(rep->numberOf("GHI"), 3);
    EXPECT_EQ(rep->numberOf("NOPE"), 0);
    Int n = 0;
    jenonu(jexnom("REP.NAMES", "DEF").view(), n);
    EXPECT_EQ(n, 2);
    rep = NamesMapChar8();
    EXPECT_FALSE(exists("REP.NAMES"));
}

TEST_F(Collections, NumberedDispersedCollection) {
    JeveuxCollectionLong none("COL.NONE");
    EXPECT_FALSE(none->build());
    EXPECT_EQ(none->size(), 0);

    // As in a command: what the views load is released with the caller's mark.
    jemarq();
    JeveuxCollectionLong col("COL.DISP");
    col->allocate(5);
    EXPECT_EQ(col->capacity(), 5);
    for (long k : {1L, 2L, 4L}) {
        auto m = col->allocateObject(k, k + 1);
        std::vector<long> values;
        for (long j = 0; j <= k; ++j) values.push_back(100 * k + j);
        m->setValues(values);
    }
    EXPECT_EQ(col->size(), 3);
    EXPECT_FALSE((*col)[3]);  // empty slot of the allocation layout
    // The store reads what the views wrote.
    jemarq();
    Int a = 0;
    jeveuo(jexnum("COL.DISP", 4).view(), "L", a);
    EXPECT_EQ(zi(a + 2), 402);
    jedema();
    // Built from the store: the existing members only, in number order.
    JeveuxCollectionLong again("COL.DISP");
    ASSERT_TRUE(again->build());
    EXPECT_EQ(again->size(), 3);
    std::vector<long> numbers;
    for (auto& m : *again) numbers.push_back(m->getNumber());
    EXPECT_EQ(numbers, (std::vector<long>{1, 2, 4}));
    auto first = (*again)[1];
    ASSERT_TRUE(again->build());
    EXPECT_EQ((*again)[1], first);  // unchanged store: the same member views
    EXPECT_EQ((*again)[3]->toVector(), (std::vector<long>{400, 401, 402, 403, 404}));
    EXPECT_EQ(again->getObjectSize(2), 3);
    EXPECT_TRUE(again->contains(4));
    EXPECT_FALSE(again->contains(3));
    jedema();

    // A member unloaded by the store comes back with its values.
    objtest::unload_released();
    EXPECT_EQ(objtest::text_attr(std::string(jexnum("COL.DISP", 2).view()), "USAGE").substr(0, 1), "X");
    auto m2 = (*again)[2];
    auto shared = m2;
    EXPECT_EQ(m2->toVector(), (std::vector<long>{200, 201, 202}));
    EXPECT_EQ(shared->getDataPtr(), m2->getDataPtr());
    // Values written through a reloaded member survive the next unloading.
    jemarq();
    m2->setValues({7, 8, 9});
    jedema();
    objtest::unload_released();
    EXPECT_EQ(m2->toVector(), (std::vector<long>{7, 8, 9}));
    m2->setValues({200, 201, 202});

    // Copy of the whole collection.
    JeveuxCollectionLong copy("COL.COPY");
    *copy = *col;
    EXPECT_EQ(copy->size(), 3);
    EXPECT_EQ((*copy)[2]->toVector(), (std::vector<long>{200, 201, 202}));
    col->deallocate();
    EXPECT_FALSE(exists("COL.DISP"));
    EXPECT_EQ(col->size(), 0);
    EXPECT_EQ((*copy)[1]->toVector(), (std::vector<long>{100, 101}));
}

// Assigning onto a view that already lists as many members: the list is
// rebuilt from the copied collection (members, numbers and lengths).
TEST_F(Collections, AssignmentOntoAViewWithAsManyMembers) {
    jemarq();
    JeveuxCollectionLong source("COL.ASRC");
    source->allocate(2);
    source->allocateObject(1, 2)->setValues({11, 12});
    source->allocateObject(2, 3)->setValues({21, 22, 23});
    JeveuxCollectionLong target("COL.ADST");
    target->allocate(3);
    target->allocateObject(1, 4)->setValues({1, 2, 3, 4});
    target->allocateObject(3, 1)->setValues({9});
    ASSERT_EQ(target->size(), source->size());
    *target = *source;
    EXPECT_EQ(target->size(), 2);
    EXPECT_EQ(target->capacity(), 2);
    std::vector<long> numbers;
    for (auto& m : *target) {
        ASSERT_TRUE(m);
        numbers.push_back(m->getNumber());
    }
    EXPECT_EQ(numbers, (std::vector<long>{1, 2}));
    ASSERT_TRUE((*target)[1]);
    ASSERT_TRUE((*target)[2]);
    EXPECT_EQ((*target)[1]->toVector(), (std::vector<long>{11, 12}));
    EXPECT_EQ((*target)[2]->toVector(), (std::vector<long>{21, 22, 23}));
    jedema();
}

TEST_F(Collections, ContiguousCollection) {
    JeveuxContiguousCollectionLong col("COL.CONT");
    col->allocate(std::vector<std::vector<long>>{{1, 2}, {3, 4, 5}});
    EXPECT_EQ(attr("COL.CONT", "LONT"), 5);
    EXPECT_EQ(col->size(), 2);
    long* start = col->startPointer();
    EXPECT_EQ(std::vector<long>(start, start + 5), (std::vector<long>{1, 2, 3, 4, 5}));
    JeveuxContiguousCollectionLong rebuilt("COL.CONT");
    ASSERT_TRUE(rebuilt->build());
    EXPECT_EQ((*rebuilt)[2]->toVector(), (std::vector<long>{3, 4, 5}));
}

TEST_F(Collections, NamedCollection) {
    JeveuxCollectionNames names("COL.NAMED.NOMS");
    JeveuxCollectionLongNamedEntry col("COL.NAMED", names);
    col->allocate(3);
    EXPECT_EQ(names->capacity(), 3);
    auto a = col->allocateObject(std::string("FIRST"), 2);
    auto b = col->allocateObject(std::string("SECOND"), 1);
    a->setValues({11, 12});
    b->setValues({21});
    EXPECT_EQ(col->getNewIndex(), 3);
    EXPECT_TRUE(col->contains(std::string("FIRST")));
    EXPECT_FALSE(col->contains(std::string("THIRD")));
    EXPECT_EQ((*col)[" SECOND\t"]->toVector(), (std::vector<long>{21}));
    EXPECT_EQ((*col)["SECOND"], (*col)[" SECOND\t"]);
    Int n = 0;
    jenonu(jexnom("COL.NAMED", "SECOND").view(), n);
    EXPECT_EQ(n, 2);

    JeveuxCollectionLongNamedEntry view("COL.NAMED", names);
    ASSERT_TRUE(view->build());
    const auto listed = view->getObjectsNames();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0] == "FIRST");
    EXPECT_TRUE(listed[1] == "SECOND");
    EXPECT_EQ((*view)["FIRST"]->getStringName(), "FIRST");
}

TEST_F(Collections, ViewsAfterTheEndOfTheStore) {
    auto col = std::make_unique<JeveuxCollectionReal>("COL.LATE");
    (*col)->allocate(2);
    (*col)->allocateObject(1, 3)->setValues({1.0, 2.0, 3.0});
    register_sh_jeveux_status(0);
    col.reset();
    register_sh_jeveux_status(1);
    EXPECT_TRUE(exists("COL.LATE"));
    jedetr("COL.LATE");
}

using CollectionsDeathTest = Collections;

TEST_F(CollectionsDeathTest, StopsOfTheViews) {
    EXPECT_OBJECT_LAYER_STOP("Total size of a contiguous collection must be grower than 0", {
        JeveuxContiguousCollectionLong c("DEATH.CONT");
        c->allocate(std::vector<std::vector<long>>{{}, {}});
    });
    EXPECT_OBJECT_LAYER_STOP("Can not add new object", {
        JeveuxContiguousCollectionLong c("DEATH.FULL");
        c->allocate(std::vector<std::vector<long>>{{1}});
        c->push_back({2});
    });
    EXPECT_OBJECT_LAYER_STOP("Index already existing: 1", {
        JeveuxCollectionLong c("DEATH.TWICE");
        c->allocate(2);
        c->allocateObject(1, 1);
        c->allocateObject(1, 1);
    });
    EXPECT_OBJECT_LAYER_STOP("Sizes do not match: 2 vs 3", {
        JeveuxCollectionLong c("DEATH.SIZES");
        c->allocate(1);
        c->allocateObject(1, 2)->setValues({1, 2, 3});
    });
    EXPECT_OBJECT_LAYER_STOP("Error in collection object DEATH.MISSING", {
        JeveuxCollectionLong c("DEATH.MISSING");
        c->allocate(2);
        JeveuxCollectionObjectClass<long> m(*c, 2);
    });
}

// The other value types the object layer reads: collections made by the
// kernel, read through views.
TEST_F(Collections, KernelCollectionsOfOtherTypes) {
    jemarq();
    jecrec("COL.KC", "G V C", "NU", "DISPERSE", "VARIABLE", 2);
    jecroc(jexnum("COL.KC", 2).view());
    jeecra(jexnum("COL.KC", 2).view(), "LONMAX", 2);
    Int a = 0;
    jeveuo(jexnum("COL.KC", 2).view(), "E", a);
    zc(a + 1) = Complex(1, -1);
    jecrec("COL.K8", "G V K8", "NU", "DISPERSE", "VARIABLE", 1);
    jecroc(jexnum("COL.K8", 1).view());
    jeecra(jexnum("COL.K8", 1).view(), "LONMAX", 3);
    jeveuo(jexnum("COL.K8", 1).view(), "E", a);
    zk8(a + 2) = K8("DX");
    jedema();

    JeveuxCollectionComplex c("COL.KC");
    ASSERT_TRUE(c->build());
    EXPECT_EQ(c->size(), 1);
    EXPECT_EQ(c->capacity(), 2);
    EXPECT_EQ((*c)[1]->getNumber(), 2);
    EXPECT_EQ((*c)[1]->toVector(), (std::vector<std::complex<double>>{{0, 0}, {1, -1}}));
    JeveuxCollectionChar8 k("COL.K8");
    ASSERT_TRUE(k->build());
    EXPECT_EQ(k->getObjectSize(1), 3);
    (*k)[1]->updateValuePointer();
    EXPECT_TRUE((*(*k)[1])[2] == "DX");

    // Vectors of 32-character texts are searched by iteration.
    JeveuxVectorChar32 names("VEC.K32");
    for (const char* n : {"FIRST", "SECOND", "THIRD"}) names->push_back(JeveuxChar32(n));
    names->updateValuePointer();
    long found = -1, i = 0;
    for (const auto& n : *names) {
        if (n == "SECOND") found = i;
        ++i;
    }
    EXPECT_EQ(found, 1);
    // Logical vectors written by the kernel; 4-byte integers written by a view.
    wkvect("VEC.L", "G V L", 3, a);
    zl(a + 1) = true;
    JeveuxVectorLogical flags("VEC.L");
    EXPECT_EQ(flags->toVector(), (std::vector<bool>{false, true, false}));
    JeveuxVectorShort shorts("VEC.S", std::vector<int>{7, -7});
    jemarq();
    JvSpan<Int4> s;
    jeveuo("VEC.S", "L", s);
    EXPECT_EQ(s(2), -7);
    jedema();
}
