// Store objects seen from Python: vectors and collections of every value
// type come back as tuples of the right Python types; attributes, existence
// and the objects of a base; the store's marks and work vector are left as
// they were.
#include "helpers/fatal_capture.h"
#include "jeveux/store_fixture.h"
#include "pyserv_support.h"

using pstest::call_repr;

class StoreFunctions : public ::testing::Test {
  protected:
    void SetUp() override {
        jvtest::ensure_store();
        jemarq();
        jevema(level_);
    }
    void TearDown() override {
        Int level = 0;
        jevema(level);
        EXPECT_EQ(level, level_) << "a store function left a mark open";
        Int iret = 0;
        jeexin("&&GETCON.PTEUR_NOM", iret);
        EXPECT_EQ(iret, 0) << "the work vector of getcon was left";
        jedetc(" ", "&&PYS", 1);
        jedema();
    }
    Int level_ = 0;
};

TEST_F(StoreFunctions, VectorsOfEveryTypeAsTuples) {
    Int a = 0;
    wkvect("&&PYS.R", "V V R", 3, a);
    for (Int k = 1; k <= 3; ++k) zr(a + k - 1) = 0.5 * k;
    wkvect("&&PYS.I", "V V I", 2, a);
    zi(a) = -7;
    zi(a + 1) = Int{1} << 40;
    wkvect("&&PYS.S", "V V S", 2, a);
    zi4(a) = 3;
    zi4(a + 1) = -4;
    wkvect("&&PYS.C", "V V C", 1, a);
    zc(a) = Complex(1.0, -2.0);
    wkvect("&&PYS.K8", "V V K8", 2, a);
    zk8(a) = std::string_view("AB");
    zk8(a + 1) = std::string_view("CDEFGHIJ");
    wkvect("&&PYS.K80", "V V K80", 1, a);
    zk80(a) = std::string_view("LINE");
    struct Case {
        const char* args;
        std::string expected;
    } cases[] = {
        {"('&&PYS.ABSENT',)", "None"},
        {"('&&PYS.R',)", "(0.5, 1.0, 1.5)"},
        {"('&&PYS.R', 1, 2)", "(1.0, 1.5)"},
        {"('&&PYS.I',)", "(-7, 1099511627776)"},
        {"('&&PYS.S',)", "(3, -4)"},
        {"('&&PYS.C',)", "((1-2j),)"},
        {"('&&PYS.K8',)", "('AB      ', 'CDEFGHIJ')"},
        {"('&&PYS.K80',)", "('LINE" + std::string(76, ' ') + "',)"},
    };
    for (const Case& c : cases) EXPECT_EQ(call_repr("vimbo", "getvectjev", c.args), c.expected) << c.args;
    EXPECT_EQ(call_repr("vimbo", "getvectjev", "(3,)"), "<TypeError>");
    // A window that leaves the vector is refused rather than read past its end.
    for (const char* args : {"('&&PYS.R', 1)", "('&&PYS.R', 2, 2)", "('&&PYS.R', -1, 1)", "('&&PYS.R', 0, -2)"})
        EXPECT_EQ(call_repr("vimbo", "getvectjev", args), "<IndexError>") << args;
}

TEST_F(StoreFunctions, RepertoryOfNamesGivesItsNames) {
    jecreo("&&PYS.REPE", "V N K16");
    jeecra("&&PYS.REPE", "NOMMAX", 2);
    jecroc(jexnom("&&PYS.REPE", "FIRST"));
    jecroc(jexnom("&&PYS.REPE", "SECOND"));
    EXPECT_EQ(call_repr("vimbo", "getvectjev", "('&&PYS.REPE',)"),
              "('FIRST           ', 'SECOND          ')");
}

