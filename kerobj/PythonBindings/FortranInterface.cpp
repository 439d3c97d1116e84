// Kernel entry points of the module libvimbo and their registration.
#include "PythonBindings/FortranInterface.h"

#include "ParallelUtilities/MPIHelpers.h"
#include "Supervis/ObjectLayerStops.h"
#include "shared_variables.h"
#include "supervis/runtime_services.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {

// Pops the step stack on every way out of call_oper.
struct StepGuard {
    ~StepGuard() { register_sh_etape(pop_etape()); }
};

}  // namespace

void jeveux_init(int mpi_comm) {
    vimbo_mpi_init(mpi_comm);
    ibmain();
    register_sh_jeveux_status(1);
}

void jeveux_finalize(Int options) {
    if (get_sh_jeveux_status() != 1) return;
    op9999(options);
    register_sh_jeveux_status(0);
}

void call_oper(PyObject* syntax, int jxveri) {
    const Int jx = jxveri;
    append_etape(syntax);
    register_sh_etape(syntax);
    StepGuard guard;
    expass(jx);
}

void call_oper_init() { execop(8888); }

void call_cmd_ctxt_enter() { cmd_ctxt_enter(); }

void call_cmd_ctxt_exit() { cmd_ctxt_exit(); }

void call_affich(const std::string& code, const std::string& text) { affich(code, text); }

void call_print(const std::string& text) { affich("MESSAGE", text); }

void jeveux_delete(const std::string& prefix) { detrsd(" ", prefix); }

std::string onFatalError(const std::string& value) {
    K16 out;
    Int lout = 0;
    if (value == "INIT" || value == "ABORT" || value == "EXCEPTION" || value == "EXCEPTION+VALID")
        onerrf(value, out, lout);
    else
        onerrf(" ", out, lout);
    return std::string(out.data(), static_cast<std::size_t>(lout));
}

void call_matfpe(int value) {
    if (value != 1 && value != -1) AS_ABORT("Invalid value: expecting -1 or 1");
    matfpe(value);
}

void set_option(const std::string& name, Int value) {
    PyObject* res =
        PyObject_CallMethod(get_sh_params(), "set_option", "sL", name.c_str(), static_cast<long long>(value));
    if (res == nullptr) throw py::error_already_set();
    Py_DECREF(res);
}

void exportFortranToPython(py::module_& mod) {
    mod.def("jeveux_init", &jeveux_init, R"(
Initialize the memory manager (Jeveux).

Arguments:
    mpi_comm (int): Identifier of MPI communicator (from ``py2f()``).
        )",
            py::arg("mpi_comm"));
    mod.def("jeveux_finalize", &jeveux_finalize, R"(
Finalize the memory manager (Jeveux).
        )");
    mod.def(
        "call_oper", [](py::object syntax, int jxveri) { call_oper(syntax.ptr(), jxveri); }, R"(
Call a Fortran operator ('op' subroutine).

Arguments:
    syntax (CommandSyntax): Object containing the user syntax.
    jxveri (int): If non null `JXVERI` is called after calling the operator.
        )",
            py::arg("syntax"), py::arg("jxveri"));
    mod.def("call_oper_init", &call_oper_init, R"(
Execute initializations before and after operator but without executing any
operator.
        )");
    mod.def("cmd_ctxt_enter", &call_cmd_ctxt_enter, R"(
Call Fortran 'cmd_ctxt_enter' subroutine.
        )");
    mod.def("cmd_ctxt_exit", &call_cmd_ctxt_exit, R"(
Call Fortran 'cmd_ctxt_exit' subroutine.
        )");
    mod.def("write", &call_print, R"(
Print a string using the fortran subroutine.

Arguments:
    text (str): Text to be printed.
        )",
            py::arg("text"));
    mod.def("affich", &call_affich, R"(
Print a string using the fortran subroutine on an internal file.

Arguments:
    code (str): Code name of the internal file : 'MESSAGE' or 'CODE'.
    text (str): Text to be printed.
        )",
            py::arg("code"), py::arg("text"));
    mod.def("jeveux_status", &get_sh_jeveux_status, R"(
Return the status of the Jeveux memory manager.

Returns:
    int: 0 after initialization and after shutdown, 1 during the execution.
        )");
    mod.def("jeveux_delete", &jeveux_delete, R"(
Force manual deletion of Jeveux objects.

Warning: Use only for debugging usages, it is dangerous for objects integrity
and cpu consuming.

Arguments:
    prefix (str): Root name of the Jeveux datastructure.
        )",
            py::arg("prefix"));
    mod.def(
        "deleteTemporaryObjects",
        []() {
            deletetemporaryobjects();
            return true;
        },
        R"(
Delete temporary Jeveux objects
        )");
    mod.def(
        "deleteCachedObjects",
        []() {
            deletecachedobjects();
            return true;
        },
        R"(
Delete temporary and cached Jeveux objects (temporary, matrix, base, ...)
        )");
    mod.def("onFatalError", &onFatalError, R"(
Get/set the behavior in case of error.

Arguments:
    value (str, optional): Set the new behavior in case of error (one of "ABORT",
        "EXCEPTION", "EXCEPTION+VALID" or "INIT"). If `value` is not provided,
        the current behavior is returned.

Returns:
    str: Current value
        )",
            py::arg("value") = std::string());
    mod.def("matfpe", &call_matfpe, R"(
Enable or disable floating point exceptions.

Arguments:
    value (int): -1 to disable the FPE interception, 1 to enable FPE detection.
        )",
            py::arg("value"));
    mod.def("fe_invalid", &vimbo_fe_invalid, R"(
Enable or disable FE_INVALID exception.

Arguments:
    value (int): -1 to disable the interception, 1 to enable detection.
        )",
            py::arg("value"));
    mod.def("reset_tpmax", &reset_tpmax, R"(
Reset the cache value of tpmax (for internal use only).
        )");
    mod.def("vbmpi_set", &vbmpi_set, R"(
Set the current MPI communicator.

Arguments:
    comm (int): id of the communicator.
        )");
    mod.def("vbmpi_get", &vbmpi_get, R"(
Get the current MPI communicator.

Returns:
    comm (int): id of the communicator.
        )");
    mod.def("vbmpi_free", &vbmpi_free, R"(
Free the MPI communicator in argument.

Arguments:
    comm (int): id of the communicator.
        )");
    mod.def("vbmpi_split", &vbmpi_split, R"(
Split the MPI communicator in argument.

Arguments:
    comm (int): id of the parent communicator to split.
    color (int): color to which the calling process will belong.
    name (str): name of the new communicator.

Returns:
    comm (int) : id of the communicator.
        )");
    mod.def("vbmpi_info", [](Int4 comm) {
        const auto info = vbmpi_info(comm);
        py::list answer;
        answer.append(info[0]);
        answer.append(info[1]);
        return answer;
    }, R"(
Return the rank and size of the MPI communicator.

Arguments:
    comm (int): id of the communicator.

Returns:
    rank (int) : rank of the communicator.
    size (int) : size of the communicator.
        )");
}
