// New names of objects of the object layer.
#include "DataStructure/DataStructureNaming.h"

#include <stdexcept>

#include "DataStructure/TemporaryDataStructureNaming.h"
#include "Supervis/ResultNaming.h"

std::string DataStructureNaming::getNewName(JeveuxMemory memory, int length) {
    if (memory == Permanent) return (ResultNaming::getNewResultName() + std::string(24, ' ')).substr(0, length);
    if (memory == Temporary) return TemporaryDataStructureNaming::getNewTemporaryName(length);
    throw std::runtime_error("Programming error");
}
