#include "element_context_fake.h"

#include "calcul/element_parameters.h"

namespace {
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}
}  // namespace

void set_element_attributes(const std::map<std::string, std::string>& attributes) { table() = attributes; }

bool lteatt(std::string_view noattr, std::string_view valatt, const ElementTypeOpt& opt) {
    const auto it = table().find(std::string(trim_right(noattr)));
    return it != table().end() && feq(it->second, valatt);
}

void teattr(std::string_view mode, std::string_view noattr, TextOut vattr, Int& iret, const ElementTypeOpt& opt) {
    const auto it = table().find(std::string(trim_right(noattr)));
    iret = it == table().end() ? 1 : 0;
    fassign(vattr, iret == 0 ? it->second : std::string());
}
