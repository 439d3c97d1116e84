// Python class ResultNaming.
#pragma once
#include <pybind11/pybind11.h>

void exportResultNamingToPython(pybind11::module_& mod);
