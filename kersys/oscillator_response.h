// Oscillator response spectrum (operation SPEC_OSCI of CALC_FONCTION).
#pragma once
#include <Python.h>

// Largest relative displacement SD of damped single-degree-of-freedom
// oscillators under the signal (x, y), linear between samples, from rest:
// out[j][0][k] = SD, out[j][1][k] = w.SD, out[j][2][k] = w^2.SD for the
// damping ratio xi[j] and the frequency f[k] (w = 2.pi.f); out holds
// na x 3 x nf doubles, row-major.
void calc_SPEC_OSCI(int n, const double* x, const double* y, int nf, const double* f, int na, const double* xi,
                    double* out);

// SPEC_OSCI(x, y, f, xi) of module vimbo_fonctions: a NumPy array (na, 3, nf).
PyObject* SPEC_OSCI(PyObject* self, PyObject* args);
