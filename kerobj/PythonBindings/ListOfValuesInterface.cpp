// Python classes ListOfFloats and ListOfIntegers.
#include "PythonBindings/ListOfValuesInterface.h"

#include <pybind11/stl.h>

#include "Utilities/ListOfValues.h"

namespace py = pybind11;

namespace {

template <typename L>
void exportList(py::module_& mod, const char* name) {
    py::class_<L, std::shared_ptr<L>, DataStructure>(mod, name)
        .def(py::init([]() { return std::make_shared<L>(); }))
        .def(py::init([](std::string name) { return std::make_shared<L>(name); }))
        .def("getValues", &L::getValues)
        .def("setVectorValues", &L::setVectorValues)
        .def_property_readonly("size", &L::size);
}

}  // namespace

void exportListOfFloatsToPython(py::module_& mod) { exportList<ListOfFloats>(mod, "ListOfFloats"); }

void exportListOfIntegersToPython(py::module_& mod) { exportList<ListOfIntegers>(mod, "ListOfIntegers"); }
