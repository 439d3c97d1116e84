// Python classes ListOfFloats and ListOfIntegers.
#pragma once
#include <pybind11/pybind11.h>

void exportListOfFloatsToPython(pybind11::module_& mod);
void exportListOfIntegersToPython(pybind11::module_& mod);