TEST_F(StoreFunctions, CollectionsAsDicts) {
    EXPECT_EQ(call_repr("vimbo", "getcolljev", "('&&PYS.NOCOLL',)"), "{}");
    jecrec("&&PYS.NAMED", "V V R", "NO", "DISPERSE", "VARIABLE", 3);
    Int a = 0;
    jecroc(jexnom("&&PYS.NAMED", "M1"));
    jeecra(jexnom("&&PYS.NAMED", "M1"), "LONMAX", 2);
    jeveuo(jexnom("&&PYS.NAMED", "M1"), "E", a);
    zr(a) = 1.0;
    zr(a + 1) = 2.0;
    jecroc(jexnom("&&PYS.NAMED", "M2"));
    jeecra(jexnom("&&PYS.NAMED", "M2"), "LONMAX", 1);
    jeveuo(jexnom("&&PYS.NAMED", "M2"), "E", a);
    zr(a) = 3.0;
    const std::string pad(22, ' ');
    EXPECT_EQ(call_repr("vimbo", "getcolljev", "('&&PYS.NAMED',)"),
              "{'M1" + pad + "': (1.0, 2.0), 'M2" + pad + "': (3.0,)}");

    // Numbered, with a member never created: keys are numbers, that member None.
    jecrec("&&PYS.NUM", "V V S", "NU", "DISPERSE", "VARIABLE", 3);
    jeecra(jexnum("&&PYS.NUM", 1), "LONMAX", 1);
    jeveuo(jexnum("&&PYS.NUM", 1), "E", a);
    zi4(a) = 9;
    jeecra(jexnum("&&PYS.NUM", 3), "LONMAX", 1);
    jeveuo(jexnum("&&PYS.NUM", 3), "E", a);
    zi4(a) = 11;
    EXPECT_EQ(call_repr("vimbo", "getcolljev", "('&&PYS.NUM',)"), "{1: (9,), 2: None, 3: (11,)}");
}

TEST_F(StoreFunctions, AttributesExistenceAndObjectsOfABase) {
    Int a = 0;
    wkvect("&&PYS.ATTR", "V V R", 4, a);
    EXPECT_EQ(call_repr("vimbo", "jeveux_getattr", "('&&PYS.ATTR', 'LONMAX')"), "(4, '" + std::string(32, ' ') + "')");
    EXPECT_EQ(call_repr("vimbo", "jeveux_getattr", "('&&PYS.ATTR', 'TYPE')"), "(0, 'R" + std::string(31, ' ') + "')");
    EXPECT_EQ(call_repr("vimbo", "jeveux_exists", "('&&PYS.ATTR',)"), "True");
    EXPECT_EQ(call_repr("vimbo", "jeveux_exists", "('&&PYS.UNKNOWN',)"), "False");

    PyObject* names = pstest::call("vimbo", "jeveux_getobjects", "('V',)");
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(PyList_Check(names));
    bool found = false;
    for (Py_ssize_t i = 0; i < PyList_Size(names); ++i) {
        const std::string n = PyUnicode_AsUTF8(PyList_GetItem(names, i));
        EXPECT_EQ(n.size(), 24u);
        if (n == "&&PYS.ATTR" + std::string(14, ' ')) found = true;
    }
    EXPECT_TRUE(found);
    Py_DECREF(names);
}

TEST(StoreFunctionsDeath, BaseOfTwoCharactersAbortsTheRun) {
    jvtest::ensure_store();
    EXPECT_SYSTEM_ABORT(Py_XDECREF(pstest::call("vimbo", "jeveux_getobjects", "('GV',)")),
                        "le type de base doit etre 1 caractere");
}

TEST(StoreFunctionsErrors, KernelErrorComesBackAsVimboErrorWithItsKey) {
    jvtest::ensure_store();
    use_exception_mode();
    vbtest::py_exec("import libvimbo");
    Int level = 0;
    jevema(level);
    testing::internal::CaptureStdout();
    // More than 24 significant characters: a failed assertion of getcon.
    PyObject* res = pstest::call("vimbo", "getvectjev", "('&&PYS.' + 'X' * 20,)");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(res, nullptr);
    PyObject *type = nullptr, *value = nullptr, *tb = nullptr;
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);
    PyObject* error_class = vbtest::py_eval("libvimbo.VimboError");
    EXPECT_TRUE(PyErr_GivenExceptionMatches(type, error_class));
    Py_XDECREF(error_class);
    PyObject* args = PyObject_GetAttrString(value, "args");
    EXPECT_STREQ(PyUnicode_AsUTF8(PyTuple_GetItem(args, 0)), "DVP_1");
    Py_XDECREF(args);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);
    EXPECT_EQ(get_exc_level(), 0);  // the protected section was closed
    // With the store's status down (no jeveux_init here) the message service
    // leaves the marks to the caller; a run closes them all.
    Int after = 0;
    jevema(after);
    for (; after > level; --after) jedema();
}
