#include "element_context_fake.h"

#include "calcul/element_parameters.h"
#include "supervis/utmess.h"

namespace {
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}
std::map<std::string, Int>& parameters() {
    static std::map<std::string, Int> t;
    return t;
}
}  // namespace

void set_element_parameters(const std::map<std::string, Int>& addresses) { parameters() = addresses; }

void jevech(std::string_view nompar, std::string_view louej, Int& itab) {
    const auto it = parameters().find(std::string(trim_right(nompar)));
    ASSERT_T(it != parameters().end(), "parameter of the option");
    itab = it->second;
}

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
