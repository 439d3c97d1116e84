// Counter of temporary names.
#include "DataStructure/TemporaryDataStructureNaming.h"

#include <cstdio>

namespace {
unsigned long gTemporaryCounter = 0;
}

std::string TemporaryDataStructureNaming::getNewTemporaryName(int length) {
    char text[24];
    std::snprintf(text, sizeof text, "&%lx", gTemporaryCounter);
    ++gTemporaryCounter;
    return (std::string(text) + std::string(24, ' ')).substr(0, static_cast<std::size_t>(length));
}
