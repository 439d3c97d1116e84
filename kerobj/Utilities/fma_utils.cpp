// Fused multiply-add for the kernel's compensated arithmetic.
#include <cmath>

#include "utilifor/compensated_arithmetic.h"

double fma_double(const double& a, const double& b, const double& c) { return std::fma(a, b, c); }
