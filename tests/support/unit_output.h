// What a routine prints on a logical unit of its own, for tests of listings:
// the unit's file "fort.<unit>" of the work directory, read line by line and
// removed.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "supervis/logical_units.h"
#include "vb/types.h"

inline std::vector<std::string> capture_unit(Int unit, const std::function<void(Int)>& print) {
    const std::string file = "fort." + std::to_string(unit);
    std::filesystem::remove(file);
    print(unit);
    if (ulisopen(unit)) fclose(unit);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::filesystem::remove(file);
    return lines;
}
