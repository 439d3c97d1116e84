// New names of objects of the object layer, by base.
#pragma once
#include <string>

#include "MemoryManager/JeveuxUtils.h"

class DataStructureNaming {
  public:
    // Global base: a new global name; volatile base: a new temporary name;
    // blank-padded or cut to the length. Any other base: runtime_error.
    static std::string getNewName(JeveuxMemory memory, int length);
};
