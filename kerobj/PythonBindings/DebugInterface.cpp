// Debugging functions of the module libvimbo.
#include "PythonBindings/DebugInterface.h"

#include "MemoryManager/JeveuxObject.h"
#include "supervis/runtime_services.h"

namespace py = pybind11;

void libvimbo_debugJeveuxContent(const std::string& message) { jeimpr(6, "G", message); }

// The use counts of meshes, models, numberings and matrices join this list
// with their classes.
void exportDebugToPython(py::module_& mod) {
    mod.def("debugJeveuxContent", &libvimbo_debugJeveuxContent);
    mod.def("debugJeveuxExists", &jeveuxExists);
}
