// Oscillator response spectrum: exact integration of u'' + 2.xi.w.u' + w^2.u = y(t)
// over each interval on which the signal is linear (Nigam and Jennings).
#define PY_SSIZE_T_CLEAN
#include "oscillator_response.h"

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define NO_IMPORT_ARRAY
#define PY_ARRAY_UNIQUE_SYMBOL CODEVIMBO_ARRAY_API
#include <numpy/arrayobject.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Coefficients of one step of length dt for the pulsation w and damping xi.
struct Step {
    double a11, a12, a21, a22;  // free response
    double bu_s, bu_p, bv_p, bv_s;  // forced response: slope s and start value p
    double w2, twoxi_w;

    Step(double w, double xi, double dt) {
        const double wd = w * std::sqrt(1.0 - xi * xi);
        const double e = std::exp(-xi * w * dt), c = std::cos(wd * dt), sg = std::sin(wd * dt);
        const double r = xi * w / wd;
        const double g = r * sg + c;
        w2 = w * w;
        twoxi_w = 2.0 * xi / w;
        a11 = e * (c + r * sg);
        a12 = e * sg / wd;
        a21 = -e * w2 * sg / wd;
        a22 = e * (c - r * sg);
        bu_s = e * (twoxi_w * c + ((2.0 * xi * xi - 1.0) / wd) * sg);
        bu_p = -e * g;
        bv_p = e * (w2 / wd) * sg;
        bv_s = -e * g;
    }

    void advance(double& u, double& v, double p, double q, double s) const {
        const double un = a11 * u + a12 * v + (bu_s * s + bu_p * p + q - twoxi_w * s) / w2;
        const double vn = a21 * u + a22 * v + (s + bv_p * p + bv_s * s) / w2;
        u = un;
        v = vn;
    }
};

}  // namespace

void calc_SPEC_OSCI(int n, const double* x, const double* y, int nf, const double* f, int na, const double* xi,
                    double* out) {
    const double dt0 = x[1] - x[0];
    bool uniform = true;
    for (int i = 2; i < n; ++i)
        if (!(std::abs((x[i] - x[i - 1] - dt0) / dt0) < 1e-6)) {
            uniform = false;
            break;
        }
    for (int j = 0; j < na; ++j) {
        for (int k = 0; k < nf; ++k) {
            const double w = 2.0 * kPi * f[k];
            double u = 0.0, v = 0.0, sd = 0.0;
            if (uniform) {
                const Step st(w, xi[j], dt0);
                for (int i = 1; i < n; ++i) {
                    st.advance(u, v, y[i - 1], y[i], (y[i] - y[i - 1]) / dt0);
                    sd = std::max(sd, std::abs(u));
                }
            } else {
                for (int i = 1; i < n; ++i) {
                    const double dt = x[i] - x[i - 1];
                    const Step st(w, xi[j], dt);
                    st.advance(u, v, y[i - 1], y[i], (y[i] - y[i - 1]) / dt);
                    sd = std::max(sd, std::abs(u));
                }
            }
            double* o = out + static_cast<std::ptrdiff_t>(j) * 3 * nf;
            o[k] = sd;
            o[nf + k] = w * sd;
            o[2 * nf + k] = w * w * sd;
        }
    }
}

PyObject* SPEC_OSCI(PyObject*, PyObject* args) {
    PyObject *ox = nullptr, *oy = nullptr, *of = nullptr, *oa = nullptr;
    if (!PyArg_ParseTuple(args, "OOOO:SPEC_OSCI", &ox, &oy, &of, &oa)) return nullptr;
    PyObject* in[4] = {ox, oy, of, oa};
    PyArrayObject* arr[4] = {nullptr, nullptr, nullptr, nullptr};
    auto release = [&]() {
        for (auto*& a : arr) Py_XDECREF(a);
    };
    for (int i = 0; i < 4; ++i) {
        arr[i] = reinterpret_cast<PyArrayObject*>(PyArray_FROMANY(in[i], NPY_DOUBLE, 0, 0, NPY_ARRAY_IN_ARRAY));
        if (arr[i] == nullptr) {
            release();
            return nullptr;
        }
    }
    for (auto* a : arr)
        if (PyArray_NDIM(a) != 1) {
            release();
            PyErr_SetString(PyExc_TypeError, "On attend des objets de dimension 1");
            return nullptr;
        }
    const npy_intp n = PyArray_DIM(arr[0], 0);
    if (PyArray_DIM(arr[1], 0) != n) {
        release();
        PyErr_SetString(PyExc_TypeError, "Vx et Vy n'ont pas le meme cardinal");
        return nullptr;
    }
    if (n < 2) {
        release();
        PyErr_SetString(PyExc_TypeError, "Vx et Vy n'ont pas assez de valeurs");
        return nullptr;
    }
    const npy_intp nf = PyArray_DIM(arr[2], 0), na = PyArray_DIM(arr[3], 0);
    npy_intp dims[3] = {na, 3, nf};
    PyObject* res = PyArray_SimpleNew(3, dims, NPY_DOUBLE);
    if (res == nullptr) {
        release();
        return nullptr;
    }
    calc_SPEC_OSCI(static_cast<int>(n), static_cast<const double*>(PyArray_DATA(arr[0])),
                   static_cast<const double*>(PyArray_DATA(arr[1])), static_cast<int>(nf),
                   static_cast<const double*>(PyArray_DATA(arr[2])), static_cast<int>(na),
                   static_cast<const double*>(PyArray_DATA(arr[3])),
                   static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(res))));
    release();
    return res;
}
