// Small products of vectors and matrices.
#include "algeline/small_products.h"

void antisy(JvSpan<const double> v, double a, JvSpan<double> m) {
    ColMajor<double> r{m.data(), 3, 3};
    r(1, 1) = 0.0;
    r(1, 2) = -a * v(3);
    r(1, 3) = a * v(2);
    r(2, 1) = a * v(3);
    r(2, 2) = 0.0;
    r(2, 3) = -a * v(1);
    r(3, 1) = -a * v(2);
    r(3, 2) = a * v(1);
    r(3, 3) = 0.0;
}
