// Command objects made by the object layer.
#include "Supervis/CommandSyntax.h"

#include <Python.h>

#include <stdexcept>

#include "Utilities/DoluConvertibleValue.h"
#include "shared_variables.h"

namespace {
// The syntax class of the run (owned), shared by every command made until the
// next free().
PyObject* gSyntaxClass = nullptr;
}  // namespace

void _check_py() {
    if (gSyntaxClass != nullptr) return;
    gSyntaxClass = GetJdcAttr("syntax");
}

CommandSyntax::CommandSyntax(const std::string& name) : _commandName(name), _pyObject(nullptr) {
    _check_py();
    PyObject* cmd = nullptr;
    if (gSyntaxClass != nullptr) cmd = PyObject_CallFunction(gSyntaxClass, "s", _commandName.c_str());
    if (cmd == nullptr) {
        PyErr_Clear();
        // Without a command object no free() follows: the class is dropped
        // here, so that the next command asks the options object again.
        Py_CLEAR(gSyntaxClass);
        throw std::runtime_error("Error during `CommandSyntax.__init__`.");
    }
    _pyObject = cmd;
    append_etape(_pyObject);
    register_sh_etape(_pyObject);
}

CommandSyntax::~CommandSyntax() {
    // A failing free() of the command object cannot leave a destructor: the
    // step stack is restored and the Python error is dropped.
    try {
        free();
    } catch (const std::exception&) {
    }
}

void CommandSyntax::free() {
    if (_pyObject == nullptr) return;
    register_sh_etape(pop_etape());
    PyObject* res = PyObject_CallMethod(_pyObject, "free", nullptr);
    const bool failed = res == nullptr;
    Py_XDECREF(res);
    Py_CLEAR(_pyObject);
    Py_CLEAR(gSyntaxClass);
    if (failed) {
        PyErr_Clear();
        throw std::runtime_error("Error calling `CommandSyntax.free`.");
    }
}

void CommandSyntax::setResult(const std::string& resultName, const std::string& resultType) const {
    PyObject* res = PyObject_CallMethod(_pyObject, "setResult", "ss", resultName.c_str(), resultType.c_str());
    if (res == nullptr) {
        PyErr_Clear();
        throw std::runtime_error("Error calling `CommandSyntax.setResult`.");
    }
    Py_DECREF(res);
}

void CommandSyntax::define(_object* keywords, bool checkSyntax) {
    PyObject* method = PyObject_GetAttrString(_pyObject, "define");
    if (method == nullptr) throw pybind11::error_already_set();
    PyObject* args = PyTuple_Pack(1, keywords);
    PyObject* kwargs = PyDict_New();
    PyDict_SetItemString(kwargs, "check_syntax", checkSyntax ? Py_True : Py_False);
    PyObject* res = PyObject_Call(method, args, kwargs);
    Py_DECREF(kwargs);
    Py_DECREF(args);
    Py_DECREF(method);
    if (res == nullptr) throw pybind11::error_already_set();
    Py_DECREF(res);
}

void CommandSyntax::define(const SyntaxMapContainer& syntax) {
    PyObject* dict = syntax.convertToPythonDictionnary();
    try {
        define(dict, false);
    } catch (...) {
        Py_DECREF(dict);
        throw;
    }
    Py_DECREF(dict);
}

void CommandSyntax::define(const DoluConvertibleSyntax& syntax) { define(syntax.toSyntaxMapContainer()); }

void CommandSyntax::debugPrint() const {
    PyObject* res = PyObject_CallMethod(_pyObject, "__repr__", nullptr);
    if (res == nullptr) {
        PyErr_Clear();
        throw std::runtime_error("Error calling `CommandSyntax.__repr__`.");
    }
    Py_DECREF(res);
}
