// BLAS wrappers of the object layer. The BLAS linked here takes 4-byte
// integers; sizes are converted at the call.
#include "Utilities/Blas.h"

extern "C" {
void dscal_(const int* n, const double* alpha, double* x, const int* incx);
void zscal_(const int* n, const std::complex<double>* alpha, std::complex<double>* x, const int* incx);
void zdscal_(const int* n, const double* alpha, std::complex<double>* x, const int* incx);
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k, const double* alpha,
            const double* a, const int* lda, const double* b, const int* ldb, const double* beta, double* c,
            const int* ldc, std::size_t, std::size_t);
}

void VimboBLAS::scal(const long& n, const double& alpha, double* x, const long& incx) {
    const int n4 = static_cast<int>(n), inc4 = static_cast<int>(incx);
    if (n4 > 0) dscal_(&n4, &alpha, x, &inc4);
}

void VimboBLAS::scal(const long& n, const std::complex<double>& alpha, std::complex<double>* x, const long& incx) {
    const int n4 = static_cast<int>(n), inc4 = static_cast<int>(incx);
    if (n4 > 0) zscal_(&n4, &alpha, x, &inc4);
}

void VimboBLAS::scal(const long& n, const double& alpha, std::complex<double>* x, const long& incx) {
    const int n4 = static_cast<int>(n), inc4 = static_cast<int>(incx);
    if (n4 > 0) zdscal_(&n4, &alpha, x, &inc4);
}

void VimboBLAS::dgemm(const std::string& transa, const std::string& transb, const long& m, const long& n,
                      const long& k, const double& alpha, const double* a, const long& lda, const double* b,
                      const long& ldb, const double& beta, double* c, const long& ldc) {
    const int m4 = static_cast<int>(m), n4 = static_cast<int>(n), k4 = static_cast<int>(k);
    const int lda4 = static_cast<int>(lda), ldb4 = static_cast<int>(ldb), ldc4 = static_cast<int>(ldc);
    const char ta = transa.empty() ? 'N' : transa[0];
    const char tb = transb.empty() ? 'N' : transb[0];
    dgemm_(&ta, &tb, &m4, &n4, &k4, &alpha, a, &lda4, b, &ldb4, &beta, c, &ldc4, 1, 1);
}
