// Python class ResultNaming: the global counter of object names.
#include "PythonBindings/ResultNamingInterface.h"

#include "Supervis/ResultNaming.h"

namespace py = pybind11;

void exportResultNamingToPython(py::module_& mod) {
    py::class_<ResultNaming>(mod, "ResultNaming")
        .def_static("initCounter", &ResultNaming::initCounter, R"(
Initialize automatic objects naming (*internally used for pickling*).

Arguments:
    initValue (int): Initial value of the counter.
        )",
                    py::arg("initValue"))
        .def_static("syncCounter", &ResultNaming::syncCounter, R"(
Synchronize automatic objects naming between MPI processes (*use with care*).
        )")
        .def_static("getCurrentName", &ResultNaming::getCurrentName, R"(
Return the current name of the automatic objects naming.

Returns:
    str: Current name (8 hexadecimal digits).
        )");
}
