// Exception types and their translation into the Python classes of libvimbo.
#include "Supervis/Exceptions.h"

#include <pybind11/pybind11.h>

#include "Supervis/ExceptionsBinding.h"
#include "Utilities/Tools.h"

namespace py = pybind11;

AbstractErrorCpp::AbstractErrorCpp(std::string idmess, std::vector<std::string> valk, std::vector<Int> vali,
                                   std::vector<double> valr)
    : _idmess(std::move(idmess)), _valk(std::move(valk)), _vali(std::move(vali)), _valr(std::move(valr)) {}

AbstractErrorCpp::~AbstractErrorCpp() = default;

const char* AbstractErrorCpp::what() const noexcept { return _idmess.c_str(); }

_object* AbstractErrorCpp::py_attrs() const {
    py::tuple tk(_valk.size());
    for (std::size_t i = 0; i < _valk.size(); ++i) tk[i] = py::str(_valk[i]);
    py::tuple ti(_vali.size());
    for (std::size_t i = 0; i < _vali.size(); ++i) ti[i] = py::int_(_vali[i]);
    py::tuple tr(_valr.size());
    for (std::size_t i = 0; i < _valr.size(); ++i) tr[i] = py::float_(_valr[i]);
    return py::make_tuple(py::str(_idmess), tk, ti, tr).release().ptr();
}

namespace {

template <int k>
[[noreturn]] void raise_from_service(std::string id, std::vector<std::string> tk, std::vector<Int> ti,
                                     std::vector<double> tr) {
    ErrorCpp<k> e(std::move(id), std::move(tk), std::move(ti), std::move(tr));
    e.setRaisedByMessageService();
    throw e;
}

}  // namespace

void uexcep(Int iexc, std::string_view idmess, Int nk, const char* valk, Int ni, const Int* vali, Int nr,
            const double* valr) {
    std::vector<std::string> tk;
    for (Int i = 0; i < nk; ++i) tk.push_back(strip(std::string(valk + 256 * i, 256)));
    std::vector<Int> ti;
    for (Int i = 0; i < ni; ++i) ti.push_back(vali[i]);
    std::vector<double> tr;
    for (Int i = 0; i < nr; ++i) tr.push_back(valr[i]);
    std::string id = strip(std::string(idmess.substr(0, 24)));
    switch (iexc) {
        case 2: raise_from_service<2>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
        case 3: raise_from_service<3>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
        case 4: raise_from_service<4>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
        case 5: raise_from_service<5>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
        case 6: raise_from_service<6>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
        default: raise_from_service<1>(std::move(id), std::move(tk), std::move(ti), std::move(tr));
    }
}

void raiseVimboError(const std::string& idmess) { throw ErrorCpp<1>(idmess); }

extern "C" void _raiseException() { raiseVimboError("VIDE_1"); }

namespace {

// The six Python classes, made once per process.
PyObject* gExceptionClasses[7] = {};

template <int k>
void set_python_error(const ErrorCpp<k>& e) {
    PyObject* value = e.py_attrs();
    PyErr_SetObject(gExceptionClasses[k], value);
    Py_DECREF(value);
}

void translate(std::exception_ptr p) {
    if (!p) return;
    try {
        std::rethrow_exception(p);
    } catch (const ErrorCpp<2>& e) {
        set_python_error(e);
    } catch (const ErrorCpp<3>& e) {
        set_python_error(e);
    } catch (const ErrorCpp<4>& e) {
        set_python_error(e);
    } catch (const ErrorCpp<5>& e) {
        set_python_error(e);
    } catch (const ErrorCpp<6>& e) {
        set_python_error(e);
    } catch (const ErrorCpp<1>& e) {
        set_python_error(e);
    }
}

}  // namespace

void createExceptions(py::module_& mod) {
    static const char* names[7] = {nullptr,         "VimboError",   "ConvergenceError", "IntegrationError",
                                   "SolverError",   "ContactError", "TimeLimitError"};
    const std::string modname = py::str(mod.attr("__name__"));
    for (int k = 1; k <= 6; ++k) {
        if (gExceptionClasses[k] == nullptr) {
            const std::string full = modname + "." + names[k];
            PyObject* base = k == 1 ? PyExc_Exception : gExceptionClasses[1];
            gExceptionClasses[k] = PyErr_NewException(full.c_str(), base, nullptr);
            if (gExceptionClasses[k] == nullptr) throw py::error_already_set();
        }
        // Refuses a name the module already holds (multiple incompatible definitions).
        mod.add_object(names[k], py::handle(gExceptionClasses[k]));
    }
    py::register_exception_translator(&translate);
}

PyObject* vimbo_exception_class(int k) { return (k >= 1 && k <= 6) ? gExceptionClasses[k] : nullptr; }
