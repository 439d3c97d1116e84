// Init of the Python module libvimbo.
#include <pybind11/pybind11.h>

#include <cstring>
#include <string>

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

}  // namespace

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
    initVimboModules();
    return m.release().ptr();
}
