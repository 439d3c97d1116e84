// Reading the metadata symbols of MFront behaviour libraries with the dynamic
// loader. Libraries are loaded once by name and kept for the process.
#include "behaviour_library_manager.h"

#include <dlfcn.h>

#include <map>
#include <stdexcept>

namespace mfront_metadata {
namespace {

// Loaded libraries by the name they were asked under.
std::map<std::string, void*>& loaded_libraries() {
    static std::map<std::string, void*> libraries;
    return libraries;
}

void* library_handle(const std::string& library) {
    auto& libraries = loaded_libraries();
    const auto found = libraries.find(library);
    if (found != libraries.end()) return found->second;
    void* handle = dlopen(library.c_str(), RTLD_NOW);
    if (handle == nullptr) {
        const char* err = dlerror();
        throw std::runtime_error("ExternalLibraryManager: library '" + library + "' can't be loaded (" +
                                 (err ? err : "") + ")");
    }
    libraries.emplace(library, handle);
    return handle;
}

const void* symbol_of(const std::string& library, const std::string& symbol) {
    void* handle = library_handle(library);
    dlerror();
    const void* address = dlsym(handle, symbol.c_str());
    if (dlerror() != nullptr || address == nullptr)
        throw std::runtime_error("ExternalLibraryManager: symbol '" + symbol + "' not found in library '" +
                                 library + "'");
    return address;
}

unsigned short ushort_of(const std::string& library, const std::string& symbol) {
    return *static_cast<const unsigned short*>(symbol_of(library, symbol));
}

std::string prefix(const std::string& function, const std::string& hypothesis) {
    return function + "_" + hypothesis + "_";
}

}  // namespace

ExternalLibraryManager& ExternalLibraryManager::getExternalLibraryManager() {
    static ExternalLibraryManager manager;
    return manager;
}

std::vector<std::string> ExternalLibraryManager::getUMATMaterialPropertiesNames(const std::string& library,
                                                                                const std::string& function,
                                                                                const std::string& hypothesis) {
    const std::string p = prefix(function, hypothesis);
    const unsigned short n = ushort_of(library, p + "nMaterialProperties");
    std::vector<std::string> names;
    if (n == 0) return names;
    const auto* table = static_cast<const char* const*>(symbol_of(library, p + "MaterialProperties"));
    for (unsigned short i = 0; i < n; ++i) names.emplace_back(table[i]);
    return names;
}

bool ExternalLibraryManager::getUMATRequiresStiffnessTensor(const std::string& library, const std::string& function,
                                                            const std::string& hypothesis) {
    return ushort_of(library, prefix(function, hypothesis) + "requiresStiffnessTensor") != 0;
}

bool ExternalLibraryManager::getUMATRequiresThermalExpansionCoefficientTensor(const std::string& library,
                                                                              const std::string& function,
                                                                              const std::string& hypothesis) {
    return ushort_of(library, prefix(function, hypothesis) + "requiresThermalExpansionCoefficientTensor") != 0;
}

unsigned short ExternalLibraryManager::getUMATElasticSymmetryType(const std::string& library,
                                                                  const std::string& function) {
    return ushort_of(library, function + "_ElasticSymmetryType");
}

}  // namespace mfront_metadata
