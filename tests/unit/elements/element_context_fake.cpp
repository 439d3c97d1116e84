#include "element_context_fake.h"

#include "calcul/element_parameters.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/element_services.h"

namespace {
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}
std::string& cell_name() {
    static std::string name;
    return name;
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

void set_element_cell(const std::string& name) { cell_name() = name; }

// Text descriptions of the cell being computed: only the name (text 3).
void tecael(Int& iadzi, Int& iazk24) {
    iadzi = 0;
    iazk24 = 0;
    if (cell_name().empty()) return;
    const char* object = "&&ELEMENT_CONTEXT.CELL";
    Int exists = 0;
    jeexin(object, exists);
    if (exists == 0) wkvect(object, "V V K24", 3, iazk24);
    else jeveuo(object, "E", iazk24);
    zk24(iazk24 + 2) = std::string_view(cell_name());
}
