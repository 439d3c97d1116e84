// BLAS with the argument conventions of the object layer: scalars by
// reference, 8-byte integers.
#pragma once
#include <complex>
#include <string>

class VimboBLAS {
  public:
    // x := alpha x
    static void scal(const long& n, const double& alpha, double* x, const long& incx);
    static void scal(const long& n, const std::complex<double>& alpha, std::complex<double>* x, const long& incx);
    static void scal(const long& n, const double& alpha, std::complex<double>* x, const long& incx);
    // C := alpha op(A) op(B) + beta C, op given by BLAS's letters.
    static void dgemm(const std::string& transa, const std::string& transb, const long& m, const long& n,
                      const long& k, const double& alpha, const double* a, const long& lda, const double* b,
                      const long& ldb, const double& beta, double* c, const long& ldc);
};
