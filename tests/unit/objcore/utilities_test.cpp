// Rows by handle, fused multiply-add, BLAS wrappers, vector adapters, files
// held as logical units, messages from the object layer and the kernel's
// information level.
#include <Python.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <complex>

#include "Messages/Messages.h"
#include "Messages/setLoggingLevel.h"
#include "Utilities/Blas.h"
#include "Utilities/LogicalUnitFile.h"
#include "Utilities/VectorInterface.h"
#include "Utilities/VectorOfRows.h"
#include "objcore_support.h"
#include "supervis/logging.h"
#include "utilifor/compensated_arithmetic.h"

namespace py = pybind11;

namespace {

struct Rows {
    Int rows = 0, total = 0;
    std::vector<Int> starts;
    std::vector<Int4> values;
};

Rows read_rows(Int handle) {
    Rows r;
    vector_vector_get_data_sizes(handle, r.rows, r.total);
    r.starts.assign(static_cast<std::size_t>(r.rows), -1);
    r.values.assign(static_cast<std::size_t>(r.total), -1);
    vector_vector_get_data(handle, r.starts.data(), r.values.data());
    return r;
}

py::object message_log() { return py::module_::import("code_vimbo.testing").attr("LOG"); }

std::vector<std::string> logged_keys() {
    std::vector<std::string> keys;
    for (auto item : message_log().attr("history")) keys.push_back(item.cast<py::tuple>()[1].cast<std::string>());
    return keys;
}

std::vector<int> open_units() {
    py::object units = py::module_::import("code_vimbo.testing").attr("OPTIONS").attr("logical_unit");
    std::vector<int> out;
    for (auto key : units.attr("_files")) out.push_back(key.cast<int>());
    return out;
}

}  // namespace

TEST(RowsByHandle, FillSortReadAndDelete) {
    Int h = 0, other = 0;
    vector_vector_new(h);
    vector_vector_new(other);
    EXPECT_NE(h, other);
    vector_vector_resize(h, 3);
    vector_vector_resize(h, 0);
    vector_vector_resize(h, -2);
    const Int4 row0[] = {5, 2, 5}, row2[] = {1}, same[] = {4, 4, 4};
    vector_vector_add_values(h, 0, 3, row0);
    vector_vector_add_values(h, 2, 1, row2);
    vector_vector_add_values(h, 1, 0, row2);
    vector_vector_resize(other, 1);
    vector_vector_add_values(other, 0, 3, same);
    vector_vector_add_values(other, 5, 1, same);  // no such row: ignored
    vector_vector_sort_unique(h);
    const Rows r = read_rows(h);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.starts, (std::vector<Int>{1, 3, 3}));
    EXPECT_EQ(r.values, (std::vector<Int4>{2, 5, 1}));
    vector_vector_delete(h);
    vector_vector_sort_unique(other);
    const Rows o = read_rows(other);
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(o.values, (std::vector<Int4>{4}));
    vector_vector_delete(other);
    const Rows gone = read_rows(other);
    EXPECT_EQ(gone.rows, 0);
}

TEST(Numerics, FmaBlasAndAdapters) {
    // One rounding: the exact error of 0.1 * 10 - 1.
    const double a = 0.1, b = 10.0, c = -1.0;
    EXPECT_EQ(fma_double(a, b, c), 5.551115123125783e-17);
    EXPECT_EQ(a * b + c, 0.0);

    // C := 2 A^T B + C with A 2x3 (lda 2), B 2x2.
    const double A[] = {1, 2, 3, 4, 5, 6}, B[] = {1, 0, 0, 1};
    double C[] = {1, 1, 1, 1, 1, 1};
    VimboBLAS::dgemm("T", "N", 3, 2, 2, 2.0, A, 2, B, 2, 1.0, C, 3);
    EXPECT_EQ(std::vector<double>(C, C + 6), (std::vector<double>{3, 7, 11, 5, 9, 13}));
    std::complex<double> z[] = {{1, 1}, {2, -1}};
    VimboBLAS::scal(2, 2.0, z, 1);
    EXPECT_EQ(z[1], std::complex<double>(4, -2));

    std::vector<double> v(5, 3.0);
    VectorInterface<std::vector<double>> vi(v);
    vi.allocate(3);
    EXPECT_EQ(v, (std::vector<double>{-1, -1, -1}));
    vi.allocate(0);
    EXPECT_TRUE(v.empty());
    std::vector<long> l;
    VectorInterface<std::vector<long>> li(l);
    li.allocate(2);
    EXPECT_EQ(l, (std::vector<long>{-1, -1}));
    EXPECT_THROW(li.allocate(-1), std::length_error);
}

TEST(Numerics, JeveuxVectorAdapterSharesTheView) {
    objtest::ensure_run();
    JeveuxVectorReal view("ADAPT.VALE");
    {
        VectorInterface<JeveuxVectorReal> adapter(view);
        EXPECT_EQ(view.use_count(), 2);
        adapter.allocate(4);
        EXPECT_EQ(adapter.size(), 4);
    }
    EXPECT_EQ(view.use_count(), 1);
    EXPECT_TRUE(objtest::exists("ADAPT.VALE"));
}

TEST(Files, UnitsHeldForTheLifeOfTheObject) {
    objtest::ensure_run();
    const auto before = open_units();
    {
        LogicalUnitFile none;
        EXPECT_FALSE(none.isUsable());
    }
    EXPECT_EQ(open_units(), before);
    {
        LogicalUnitFile f("first.txt", Ascii, New);
        const int first = f.getLogicalUnit();
        EXPECT_GT(first, 0);
        EXPECT_EQ(open_units().size(), before.size() + 1);
        f.openFile("second.med", Binary, Old);
        EXPECT_EQ(open_units().size(), before.size() + 1);
        EXPECT_TRUE(f.isUsable());
        EXPECT_EQ(f.getFileName(), "second.med");
    }
    EXPECT_EQ(open_units(), before);
}

TEST(ObjectLayerMessages, KindsAndLevels) {
    objtest::ensure_run();
    message_log().attr("clear")();
    UTMESS("A", "TEST_ALARM");
    UTMESS("I", "TEST_INFO");
    EXPECT_EQ(logged_keys(), (std::vector<std::string>{"TEST_ALARM", "TEST_INFO"}));
    for (const char* kind : {"F", "AA", "E"}) {
        std::string key;
        std::vector<std::string> texts{"x"};
        try {
            UTMESS(kind, "TEST_RAISED");
        } catch (const AbstractErrorCpp& e) {
            key = e.idmess();
            texts = e.valk();
        }
        EXPECT_EQ(key, "TEST_RAISED") << kind;
        EXPECT_TRUE(texts.empty());
    }
    EXPECT_EQ(logged_keys().size(), 2u);  // no kernel message for the raised ones

    message_log().attr("clear")();
    UtmessCore("I", "TEST_CORE", {std::string(130, 'a') + "b", "ignored"});
    auto item = message_log().attr("history")[py::int_(0)].cast<py::tuple>();
    const auto texts = item[2].cast<py::tuple>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].cast<std::string>(), std::string(128, 'a'));

    Int ifm = 0, niv = 0;
    setFortranLoggingLevel(2);
    infniv(ifm, niv);
    EXPECT_EQ(niv, 2);
    resetFortranLoggingLevel();
    infniv(ifm, niv);
    EXPECT_EQ(niv, 0);
}
