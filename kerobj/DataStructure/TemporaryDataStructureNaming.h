// Temporary names of the object layer: "&" and a counter in lower-case
// hexadecimal without fill (the first is &0).
#pragma once
#include <string>

class TemporaryDataStructureNaming {
  public:
    // The next temporary name, blank-padded or cut to the length.
    static std::string getNewTemporaryName(int length = 19);
};
