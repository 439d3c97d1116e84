// Names of the material properties a behaviour law built with MFront expects,
// in the order the law reads them, in the kernel's parameter naming.
#pragma once
#include <string>
#include <vector>

class MFrontBehaviour {
  public:
    MFrontBehaviour(std::string hypothesis, std::string library, std::string function);
    // The names (elastic properties the interface adds first, then the law's
    // own), filled at the first call.
    std::vector<std::string> getMaterialPropertiesNames();
    // Throws std::runtime_error for an unsupported hypothesis or symmetry.
    void fillMaterialPropertiesNames();

  private:
    std::string _hypothesis;
    std::string _library;
    std::string _function;
    std::vector<std::string> _mpnames;
    bool _filled = false;
};

// "[" becomes "_", "]" is removed.
std::string toVimboParameter(const std::string& name);
std::vector<std::string> toVimboParameterVect(const std::vector<std::string>& names);
// A malloc'ed array of malloc'ed NUL-terminated copies; count receives their number.
char** vectorOfStringsAsCharArray(const std::vector<std::string>& names, unsigned int* count);

extern "C" {
// The caller frees each text and the array with free. On a failure (unknown
// library, behaviour, hypothesis or symmetry) the reason is printed on the
// error stream and the answer is null with count 0.
char** getMaterialPropertiesNames(const char* hypothesis, const char* library, const char* function,
                                  unsigned int* count);
char** getTridimMaterialPropertiesNames(const char* behaviour, unsigned int* count);
}
