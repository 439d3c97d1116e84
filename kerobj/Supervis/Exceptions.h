// Exceptions that carry a kernel or object-layer error (message key and
// arguments) to Python, where they become VimboError or one of its subclasses.
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "vb/types.h"

struct _object;  // PyObject

// Base of the six error types: message id, text, integer and real arguments.
class __attribute__((visibility("default"))) AbstractErrorCpp : public std::exception {
  public:
    AbstractErrorCpp(std::string idmess, std::vector<std::string> valk, std::vector<Int> vali,
                     std::vector<double> valr);
    ~AbstractErrorCpp() override;
    // The message id.
    const char* what() const noexcept override;
    // New tuple (id, texts, integers, reals) for the Python exception.
    _object* py_attrs() const;

    const std::string& idmess() const { return _idmess; }
    const std::vector<std::string>& valk() const { return _valk; }
    const std::vector<Int>& vali() const { return _vali; }
    const std::vector<double>& valr() const { return _valr; }
    // True when the kernel's message service raised it (uexcep): the failed
    // command was released before the raise.
    bool raisedByMessageService() const { return _byMessageService; }
    void setRaisedByMessageService() { _byMessageService = true; }

  private:
    std::string _idmess;
    std::vector<std::string> _valk;
    std::vector<Int> _vali;
    std::vector<double> _valr;
    bool _byMessageService = false;
};

// Error of number k: 1 VimboError, 2 ConvergenceError, 3 IntegrationError,
// 4 SolverError, 5 ContactError, 6 TimeLimitError.
template <int k>
class __attribute__((visibility("default"))) ErrorCpp : public AbstractErrorCpp {
  public:
    ErrorCpp(std::string idmess, std::vector<std::string> valk = {}, std::vector<Int> vali = {},
             std::vector<double> valr = {})
        : AbstractErrorCpp(std::move(idmess), std::move(valk), std::move(vali), std::move(valr)) {}
    int number() const { return _number; }

  private:
    int _number = k;
};

// Raised by the kernel's message service: never returns. nk texts of 256
// characters laid end to end; texts and the id arrive stripped of blanks and
// tabs; numbers other than 2 to 6 give ErrorCpp<1>.
[[noreturn]] void uexcep(Int iexc, std::string_view idmess, Int nk, const char* valk, Int ni, const Int* vali,
                         Int nr, const double* valr);

// Throws ErrorCpp<1> with the message id unchanged and no arguments.
[[noreturn]] void raiseVimboError(const std::string& idmess = "VIDE_1");

// raiseVimboError("VIDE_1"), for the system layer's protected sections.
extern "C" [[noreturn]] void _raiseException();
