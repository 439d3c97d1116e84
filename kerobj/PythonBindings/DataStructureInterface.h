// Python classes DataStructure and DSWithCppPickling.
#pragma once
#include <pybind11/pybind11.h>

void exportDataStructureToPython(pybind11::module_& mod);
