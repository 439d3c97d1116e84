// Material-property names of MFront behaviours for the driving package,
// exported by the entry library as plain functions.
#include "material_property_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "Utilities/Tools.h"
#include "behaviour_library_manager.h"

MFrontBehaviour::MFrontBehaviour(std::string hypothesis, std::string library, std::string function)
    : _hypothesis(std::move(hypothesis)), _library(std::move(library)), _function(std::move(function)) {}

std::vector<std::string> MFrontBehaviour::getMaterialPropertiesNames() {
    if (!_filled) fillMaterialPropertiesNames();
    return _mpnames;
}

void MFrontBehaviour::fillMaterialPropertiesNames() {
    auto& elm = mfront_metadata::ExternalLibraryManager::getExternalLibraryManager();
    _mpnames = elm.getUMATMaterialPropertiesNames(_library, _function, _hypothesis);
    const bool stiffness = elm.getUMATRequiresStiffnessTensor(_library, _function, _hypothesis);
    const bool expansion = elm.getUMATRequiresThermalExpansionCoefficientTensor(_library, _function, _hypothesis);
    const unsigned short symmetry = elm.getUMATElasticSymmetryType(_library, _function);
    std::vector<std::string> elastic;
    if (symmetry == 0) {
        if (stiffness) elastic = {"YoungModulus", "PoissonRatio"};
        if (expansion) elastic.push_back("ThermalExpansion");
    } else if (symmetry == 1) {
        const std::string& h = _hypothesis;
        if (h == "PlaneStress" || h == "PlaneStrain" || h == "Axisymmetrical" || h == "GeneralisedPlaneStrain") {
            if (stiffness)
                elastic = {"YoungModulus1",  "YoungModulus2",  "YoungModulus3", "PoissonRatio12",
                           "PoissonRatio23", "PoissonRatio13", "ShearModulus12"};
        } else if (h == "AxisymmetricalGeneralisedPlaneStrain") {
            if (stiffness)
                elastic = {"YoungModulus1",  "YoungModulus2",  "YoungModulus3",
                           "PoissonRatio12", "PoissonRatio23", "PoissonRatio13"};
        } else if (h == "Tridimensional") {
            if (stiffness)
                elastic = {"YoungModulus1",  "YoungModulus2",  "YoungModulus3",
                           "PoissonRatio12", "PoissonRatio23", "PoissonRatio13",
                           "ShearModulus12", "ShearModulus23", "ShearModulus13"};
        } else {
            throw std::runtime_error("MFrontBehaviour::fillMaterialPropertiesNames : unsupported modelling hypothesis");
        }
        if (expansion) elastic.insert(elastic.end(), {"ThermalExpansion1", "ThermalExpansion2", "ThermalExpansion3"});
    } else {
        throw std::runtime_error(
            "MFrontBehaviour::fillMaterialPropertiesNames : unsupported behaviour type (neither isotropic nor "
            "orthotropic)");
    }
    elastic.insert(elastic.end(), _mpnames.begin(), _mpnames.end());
    _mpnames = std::move(elastic);
    _filled = true;
}

std::string toVimboParameter(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (c == '[')
            out.push_back('_');
        else if (c != ']')
            out.push_back(c);
    }
    return out;
}

std::vector<std::string> toVimboParameterVect(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(toVimboParameter(n));
    return out;
}

char** vectorOfStringsAsCharArray(const std::vector<std::string>& names, unsigned int* count) {
    *count = static_cast<unsigned int>(names.size());
    auto** array = static_cast<char**>(std::malloc(sizeof(char*) * (names.empty() ? 1 : names.size())));
    for (std::size_t i = 0; i < names.size(); ++i) {
        array[i] = static_cast<char*>(std::malloc(names[i].size() + 1));
        std::memcpy(array[i], names[i].c_str(), names[i].size() + 1);
    }
    return array;
}

namespace {

// The names of a behaviour as the exported functions hand them; an exception
// cannot cross the plain function interface: it is reported and the answer
// is null.
char** names_for_caller(const std::string& hypothesis, const std::string& library, const std::string& function,
                        unsigned int* count) {
    *count = 0;
    try {
        MFrontBehaviour behaviour(hypothesis, library, function);
        return vectorOfStringsAsCharArray(toVimboParameterVect(behaviour.getMaterialPropertiesNames()), count);
    } catch (const std::exception& exc) {
        std::fprintf(stderr, "%s\n", exc.what());
        std::fflush(stderr);
        *count = 0;
        return nullptr;
    }
}

}  // namespace

extern "C" {

char** getMaterialPropertiesNames(const char* hypothesis, const char* library, const char* function,
                                  unsigned int* count) {
    return names_for_caller(hypothesis, library, function, count);
}

char** getTridimMaterialPropertiesNames(const char* behaviour, unsigned int* count) {
    return names_for_caller("Tridimensional", std::string("lib") + "VimboMFrOfficial" + ".so",
                            "vimbo" + toLower(behaviour), count);
}
}
