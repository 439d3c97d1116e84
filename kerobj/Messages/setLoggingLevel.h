// Information level of the kernel's own printing, set from the object layer.
#pragma once
#include <pybind11/pybind11.h>

// Sets the kernel's default and current information levels to level and
// directs the information output to the unit "MESSAGE".
void setFortranLoggingLevel(const long& level);
// The same with level 0.
void resetFortranLoggingLevel();

void exportSetLoggingLevelToPython(pybind11::module_& mod);
