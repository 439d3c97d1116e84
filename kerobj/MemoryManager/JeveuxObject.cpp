// Named store objects.
#include "MemoryManager/JeveuxObject.h"

#include "jeveux/jeveux.h"
#include "shared_variables.h"

bool jeveuxExists(const std::string& name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

bool jeveuxIsAlive() { return get_sh_jeveux_status() == 1; }

JeveuxObjectClass::~JeveuxObjectClass() {
    if (!_name.empty() && jeveuxIsAlive()) jedetr(_name);
}

bool JeveuxObjectClass::exists() const { return !_name.empty() && jeveuxExists(_name); }
