// Saved command keywords: the normalised dictionary built from what Python
// gives, objects of the object layer replaced by their names.
#include <Python.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include "Utilities/SyntaxSaver.h"
#include "objcore_support.h"

namespace py = pybind11;

namespace {

class Saved : public ::testing::Test {
  protected:
    py::dict ns;
    void SetUp() override {
        objtest::ensure_run();
        py::exec(R"(
import libvimbo
lst = libvimbo.ListOfFloats("SAVED_LIST")
class Pair:
    def keys(self):
        return ["A"]
    def __getitem__(self, key):
        return 1.5
)",
                 ns);
    }
    // The saved dictionary's repr, or the failure.
    std::string saved(const char* keywords) {
        py::object kw = py::eval(keywords, ns);
        try {
            SyntaxSaver s("DEFI_TEST", 7, kw.ptr());
            EXPECT_EQ(s.getOperatorNumber(), 7);
            return py::repr(py::reinterpret_borrow<py::object>(s.getSyntax())).cast<std::string>();
        } catch (const py::cast_error&) {
            return "cast error";
        } catch (py::error_already_set& e) {
            return std::string("error ") + e.type().attr("__name__").cast<std::string>();
        } catch (const std::exception& e) {
            return std::string("exception ") + e.what();
        }
    }
};

}  // namespace

TEST_F(Saved, NormalisedKeywords) {
    const struct {
        const char* given;
        const char* saved;
    } cases[] = {
        {"{'Z': 1, 'A': 'x', 'M': 2.5}", "{'A': 'x', 'M': 2.5, 'Z': 1}"},
        {"{'OBJ': lst}", "{'OBJ': 'SAVED_LIST         '}"},
        {"{'T': (1.0, 2.0, 3.0)}", "{'T': [1.0, 2.0, 3.0]}"},
        {"{'L': [1.5, 2]}", "{'L': [1.5, 2.0]}"},
        {"{'B': True}", "{'B': 1}"},
        {"{'C': 1+2j}", "{'C': (1+2j)}"},
        {"{'F': {'N': 1, 'V': [1, 2]}}", "{'F': [{'N': 1, 'V': [1, 2]}]}"},
        {"{'F': [{'N': 1}, Pair()]}", "{'F': [{'N': 1}, {'A': 1.5}]}"},
        {"{'OBJS': [lst, lst], 'K': 'kept'}", "{'K': 'kept'}"},
        {"{'F': {'OBJ': lst, 'S': ['a', 'b']}}", "{'F': [{'OBJ': 'SAVED_LIST         ', 'S': ['a', 'b']}]}"},
        {"{'I': [1, 2.5]}", "cast error"},
        {"{'E': []}", "error IndexError"},
        {"{'N': None}", "cast error"},
        {"{'F': {'D': {'x': 1}}}", "exception Not allowed"},
    };
    for (const auto& c : cases) EXPECT_EQ(saved(c.given), c.saved) << c.given;
    // The caller's dictionary is not modified.
    py::dict kw = py::eval("{'T': (1.0,), 'F': {'N': 1}}", ns);
    SyntaxSaver s("X", 1, kw.ptr());
    EXPECT_EQ(py::repr(kw).cast<std::string>(), "{'T': (1.0,), 'F': {'N': 1}}");
}
