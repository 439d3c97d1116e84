// Information level of the kernel's own printing.
#include "Messages/setLoggingLevel.h"

#include "supervis/runtime_services.h"

namespace py = pybind11;

void setFortranLoggingLevel(const long& level) { infmaj_ext(level); }

void resetFortranLoggingLevel() { infmaj_ext(0); }

void exportSetLoggingLevelToPython(py::module_& mod) {
    mod.def("setFortranLoggingLevel", &setFortranLoggingLevel, R"(
Set level of logging for fortran code.

Arguments:
    level (int): Level of logging.
        )",
            py::arg("level"));
    mod.def("resetFortranLoggingLevel", &resetFortranLoggingLevel, R"(
Reset level of logging for fortran code (level = 0).
        )");
}
