// A behaviour library for the tests: isotropic elasticity with the UMAT
// interface, exported under a plain name and, a second copy, only with a
// trailing underscore (as a Fortran compiler names routines).
#include <cstddef>
#include <cstdint>

using Int = std::int64_t;

namespace {
// stress += D dstran; ddsdde = D (E = props(1), nu = props(2)); statev(1)
// counts the calls and statev(2) receives the length of the material name.
void elastic(double* stress, double* statev, double* ddsdde, const double* dstran, const Int* ntens,
             const double* props, std::size_t cmname_len) {
    const Int n = *ntens;
    const double e = props[0], nu = props[1];
    const double lambda = e * nu / ((1 + nu) * (1 - 2 * nu)), mu = e / (2 * (1 + nu));
    for (Int i = 0; i < n; ++i)
        for (Int j = 0; j < n; ++j) {
            double d = 0.0;
            if (i < 3 && j < 3) d = lambda + (i == j ? 2 * mu : 0.0);
            else if (i == j) d = mu;
            ddsdde[i + j * n] = d;
        }
    for (Int i = 0; i < n; ++i) {
        double s = 0.0;
        for (Int j = 0; j < n; ++j) s += ddsdde[i + j * n] * dstran[j];
        stress[i] += s;
    }
    statev[0] += 1.0;
    statev[1] = static_cast<double>(cmname_len);
}
}  // namespace

#define UMAT_ARGS                                                                                                 \
    double *stress, double *statev, double *ddsdde, double *, double *, double *, double *, double *, double *,  \
        double *, double *, double *dstran, double *, double *, double *, double *, double *, double *, char *,   \
        Int *, Int *, Int *ntens, Int *, double *props, Int *, double *, double *, double *, double *, double *, \
        double *, Int *, Int *, Int *, Int *, Int *, Int *, std::size_t cmname_len

extern "C" void umat_elas(UMAT_ARGS) { elastic(stress, statev, ddsdde, dstran, ntens, props, cmname_len); }
extern "C" void umat_under_(UMAT_ARGS) { elastic(stress, statev, ddsdde, dstran, ntens, props, cmname_len); }
