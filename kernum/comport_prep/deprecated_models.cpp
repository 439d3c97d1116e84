// Modellings that are kept for old studies but should no longer be used:
// the catalogue name of a modelling on the list gives an alarm.
#include <string>
#include <string_view>

#include "modelisa/model_services.h"
#include "supervis/utmess.h"
#include "vb/text.h"

void deprecated_model(std::string_view modelisa) {
    static constexpr std::string_view kDeprecated[] = {"MON_MODELE"};
    for (std::string_view d : kDeprecated)
        if (feq(modelisa, d)) {
            const std::string text = "MODELISATION='" + std::string(d) + "'";
            utmess("A", "SUPERVIS_9", {.sk = text});
        }
}
