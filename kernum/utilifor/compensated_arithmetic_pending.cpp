// Provisional fused multiply-add; the object layer's fma_double replaces it.
#include <cmath>

#include "utilifor/compensated_arithmetic.h"

[[gnu::weak]] double fma_double(const double& a, const double& b, const double& c) { return std::fma(a, b, c); }
