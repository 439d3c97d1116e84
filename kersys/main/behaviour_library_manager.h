// Metadata of behaviour libraries made by MFront, read from the libraries
// themselves (one manager per process; libraries stay loaded). A behaviour
// `function` of a library exports, for each modelling hypothesis H it
// supports, the data symbols
//   <function>_<H>_nMaterialProperties        unsigned short
//   <function>_<H>_MaterialProperties         const char* const[n]
//   <function>_<H>_requiresStiffnessTensor    unsigned short (0 or 1)
//   <function>_<H>_requiresThermalExpansionCoefficientTensor   unsigned short
// and once `<function>_ElasticSymmetryType` (unsigned short: 0 isotropic,
// 1 orthotropic). A missing library or symbol throws std::runtime_error.
#pragma once
#include <string>
#include <vector>

namespace mfront_metadata {

class ExternalLibraryManager {
  public:
    static ExternalLibraryManager& getExternalLibraryManager();

    std::vector<std::string> getUMATMaterialPropertiesNames(const std::string& library, const std::string& function,
                                                            const std::string& hypothesis);
    bool getUMATRequiresStiffnessTensor(const std::string& library, const std::string& function,
                                        const std::string& hypothesis);
    bool getUMATRequiresThermalExpansionCoefficientTensor(const std::string& library, const std::string& function,
                                                          const std::string& hypothesis);
    unsigned short getUMATElasticSymmetryType(const std::string& library, const std::string& function);

  private:
    ExternalLibraryManager() = default;
};

}  // namespace mfront_metadata
