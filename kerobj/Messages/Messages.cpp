// Messages issued from the object layer.
#include "Messages/Messages.h"

#include "Supervis/Exceptions.h"
#include "supervis/utmess.h"

void UTMESS(const std::string& kind, const std::string& idmess) {
    if (kind == "A" || kind == "I") {
        utmess_cwrap(kind.c_str(), idmess.c_str());
        return;
    }
    raiseVimboError(idmess);
}

void UTMESS(char* kind, char* idmess) { UTMESS(std::string(kind), std::string(idmess)); }

void UTMESS(const char* kind, const char* idmess) { UTMESS(std::string(kind), std::string(idmess)); }

void UtmessCore(const std::string& kind, const std::string& idmess, const std::vector<std::string>& valk) {
    // Fields of 128 characters; the kernel is given the first one.
    std::vector<K256> texts;
    if (!valk.empty()) texts.emplace_back(FixedText<128>(valk.front()).view());
    utmess_core(kind, idmess, texts, {}, {}, 0, " ");
}
