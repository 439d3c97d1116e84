// Python classes DataStructure and DSWithCppPickling.
#include "PythonBindings/DataStructureInterface.h"

#include <pybind11/stl.h>

#include "DataStructure/DataStructure.h"

namespace py = pybind11;

void exportDataStructureToPython(py::module_& mod) {
    py::class_<DataStructure, DataStructurePtr>(mod, "DataStructure")
        .def_property(
            "_ptr_sdj", [](const DataStructure& self) { return py::reinterpret_borrow<py::object>(self.getSDJ()); },
            [](DataStructure& self, py::object obj) { self.setSDJ(obj.ptr()); })
        .def_property(
            "_ptr_cache",
            [](const DataStructure& self) { return py::reinterpret_borrow<py::object>(self.getCache()); },
            [](DataStructure& self, py::object obj) { self.setCache(obj.ptr()); })
        .def("id", &DataStructure::id, R"(
Return the identity of the object.

Returns:
    int: Identifier (address as int).
        )")
        .def("addDependency", &DataStructure::addDependency, R"(
Add a dependency to a *DataStructure*.

Arguments:
    ds (*DataStructure*): Parent *DataStructure* to depend on.
        )",
             py::arg("ds"))
        .def("removeDependency", &DataStructure::removeDependency, R"(
Remove a dependency to a *DataStructure*.

Arguments:
    ds (*DataStructure*): Parent *DataStructure* to be removed from
        dependencies.
        )",
             py::arg("ds"))
        .def("resetDependencies", &DataStructure::resetDependencies, R"(
Clear the list of explicit dependencies.
        )")
        .def("getDependencies", &DataStructure::getDependencies, R"(
Return the explicit dependencies.

Returns:
    list[*DataStructure*]: List of parents (dependencies) *DataStructure*.
        )")
        .def("getName", &DataStructure::getName, R"(
Return the internal (*Jeveux*) name of the *DataStructure*.

Returns:
    str: Internal/*Jeveux* name.
        )")
        .def_property("userName", &DataStructure::getUserName, &DataStructure::setUserName,
                      py::return_value_policy::copy, R"(
str: Name of the user variable that holds this object.
        )")
        .def("getType", &DataStructure::getType, R"(
Return the name of the *DataStructure* type.

Returns:
    str: Name of the *DataStructure* type.
        )")
        .def("setTitle", &DataStructure::setTitle, R"(
Set the tile of the *DataStructure* .

Arguments:
    title [str]: Title of the *DataStructure*.
        )",
             py::arg("title"))
        .def("getTitle", &DataStructure::getTitle, R"(
Return the tile of the *DataStructure* .

Returns:
    str: Title of the *DataStructure*.
        )")
        .def("debugPrint", &DataStructure::debugPrint, R"(
Print the raw content of a *DataStructure* on the selected file.

Args:
    unit (int): File number (default: 6, means stdout).
    synchro (bool): To synchronize prints between processors (default: True).
        )",
             py::arg("unit") = 6, py::arg("synchro") = true)
        .def("build", &DataStructure::build, R"(
Update the *DataStructure* attributes from the *Jeveux* objects.
*Only use internally after calling fortran subroutines*.

Returns:
    bool: *True* if all went ok, *False* otherwise.
        )");

    py::class_<DSWithCppPickling, std::shared_ptr<DSWithCppPickling>, DataStructure>(mod, "DSWithCppPickling");
}
