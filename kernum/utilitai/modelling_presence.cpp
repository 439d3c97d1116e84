// Whether a model holds an element of a modelling family.
#include <string>

#include "jeveux/jeveux.h"
#include "modelisa/model_services.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

void modexi(std::string_view model, std::string_view text, Int& iret) {
    iret = 0;
    K24 ligrel;
    dismoi("NOM_LIGREL", model, "MODELE", {.repk = ligrel});
    const std::string liel = dsread::nm(ligrel.view(), 19, ".LIEL");
    if (!dsread::exists(liel)) return;
    const Int nbgrel = dsread::ilira(liel, "NUTIOC");
    ASSERT_T(nbgrel > 0, "nbgrel .gt. 0");
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        K32 modl;
        Int ier = 0;
        dismoi("MODELISATION", dsread::element_type_name(grp(grp.size())).view(), "TYPE_ELEM",
               {.repk = modl, .arret = "C", .ier = &ier});
        if (modl.view().substr(0, 16).starts_with(text)) {
            iret = 1;
            return;
        }
    }
}
