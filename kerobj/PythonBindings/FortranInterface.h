// Kernel entry points of the module libvimbo: start and stop the kernel, run a
// command as an operator, set the error mode.
#pragma once
#include <pybind11/pybind11.h>

#include <string>

#include "vb/types.h"

// Starts MPI on the communicator (0: the world), then the kernel; the store is alive afterwards.
void jeveux_init(int mpi_comm);
// Ends the run with the options word when the store is alive; nothing otherwise.
void jeveux_finalize(Int options);
// Runs the operator of the command object; the step stack is as deep afterwards
// as before, whether the operator returned or raised.
void call_oper(PyObject* syntax, int jxveri);
// Runs the frame of a command without an operator.
void call_oper_init();
void call_cmd_ctxt_enter();
void call_cmd_ctxt_exit();
// Writes the text on the logical unit named by the code ("MESSAGE", "CODE"...).
void call_affich(const std::string& code, const std::string& text);
void call_print(const std::string& text);
// Destroys every store object whose name begins with the prefix.
void jeveux_delete(const std::string& prefix);
// Sets ("ABORT", "EXCEPTION", "EXCEPTION+VALID", "INIT") or reads (any other value) the error mode.
std::string onFatalError(const std::string& value = "");
// 1 or -1: floating-point traps of the system layer; any other value aborts.
void call_matfpe(int value);
// Changes a run option held by the Python side.
void set_option(const std::string& name, Int value);

// Registers the functions above in the module.
void exportFortranToPython(pybind11::module_& mod);
