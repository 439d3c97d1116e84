// Builders of small function objects for unit tests (the store started).
#pragma once
#include <string_view>
#include <vector>

namespace vbtest {

// A real function of one variable on the global base.
void make_function(std::string_view name, const std::vector<double>& x, const std::vector<double>& y,
                   std::string_view interp = "LIN LIN", std::string_view prol = "EE",
                   std::string_view param = "X", std::string_view kind = "FONCTION");

}  // namespace vbtest
