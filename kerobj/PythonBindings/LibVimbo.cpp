// Init of the Python module libvimbo.
#include <pybind11/pybind11.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL VIMBO_KEROBJ_ARRAY_API
#include <numpy/arrayobject.h>

#include <cstring>
#include <string>

#include "PythonBindings/DataStructureInterface.h"
#include "PythonBindings/DebugInterface.h"
#include "Messages/setLoggingLevel.h"
#include "PythonBindings/FortranInterface.h"
#include "PythonBindings/ListOfValuesInterface.h"
#include "PythonBindings/ResultNamingInterface.h"
#include "Supervis/Exceptions.h"
#include "Supervis/ExceptionsBinding.h"
#include "Utilities/SyntaxSaver.h"

namespace py = pybind11;

extern "C" void initVimboModules();

namespace {

// The interpreter must be the version the module was built for: the major and
// minor numbers, followed by a point or by the end of the version string.
bool interpreter_matches(const char* compiled, const char* running) {
    const std::size_t n = std::strlen(compiled);
    if (std::strncmp(running, compiled, n) != 0) return false;
    return !(running[n] >= '0' && running[n] <= '9');
}

// Sets the Python error for a failed NumPy import step.
int numpy_failure(PyObject* type, const char* text) {
    if (!PyErr_Occurred()) PyErr_SetString(type, text);
    return -1;
}

int import_numpy_table() {
    PyObject* numpy = PyImport_ImportModule("numpy._core._multiarray_umath");
    if (numpy == nullptr && PyErr_ExceptionMatches(PyExc_ModuleNotFoundError)) {
        PyErr_Clear();
        numpy = PyImport_ImportModule("numpy.core._multiarray_umath");
    }
    if (numpy == nullptr) return -1;
    PyObject* capsule = PyObject_GetAttrString(numpy, "_ARRAY_API");
    Py_DECREF(numpy);
    if (capsule == nullptr) return numpy_failure(PyExc_AttributeError, "_ARRAY_API not found");
    if (!PyCapsule_CheckExact(capsule)) {
        Py_DECREF(capsule);
        return numpy_failure(PyExc_RuntimeError, "_ARRAY_API is not PyCapsule object");
    }
    PyArray_API = static_cast<void**>(PyCapsule_GetPointer(capsule, nullptr));
    Py_DECREF(capsule);
    if (PyArray_API == nullptr) return numpy_failure(PyExc_RuntimeError, "_ARRAY_API is NULL pointer");
    if (PyArray_GetNDArrayCVersion() > 0x2000000u) {
        PyArray_API = nullptr;
        return numpy_failure(PyExc_RuntimeError, "module compiled against an older ABI version of numpy");
    }
    if (PyArray_GetNDArrayCFeatureVersion() < 0x10u) {
        PyArray_API = nullptr;
        return numpy_failure(PyExc_RuntimeError, "module compiled against a newer API version of numpy");
    }
    if (PyArray_GetEndianness() != NPY_CPU_LITTLE) {
        PyArray_API = nullptr;
        return numpy_failure(PyExc_RuntimeError, "FATAL: module compiled as little endian, but detected "
                                                 "different endianness at runtime");
    }
    return 0;
}

}  // namespace

// Imports NumPy's array interface into this library. A failure is printed and
// the module goes on without a usable table.
int numpyInitialize() {
    if (import_numpy_table() == 0) return 0;
    PyErr_Print();
    PyErr_SetString(PyExc_ImportError, "numpy._core.multiarray failed to import");
    return -1;
}

extern "C" __attribute__((visibility("default"))) PyObject* PyInit_libvimbo() {
    const char* compiled = PYBIND11_TOSTRING(PY_MAJOR_VERSION) "." PYBIND11_TOSTRING(PY_MINOR_VERSION);
    const char* running = Py_GetVersion();
    if (!interpreter_matches(compiled, running)) {
        PyErr_Format(PyExc_ImportError,
                     "Python version mismatch: module was compiled for Python %s, but the interpreter "
                     "version is incompatible: %s.",
                     compiled, running);
        return nullptr;
    }
    pybind11::detail::get_internals();
    static PyModuleDef def;
    auto m = py::module_::create_extension_module("libvimbo", nullptr, &def);
    if (numpyInitialize() != 0) {
        // The failure was printed; the module imports without NumPy's table.
        PyErr_Print();
    }
    initVimboModules();
    try {
        py::options options;  // restores the documentation options on every way out
        options.disable_enum_members_docstring();

        m.add_object("_cleanup", py::capsule([]() { jeveux_finalize(0); }));
        createExceptions(m);
        m.def("raiseVimboError", &raiseVimboError, py::arg("idmess") = std::string("VIDE_1"));

        exportDataStructureToPython(m);
        exportDebugToPython(m);
        exportFortranToPython(m);
        exportResultNamingToPython(m);
        exportListOfFloatsToPython(m);
        exportListOfIntegersToPython(m);
        exportSetLoggingLevelToPython(m);
        exportSyntaxSaverToPython(m);
        return m.release().ptr();
    } catch (py::error_already_set& e) {
        py::raise_from(e, PyExc_ImportError, "initialization failed");
        return nullptr;
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_ImportError, e.what());
        return nullptr;
    }
}
