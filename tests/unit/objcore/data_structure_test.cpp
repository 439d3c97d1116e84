// Automatic names, the root class of named objects and its type marker,
// dependencies, titles, copies and moves, and objects held from Python.
#include <Python.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdlib>
#include <stdexcept>

#include "../jeveux_bases/bases_support.h"
#include "DataStructure/DataStructure.h"
#include "DataStructure/DataStructureNaming.h"
#include "DataStructure/TemporaryDataStructureNaming.h"
#include "Supervis/ResultNaming.h"
#include "Utilities/ListOfValues.h"
#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "objcore_support.h"
#include "shared_variables.h"

namespace py = pybind11;
using objtest::exists;

namespace {

class Named : public ::testing::Test {
  protected:
    void SetUp() override { objtest::ensure_run(); }
};

unsigned long counter() { return std::stoul(ResultNaming::getCurrentName(), nullptr, 16); }

std::string tco_text(const std::string& name19) {
    jemarq();
    Int a = 0;
    jeveuo(name19 + "._TCO", "L", a);
    const std::string t(zk24(a).view());
    jedema();
    return t;
}

}  // namespace

TEST_F(Named, CountersAndFormats) {
    // Temporary names print the counter, then increment it.
    std::vector<std::string> temps;
    for (int i = 0; i < 17; ++i) temps.push_back(TemporaryDataStructureNaming::getNewTemporaryName(8));
    const unsigned long first = std::stoul(temps[0].substr(1), nullptr, 16);
    for (int i = 0; i < 17; ++i) {
        char expected[24];
        std::snprintf(expected, sizeof expected, "&%lx", first + i);
        EXPECT_EQ(temps[i], (std::string(expected) + "        ").substr(0, 8));
    }
    // Global names increment, then print: eight digits at least.
    const std::string current = ResultNaming::getCurrentName();
    EXPECT_EQ(ResultNaming::getCurrentName(), current);
    const std::string next = ResultNaming::getNewResultName();
    EXPECT_EQ(next.size(), 8u);
    EXPECT_EQ(std::stoul(next, nullptr, 16), std::stoul(current, nullptr, 16) + 1);
    EXPECT_EQ(DataStructureNaming::getNewName(Permanent, 19).size(), 19u);
    EXPECT_EQ(DataStructureNaming::getNewName(Permanent, 19).substr(8), std::string(11, ' '));
    EXPECT_EQ(DataStructureNaming::getNewName(Temporary, 8)[0], '&');
    EXPECT_THROW(DataStructureNaming::getNewName(static_cast<JeveuxMemory>(2), 8), std::runtime_error);

    const unsigned long c = counter();
    ResultNaming::initCounter(c + 32);
    EXPECT_EQ(counter(), c + 32);
    ResultNaming::initCounter(5);
    EXPECT_EQ(counter(), c + 32);
    ResultNaming::syncCounter();  // one process: unchanged
    EXPECT_EQ(counter(), c + 32);
    // Past 2^32 - 1 the text has nine digits; a name of length 8 keeps eight
    // (in a child process: the names of this one must stay unique).
    EXPECT_EXIT(
        {
            ResultNaming::initCounter(0xffffffffUL);
            const bool ok = ResultNaming::getNewResultName() == "100000000" &&
                            DataStructureNaming::getNewName(Permanent, 8) == "10000000" &&
                            ResultNaming::getCurrentName() == "100000001";
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Named, TypeMarker) {
    const struct {
        const char* type;
        const char* stored;
    } cases[] = {{"MAILLAGE", "MAILLAGE_SDVIMBO"}, {"FORMULE", "FORMULE"},
                 {"CHAM_NO", "CHAM_NO_SDVIMBO"},   {"EVOL_NOLI", "EVOL_NOLI"},
                 {" CHAM_NO ", " CHAM_NO "},       {"", "_SDVIMBO"},
                 {"LISTR8", "LISTR8_SDVIMBO"},     {"MATR_ASSE_DEPL_R_WITH_A_LONG_NAME", "MATR_ASSE_DEPL_R_WITH_A_"}};
    int k = 0;
    for (const auto& c : cases) {
        const std::string name = "TY" + std::to_string(k++);
        auto ds = std::make_shared<DataStructure>(name, 8, c.type);
        EXPECT_EQ(ds->getName(), (name + "        ").substr(0, 8));
        EXPECT_EQ(tco_text((name + std::string(19, ' ')).substr(0, 19)), K24(c.stored).view()) << c.type;
        EXPECT_EQ(ds->getType(), std::string(trim_right(K24(c.stored).view())));
    }
    auto ma = std::make_shared<DataStructure>("MA", 8, "MAILLAGE");
    EXPECT_EQ(ma->getName(), "MA      ");
    EXPECT_TRUE(exists("MA" + std::string(17, ' ') + "._TCO"));
    // An existing marker is kept; setType rewrites it.
    auto again = std::make_shared<DataStructure>("MA", 8, "MODELE");
    EXPECT_EQ(again->getType(), "MAILLAGE_SDVIMBO");
    again->setType("MODELE");
    EXPECT_EQ(ma->getType(), "MODELE_SDVIMBO");
    again.reset();  // deletes the shared markers
    EXPECT_EQ(ma->getType(), "not_found");

    // A name of 24 characters: the objects are named from its first 19.
    const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWX";
    {
        auto ds = std::make_shared<DataStructure>(long_name, 24, "CHAM_NO");
        EXPECT_TRUE(exists(long_name.substr(0, 19) + "._TCO"));
        // A name longer than its length is cut.
        auto cut = std::make_shared<DataStructure>("CUTNAME_TOO_LONG", 8, "CHAM_NO");
        EXPECT_EQ(cut->getName(), "CUTNAME_");
        EXPECT_TRUE(exists("CUTNAME_" + std::string(11, ' ') + "._TCO"));
    }
    EXPECT_FALSE(exists(long_name.substr(0, 19) + "._TCO"));
    EXPECT_FALSE(exists("CUTNAME_" + std::string(11, ' ') + "._TCO"));
    // An empty name creates nothing and deletes nothing.
    { DataStructure empty("", 8, "MAILLAGE"); EXPECT_EQ(empty.getType(), "not_found"); }
}

TEST_F(Named, TitleDependenciesCopyMove) {
    auto a = std::make_shared<DataStructure>(8, "MAILLAGE");
    auto b = std::make_shared<DataStructure>(8, "MODELE");
    EXPECT_EQ(a->getTitle(), "");
    a->setTitle("abc");
    EXPECT_EQ(a->getTitle(), "abc" + std::string(77, ' '));
    a->setTitle(std::string(90, 'T'));
    EXPECT_EQ(a->getTitle(), std::string(80, 'T'));

    b->addDependency(a);
    b->addDependency(a);
    EXPECT_EQ(b->getDependencies().size(), 1u);
    b->removeDependency(std::make_shared<DataStructure>(8, "X"));
    EXPECT_EQ(b->getDependencies().size(), 1u);
    std::weak_ptr<DataStructure> wa = a;
    const std::string aname = a->getName();
    a.reset();
    // The dependency keeps the object and its store objects alive.
    ASSERT_FALSE(wa.expired());
    EXPECT_TRUE(exists(aname + std::string(11, ' ') + "._TCO"));
    b->resetDependencies();
    EXPECT_TRUE(wa.expired());
    EXPECT_FALSE(exists(aname + std::string(11, ' ') + "._TCO"));
    EXPECT_FALSE(exists(aname + std::string(11, ' ') + ".TITR"));

    // Copy: new name of the same length, same type and title, no Python references.
    auto src = std::make_shared<DataStructure>("SRC", 8, "CHAM_NO");
    src->setTitle("the source");
    src->setUserName("u");
    PyObject* marker = PyUnicode_FromString("sdj");
    src->setSDJ(marker);
    auto copy = std::make_shared<DataStructure>(*src);
    EXPECT_NE(copy->getName(), src->getName());
    EXPECT_EQ(copy->getName().size(), 8u);
    EXPECT_EQ(copy->getType(), "CHAM_NO_SDVIMBO");
    EXPECT_EQ(copy->getTitle(), src->getTitle());
    EXPECT_EQ(copy->getUserName(), "u");
    EXPECT_EQ(copy->getSDJ(), Py_None);
    EXPECT_EQ(src->getSDJ(), marker);
    Py_DECREF(marker);

    // Move: the moved-from object deletes nothing; the moved-to deletes both objects.
    auto moved = std::make_shared<DataStructure>(std::move(*src));
    EXPECT_EQ(src->getName(), "");
    EXPECT_EQ(moved->getName(), "SRC     ");
    src.reset();
    EXPECT_TRUE(exists("SRC" + std::string(16, ' ') + "._TCO"));
    EXPECT_TRUE(exists("SRC" + std::string(16, ' ') + ".TITR"));
    moved.reset();
    EXPECT_FALSE(exists("SRC" + std::string(16, ' ') + "._TCO"));
    EXPECT_FALSE(exists("SRC" + std::string(16, ' ') + ".TITR"));
}

TEST_F(Named, DestroyedAfterTheEndOfTheStore) {
    auto ds = std::make_shared<DataStructure>("LATE", 8, "MAILLAGE");
    ds->setTitle("late");
    auto list = std::make_shared<ListOfFloats>("LATELIST");
    list->setVectorValues({1.0});
    register_sh_jeveux_status(0);
    ds.reset();
    list.reset();
    register_sh_jeveux_status(1);
    EXPECT_TRUE(exists("LATE" + std::string(15, ' ') + "._TCO"));
    EXPECT_TRUE(exists("LATELIST" + std::string(11, ' ') + ".VALE"));
    jedetr("LATE" + std::string(15, ' ') + "._TCO");
    jedetr("LATE" + std::string(15, ' ') + ".TITR");
    jedetc("G", "LATELIST", 1);
}

TEST_F(Named, ListsOfValues) {
    auto f = std::make_shared<ListOfFloats>();
    EXPECT_EQ(f->getName().size(), 19u);
    EXPECT_EQ(f->size(), 0);
    EXPECT_EQ(f->getType(), "LISTR8_SDVIMBO");
    f->setVectorValues({1.0, 2.0, 3.0});
    EXPECT_EQ(f->size(), 3);
    EXPECT_EQ(f->getValues(), (std::vector<double>{1.0, 2.0, 3.0}));
    f->setVectorValues({});
    EXPECT_EQ(f->size(), 0);
    try {
        f->getValues();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No list of values in ListOfFloats");
    }
    // A list written by the kernel, wrapped by name.
    const std::string name = "KLIST" + std::string(14, ' ');
    Int a = 0;
    wkvect(name + ".VALE", "G V I", 4, a);
    for (Int k = 0; k < 4; ++k) zi(a + k) = 10 * k;
    jeecra(name + ".VALE", "LONUTI", 3);
    {
        auto ints = std::make_shared<ListOfIntegers>("KLIST");
        EXPECT_EQ(ints->getType(), "LISTIS_SDVIMBO");
        EXPECT_EQ(ints->getValues(), (std::vector<long>{0, 10, 20}));
        EXPECT_EQ(ints->size(), 3);
    }
    EXPECT_FALSE(exists(name + ".VALE"));
}

// Objects made and dropped from Python: the store objects go with them while
// the store is alive; dependencies keep what they need.
TEST_F(Named, ObjectsHeldFromPython) {
    py::dict ns;
    py::exec(R"(
import gc
import libvimbo
lst = libvimbo.ListOfFloats()
lst.setVectorValues([1.0, 2.5])
name = lst.getName()
size = lst.size
values = lst.getValues()
tco = name.ljust(19)[:19] + "._TCO"
vale = name + ".VALE"
exists_before = libvimbo.debugJeveuxExists(vale), libvimbo.debugJeveuxExists(tco)
other = libvimbo.ListOfIntegers("PYINTS")
other.addDependency(lst)
deps = [type(d).__name__ for d in other.getDependencies()]
del lst
gc.collect()
kept = libvimbo.debugJeveuxExists(vale)
other.resetDependencies()
gc.collect()
gone = libvimbo.debugJeveuxExists(vale), libvimbo.debugJeveuxExists(tco)
other.userName = "other"
user = other.userName
other._ptr_sdj = {"a": 1}
sdj = other._ptr_sdj
try:
    libvimbo.DataStructure()
    no_init = False
except TypeError:
    no_init = True
)",
             ns);
    EXPECT_EQ(ns["size"].cast<long>(), 2);
    EXPECT_EQ(ns["values"].cast<std::vector<double>>(), (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(ns["exists_before"].cast<py::tuple>()[0].cast<bool>(), true);
    EXPECT_EQ(ns["exists_before"].cast<py::tuple>()[1].cast<bool>(), true);
    EXPECT_EQ(ns["deps"].cast<std::vector<std::string>>(), (std::vector<std::string>{"ListOfFloats"}));
    EXPECT_TRUE(ns["kept"].cast<bool>());
    EXPECT_FALSE(ns["gone"].cast<py::tuple>()[0].cast<bool>());
    EXPECT_FALSE(ns["gone"].cast<py::tuple>()[1].cast<bool>());
    EXPECT_EQ(ns["user"].cast<std::string>(), "other");
    EXPECT_EQ(ns["sdj"].cast<py::dict>()["a"].cast<int>(), 1);
    EXPECT_TRUE(ns["no_init"].cast<bool>());
}

// Names stay unique across a continuation: the second process reopens the
// saved base, raises its counter past the names found in it, and draws new
// names that none of the saved objects has.
TEST(Continuation, NamesStayUnique) {
    const std::string dir = jvbase::fresh_dir("continuation");
    const int first = objtest::run_phase("Continuation.Phase*", dir, "1");
    ASSERT_EQ(first, 0);
    ASSERT_EQ(objtest::run_phase("Continuation.Phase*", dir, "2"), 0);
}

namespace {

// What the driving package does when it restores the objects of a saved
// base: the counter goes past every automatic name found in it.
void raise_counter_past_saved_names() {
    std::vector<K24> names(2000);
    Int count = 0;
    jelstc("G", "._TCO", 20, 2000, TextTable::of(names.data(), names.size()), count);
    ASSERT_GT(count, 0);
    unsigned long highest = 0;
    for (Int k = 0; k < count; ++k) {
        const std::string base(names[k].sub(1, 8));
        if (base.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        highest = std::max(highest, std::stoul(base, nullptr, 16));
    }
    ResultNaming::initCounter(highest);
}

bool continuation_phase(const char* phase) {
    const char* p = std::getenv("VB_OBJCORE_PHASE");
    return std::getenv("VB_OBJCORE_BASE") != nullptr && p != nullptr && std::string(p) == phase;
}

}  // namespace

TEST(Continuation, PhaseOneSavesObjects) {
    if (!continuation_phase("1")) GTEST_SKIP() << "first process of Continuation.NamesStayUnique";
    objtest::ensure_run();
    // Objects still held at the end of the run: kept in the saved base.
    for (int i = 0; i < 5; ++i) new std::shared_ptr<DataStructure>(std::make_shared<DataStructure>(8, "MAILLAGE"));
    auto* list = new std::shared_ptr<ListOfFloats>(std::make_shared<ListOfFloats>());
    (*list)->setVectorValues({0.5, 1.5});
    (*list)->setTitle("saved list");
    EXPECT_EQ(ResultNaming::getCurrentName(), "00000006");
    jvbase::close_store();
}

TEST(Continuation, PhaseTwoDrawsNewNames) {
    if (!continuation_phase("2")) GTEST_SKIP() << "second process of Continuation.NamesStayUnique";
    objtest::ensure_run();
    EXPECT_TRUE(exists("00000006" + std::string(11, ' ') + "._TCO"));
    raise_counter_past_saved_names();
    EXPECT_EQ(ResultNaming::getCurrentName(), "00000006");
    for (int i = 0; i < 3; ++i) {
        const std::string next = ResultNaming::getCurrentName();
        auto ds = std::make_shared<DataStructure>(8, "MODELE");
        EXPECT_GT(ds->getName(), std::string("00000006"));
        EXPECT_EQ(ds->getType(), "MODELE_SDVIMBO");
        EXPECT_NE(ds->getName(), next);
    }
    // An object restored by its name (as the driving package restores a
    // pickled one) finds its values and title.
    auto restored = std::make_shared<ListOfFloats>("00000006");
    EXPECT_EQ(restored->getValues(), (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(std::string(trim_right(restored->getTitle())), "saved list");
    EXPECT_EQ(restored->getType(), "LISTR8_SDVIMBO");
    // The saved objects are untouched.
    auto saved = std::make_shared<DataStructure>("00000003", 8, "OTHER");
    EXPECT_EQ(saved->getType(), "MAILLAGE_SDVIMBO");
    register_sh_jeveux_status(0);
}

