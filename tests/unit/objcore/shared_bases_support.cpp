// The store-base helpers of the base tests, shared by these tests.
#include "../jeveux_bases/bases_support.cpp"
