// Closing a class leaves no name answering for an object of that class: the
// next look-up of a name finds its own object, or nothing.
#include <gtest/gtest.h>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"

namespace {

Int first_value(std::string_view name) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    return v(1);
}

void make_vector(std::string_view name, std::string_view key, Int value) {
    JvSpan<Int> v;
    wkvect(name, key, 2, v);
    v(1) = value;
}

TEST(ClassClosing, ReleasedClassDoesNotAnswerForAnother) {
    jeinif("DEBUT", "DETRUIT", "LIBRE", "C", 50, 20, 1);
    jemarq();
    make_vector("CLOS.GLOBAL", "G V I", 3);
    make_vector("CLOS.OWN", "C V I", 7);
    EXPECT_EQ(first_value("CLOS.GLOBAL"), 3);
    jelibf("LIBERE", "C", 0);
    EXPECT_EQ(first_value("CLOS.GLOBAL"), 3);
    EXPECT_EQ(first_value("CLOS.OWN"), 7);
    jedetr("CLOS.GLOBAL");
    jedema();
    jelibf("DETRUIT", "C", 0);
}

TEST(ClassClosing, DestroyedClassForgetsItsObjects) {
    jeinif("DEBUT", "DETRUIT", "DETRUITE", "D", 50, 20, 1);
    jemarq();
    jecrec("CLOS.COLL", "D V I", "NU", "DISPERSE", "CONSTANT", 2);
    jeecra("CLOS.COLL", "LONMAX", 3);
    jecroc(jexnum("CLOS.COLL", 1));
    make_vector("CLOS.SIMPLE", "D V I", 5);
    Int n = 0;
    jelira(jexnum("CLOS.COLL", 1), "LONMAX", n);  // the collection is current
    EXPECT_EQ(n, 3);
    jedema();
    jelibf("DETRUIT", "D", 0);
    for (const char* name : {"CLOS.COLL", "CLOS.SIMPLE"}) {
        Int iret = 0;
        jeexin(name, iret);
        EXPECT_EQ(iret, 0) << name;
    }
    // A new object of another class may take the same name.
    jemarq();
    make_vector("CLOS.SIMPLE", "V V I", 9);
    EXPECT_EQ(first_value("CLOS.SIMPLE"), 9);
    jedetr("CLOS.SIMPLE");
    jedema();
}

}  // namespace
