// Debugging functions of the module libvimbo: the store's content and the
// sharing of objects.
#pragma once
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

// Prints the catalogue of the global base on unit 6 under the message.
void libvimbo_debugJeveuxContent(const std::string& message);

// Number of shared pointers owning the object (0 for an empty pointer).
template <typename T>
long libvimbo_debugRefCount(const std::shared_ptr<T>& obj) {
    return obj.use_count();
}

void exportDebugToPython(pybind11::module_& mod);
