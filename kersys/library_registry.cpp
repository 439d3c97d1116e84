// Registry of behaviour libraries loaded at run time and the UMAT entry
// points of the kernel. The registry is process-wide state of this file only.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "conversions.h"
#include "library_registry.h"
#include "supervis/utmess.h"

namespace {

// DLL_DICT: created at its first use, released by dllcls.
PyObject* gDllDict = nullptr;

void close_library(void* handle) { dlclose(handle); }

// A C string of a kernel text without its trailing blanks.
std::string c_text(std::string_view text) {
    char* s = MakeCStrFromFStr(text.data(), text.size());
    std::string out(s);
    FreeStr(s);
    return out;
}

// The value (handle, address) of an entry; nullptr when absent (no error left).
PyObject* entry_of(PyObject* dict, const char* libname, const char* symbname) {
    if (dict == nullptr) return nullptr;
    PyObject* key = _libsymb_to_key(libname, symbname);
    if (key == nullptr) {
        PyErr_Clear();
        return nullptr;
    }
    PyObject* value = PyDict_GetItemWithError(dict, key);
    Py_DECREF(key);
    if (value == nullptr) PyErr_Clear();
    return value;
}

}  // namespace

extern "C" {

void dll_init() {
    if (gDllDict == nullptr) gDllDict = PyDict_New();
}

PyObject* get_dll_register_dict() {
    dll_init();
    return gDllDict;
}

PyObject* _libsymb_to_key(const char* libname, const char* symbname) {
    return Py_BuildValue("(ss)", libname, symbname);
}

int libsymb_register(PyObject* dict, const char* libname, const char* symbname, void* handle, FUNC_PTR symbol) {
    PyObject* key = _libsymb_to_key(libname, symbname);
    if (key == nullptr) return 1;
    PyObject* value = Py_BuildValue("(NN)", PyLong_FromVoidPtr(handle),
                                    PyLong_FromVoidPtr(reinterpret_cast<void*>(symbol)));
    if (value == nullptr) {
        Py_DECREF(key);
        return 1;
    }
    const int rc = PyDict_SetItem(dict, key, value);
    Py_DECREF(key);
    Py_DECREF(value);
    return rc != 0 ? 1 : 0;
}

int libsymb_release(PyObject* dict, const char* libname, const char* symbname) {
    PyObject* key = _libsymb_to_key(libname, symbname);
    if (key == nullptr) return -1;
    const int rc = PyDict_DelItem(dict, key);
    Py_DECREF(key);
    return rc == 0 ? 0 : -1;
}

int libsymb_is_known(PyObject* dict, const char* libname, const char* symbname) {
    PyObject* key = _libsymb_to_key(libname, symbname);
    if (key == nullptr) return -1;
    const int rc = PyDict_Contains(dict, key);
    Py_DECREF(key);
    return rc;
}

void* libsymb_get_handle(PyObject* dict, const char* libname, const char* symbname) {
    PyObject* value = entry_of(dict, libname, symbname);
    return value ? PyLong_AsVoidPtr(PyTuple_GetItem(value, 0)) : nullptr;
}

FUNC_PTR libsymb_get_symbol(PyObject* dict, const char* libname, const char* symbname) {
    PyObject* value = entry_of(dict, libname, symbname);
    return value ? reinterpret_cast<FUNC_PTR>(PyLong_AsVoidPtr(PyTuple_GetItem(value, 1))) : nullptr;
}

void libsymb_apply_on_all(PyObject* dict, FUNC_PTR_HANDLE function, int clear) {
    if (dict == nullptr) return;
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (PyDict_Next(dict, &pos, &key, &value)) function(PyLong_AsVoidPtr(PyTuple_GetItem(value, 0)));
    if (clear == 1) PyDict_Clear(dict);
}

void NULL_FUNCTION() {}

void load_umat_lib(const char* libpath, const char* symbol) {
    std::printf("Loading '%s'... ", libpath);
    std::fflush(stdout);
    void* handle = dlopen(libpath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::printf("\n%s\n", dlerror());
        std::fflush(stdout);
        const FixedText<128> kind("UMAT"), path(libpath);
        utmess("F", "FERMETUR_13", {.valk = {kind, path}});
        return;
    }
    std::printf("searching symbol '%s'... ", symbol);
    dlerror();
    void* address = dlsym(handle, symbol);
    const char* err = dlerror();
    if (err != nullptr) {
        const std::string underscored = std::string(symbol) + "_";
        std::printf("trying symbol '%s'... ", underscored.c_str());
        address = dlsym(handle, underscored.c_str());
        err = dlerror();
        if (err != nullptr) {
            std::printf("\n%s\n", err);
            std::fflush(stdout);
            // The library is of no use without its routine: release this load.
            dlclose(handle);
            const FixedText<128> kind("UMAT"), path(libpath), name(symbol);
            utmess("F", "FERMETUR_14", {.valk = {kind, path, name}});
            return;
        }
    }
    std::printf("found\n");
    std::fflush(stdout);
    if (libsymb_register(get_dll_register_dict(), libpath, symbol, handle, reinterpret_cast<FUNC_PTR>(address)) != 0) {
        PyErr_Clear();
        std::printf("Registering of '%s' and '%s' failed!\n", libpath, symbol);
        std::fflush(stdout);
    }
}

}  // extern "C"

void umat_get_function(std::string_view libpath, std::string_view symbol, UmatFunction& address) {
    PyObject* dict = get_dll_register_dict();
    const std::string path = c_text(libpath);
    const std::string name = c_text(symbol);
    if (libsymb_is_known(dict, path.c_str(), name.c_str()) != 1) {
        PyErr_Clear();
        load_umat_lib(path.c_str(), name.c_str());
    }
    address = reinterpret_cast<UmatFunction>(libsymb_get_symbol(dict, path.c_str(), name.c_str()));
}

void umatwp(UmatFunction const* pfumat, double* stress, double* statev, double* ddsdde, double* sse,
            double* spd, double* scd, double* rpl, double* ddsddt, double* drplde, double* drpldt, double* stran,
            double* dstran, double* time, double* dtime, double* temp, double* dtemp, double* predef,
            double* dpred, char* cmname, Int* ndi, Int* nshr, Int* ntens, Int* nstatv, double* props,
            Int* nprops, double* coords, double* drot, double* pnewdt, double* celent, double* dfgrd0,
            double* dfgrd1, Int* noel, Int* npt, Int* layer, Int* kspt, Int* kstep, Int* kinc) {
    (*pfumat)(stress, statev, ddsdde, sse, spd, scd, rpl, ddsddt, drplde, drpldt, stran, dstran, time, dtime, temp,
              dtemp, predef, dpred, cmname, ndi, nshr, ntens, nstatv, props, nprops, coords, drot, pnewdt, celent,
              dfgrd0, dfgrd1, noel, npt, layer, kspt, kstep, kinc, std::strlen(cmname));
}

void dllcls() {
    PyObject* dict = get_dll_register_dict();
    libsymb_apply_on_all(dict, close_library, 1);
    Py_DECREF(dict);
    gDllDict = nullptr;
}
