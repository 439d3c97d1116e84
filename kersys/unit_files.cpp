#include "unit_files.h"

#include <Python.h>
#include <hdf5.h>
#include <med.h>

#include <cstdio>
#include <string>

#include "shared_variables.h"
#include "system_abort.h"
#include "vb/text.h"

namespace {

// The unit manager of the driving package (new reference); ends the run when absent.
PyObject* unit_manager(const char* what) {
    PyObject* params = get_sh_params();
    PyObject* manager = params ? PyObject_GetAttrString(params, "logical_unit") : nullptr;
    if (manager == nullptr) PRE_myabort("logical_unit", __LINE__, what);
    return manager;
}

}  // namespace

extern "C" {

int openLogicalUnitFile(const char* name, int type, int access) {
    static const char* kError = "Error calling `LogicalUnitFile.open`.";
    PyObject* manager = unit_manager(kError);
    PyObject* answer = PyObject_CallMethod(manager, "open", "sll", name, static_cast<long>(type),
                                           static_cast<long>(access));
    if (answer == nullptr) PRE_myabort("logical_unit", __LINE__, kError);
    int unit = -1;
    PyObject* attr = PyObject_GetAttrString(answer, "unit");
    if (attr != nullptr && PyLong_Check(attr)) {
        unit = static_cast<int>(PyLong_AsLong(attr));
    }
    if (PyErr_Occurred()) PyErr_Clear();
    Py_XDECREF(attr);
    Py_DECREF(answer);
    Py_DECREF(manager);
    return unit;
}

void releaseLogicalUnitFile(int unit) {
    static const char* kError = "Error calling `LogicalUnitFile.release_from_number`.";
    PyObject* manager = unit_manager(kError);
    PyObject* answer = PyObject_CallMethod(manager, "release_from_number", "l", static_cast<long>(unit));
    if (answer == nullptr) PRE_myabort("logical_unit", __LINE__, kError);
    Py_DECREF(answer);
    Py_DECREF(manager);
}
}

void lihdfv(Int& major, Int& minor, Int& release) {
    unsigned ma = 0, mi = 0, re = 0;
    H5get_libversion(&ma, &mi, &re);
    major = ma;
    minor = mi;
    release = re;
}

void limedv(Int& major, Int& minor, Int& release) {
    med_int ma = 0, mi = 0, re = 0;
    MEDlibraryNumVersion(&ma, &mi, &re);
    major = ma;
    minor = mi;
    release = re;
}

void liscov(Int& major, Int& minor, Int& release) {
    major = 7;
    minor = 0;
    release = 16;
}

Int hdfopf(std::string_view name) {
    const std::string path(trim_right(name));
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    // The version the system is built against is the one of the headers it
    // was compiled with; the library checks it against itself.
    H5check_version(H5_VERS_MAJOR, H5_VERS_MINOR, H5_VERS_RELEASE);
    H5open();
    const hid_t id = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    return id < 0 ? -1 : static_cast<Int>(id);
}

Int hdfclf(Int id) {
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    return H5Fclose(static_cast<hid_t>(id)) < 0 ? -1 : 0;
}

void utflsh(Int& status) { status = std::fflush(nullptr) == 0 ? 0 : 1; }
