// Shared state of the system layer: step stack, options object access,
// protected sections.
#include "sys_support.h"
// (Python.h first)
#include "command_bridge.h"

using namespace vbtest;

TEST(StepStack, PopsBackToTheEnclosingCommandThenNone) {
    init_etape_stack();
    py_exec("A = object(); B = object()");
    PyObject* a = py_eval("A");
    PyObject* b = py_eval("B");
    register_sh_etape(append_etape(a));
    EXPECT_EQ(get_sh_etape(), a);
    register_sh_etape(append_etape(b));
    EXPECT_EQ(get_sh_etape(), b);
    // The stack holds its own references: A and B stay alive without ours.
    const Py_ssize_t ref_b = Py_REFCNT(b);
    PyObject* top = pop_etape();
    register_sh_etape(top);
    EXPECT_EQ(top, a);
    EXPECT_EQ(Py_REFCNT(b), ref_b - 1);
    top = pop_etape();
    register_sh_etape(top);
    EXPECT_EQ(top, Py_None);
    Py_DECREF(top);
    // Popping an empty stack answers None again.
    top = pop_etape();
    EXPECT_EQ(top, Py_None);
    Py_DECREF(top);
    Py_DECREF(a);
    Py_DECREF(b);
}

TEST(StepStack, InitMakesANewEmptyStack) {
    PyObject* first = init_etape_stack();
    py_exec("C = object()");
    PyObject* c = py_eval("C");
    append_etape(c);
    EXPECT_EQ(PyList_Size(first), 1);
    PyObject* second = init_etape_stack();
    EXPECT_EQ(PyList_Size(second), 0);
    PyObject* top = pop_etape();
    EXPECT_EQ(top, Py_None);
    Py_DECREF(top);
    Py_DECREF(c);
}

TEST(ProtectedSections, TenNestedRunAndTheEleventhEndsTheProcess) {
    const int level = get_exc_level();
    for (int i = 0; i < 10; ++i) _new_try();
    EXPECT_EQ(get_exc_level(), level + 10);
    for (int i = 0; i < 10; ++i) _end_try();
    EXPECT_EQ(get_exc_level(), level);
    EXPECT_DEATH(
        {
            dup2(2, 1);
            for (int i = 0; i < 11; ++i) _new_try();
        },
        "AssertionError: too many nested try/except statements: 11");
}

// An options object that records what it is asked, registered for one test.
class RecordingOptions : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = get_sh_params();
        py_exec(
            "class RecordingOptions:\n"
            "    def __init__(self):\n"
            "        self.asked = []\n"
            "        self.values = {'TestMode': True, 'Continue': 3, 'memory': 1000.0, 'getran': None}\n"
            "    def get_option(self, name):\n"
            "        self.asked.append(name)\n"
            "        return self.values.get(name.strip())\n"
            "    def set_option(self, name, value):\n"
            "        self.values[name] = value\n"
            "REC = RecordingOptions()\n");
        rec_ = py_eval("REC");
        register_sh_params(rec_);
    }
    void TearDown() override {
        register_sh_params(saved_);
        Py_XDECREF(rec_);
    }
    PyObject* saved_ = nullptr;
    PyObject* rec_ = nullptr;
};

TEST_F(RecordingOptions, JdcgetPassesTheFullWidthAndReadsIntegers) {
    EXPECT_EQ(jdcget("TestMode"), 1);  // True reads 1
    EXPECT_EQ(jdcget("Continue  "), 3);
    EXPECT_EQ(py_str("REC.asked"), "['TestMode', 'Continue  ']");
    jdcset("sdveri", 1);
    EXPECT_EQ(py_str("REC.values['sdveri']"), "1");
}

TEST_F(RecordingOptions, JdcgetOfARealOrAMissingOptionAborts) {
    EXPECT_SYSTEM_ABORT(jdcget("memory"), "Seuls les attributs de type entier peuvent etre recuperes !");
    EXPECT_SYSTEM_ABORT(jdcget("absent"), "Seuls les attributs de type entier peuvent etre recuperes !");
}

TEST_F(RecordingOptions, JdcgetAbortsWhenTheCallFails) {
    py_exec("def failing(name):\n    raise KeyError('no option ' + name)\nREC.get_option = failing\n");
    EXPECT_SYSTEM_ABORT(jdcget("TestMode"), "erreur dans JDCGET(.|\n)*KeyError");
}

TEST(OptionsObject, GetJdcAttrAnswersAttributesOrAPendingError) {
    PyObject* getran = GetJdcAttr("getran");
    ASSERT_NE(getran, nullptr);
    EXPECT_TRUE(PyCallable_Check(getran));
    Py_DECREF(getran);
    EXPECT_EQ(GetJdcAttr("no_such_attribute"), nullptr);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_AttributeError));
    PyErr_Clear();
    // Before any registration it fails the same way.
    PyObject* saved = get_sh_params();
    register_sh_params(nullptr);
    EXPECT_EQ(GetJdcAttr("getran"), nullptr);
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_AttributeError));
    PyErr_Clear();
    register_sh_params(saved);
}

TEST(OptionsObject, RandomNumbersFollowTheSeed) {
    iniran(5);
    double a = 0.0, b = 0.0;
    getran(a);
    getran(b);
    py_exec("import random\nR = random.Random(5)\nEXPECTED = (R.random(), R.random())\n");
    PyObject* expected = py_eval("EXPECTED");
    ASSERT_NE(expected, nullptr);
    EXPECT_DOUBLE_EQ(a, PyFloat_AsDouble(PyTuple_GetItem(expected, 0)));
    EXPECT_DOUBLE_EQ(b, PyFloat_AsDouble(PyTuple_GetItem(expected, 1)));
    EXPECT_NE(a, b);
    Py_DECREF(expected);
}
