// Behaviour libraries loaded at run time: a process-wide registry of
// (library path, routine name) -> (library handle, routine address), the
// loading of UMAT routines and the call of a UMAT routine on the kernel's
// behalf. Handles stay open until dllcls (end of a run).
#pragma once
#include <cstddef>
#include <string_view>

#include "vb/types.h"

typedef struct _object PyObject;

// A routine found in a library, and a routine taking a library handle.
typedef void (*FUNC_PTR)();
typedef void (*FUNC_PTR_HANDLE)(void*);

// Registry operations (NUL-terminated texts). The registry is a dict of the
// interpreter keyed by (path, symbol), in insertion order.
extern "C" {
void dll_init();
PyObject* get_dll_register_dict();
// 0 on success, nonzero when the key, the value or the insertion failed.
int libsymb_register(PyObject* dict, const char* libname, const char* symbname, void* handle, FUNC_PTR symbol);
PyObject* _libsymb_to_key(const char* libname, const char* symbname);
// 0, or -1 when absent (the Python error is then pending).
int libsymb_release(PyObject* dict, const char* libname, const char* symbname);
// 1 known, 0 not, -1 on error.
int libsymb_is_known(PyObject* dict, const char* libname, const char* symbname);
void* libsymb_get_handle(PyObject* dict, const char* libname, const char* symbname);
FUNC_PTR libsymb_get_symbol(PyObject* dict, const char* libname, const char* symbname);
// Calls function with every entry's handle; clear = 1 then empties the registry.
void libsymb_apply_on_all(PyObject* dict, FUNC_PTR_HANDLE function, int clear);
void NULL_FUNCTION();
// Loads the library, finds the routine (plain name, then with a trailing
// underscore) and registers it under the name asked; fatal FERMETUR_13 or
// FERMETUR_14 when the library or the routine is missing.
void load_umat_lib(const char* libpath, const char* symbol);
}

// A routine of the UMAT interface: 37 arguments by address (integers 64-bit,
// reals double precision, argument 19 the material name) followed by the
// length of the material name by value, as a Fortran compiler passes it.
typedef void (*UmatFunction)(double* stress, double* statev, double* ddsdde, double* sse, double* spd,
                             double* scd, double* rpl, double* ddsddt, double* drplde, double* drpldt,
                             double* stran, double* dstran, double* time, double* dtime, double* temp,
                             double* dtemp, double* predef, double* dpred, char* cmname, Int* ndi, Int* nshr,
                             Int* ntens, Int* nstatv, double* props, Int* nprops, double* coords, double* drot,
                             double* pnewdt, double* celent, double* dfgrd0, double* dfgrd1, Int* noel, Int* npt,
                             Int* layer, Int* kspt, Int* kstep, Int* kinc, std::size_t cmname_len);

// Kernel entry points (texts fixed-width, trailing blanks ignored).
// Address of the routine of the library (loaded and registered at the first
// request); null when its registration failed.
void umat_get_function(std::string_view libpath, std::string_view symbol, UmatFunction& address);
// Calls the routine at *pfumat with the 37 arguments unchanged, followed by
// the length of cmname up to its terminating NUL (cmname must end with one).
void umatwp(UmatFunction const* pfumat, double* stress, double* statev, double* ddsdde, double* sse,
            double* spd, double* scd, double* rpl, double* ddsddt, double* drplde, double* drpldt, double* stran,
            double* dstran, double* time, double* dtime, double* temp, double* dtemp, double* predef,
            double* dpred, char* cmname, Int* ndi, Int* nshr, Int* ntens, Int* nstatv, double* props,
            Int* nprops, double* coords, double* drot, double* pnewdt, double* celent, double* dfgrd0,
            double* dfgrd1, Int* noel, Int* npt, Int* layer, Int* kspt, Int* kstep, Int* kinc);
// Closes every registered library and releases the registry.
void dllcls();
