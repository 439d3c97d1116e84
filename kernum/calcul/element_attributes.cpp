// Attributes of element types: the (name, value) pairs an element type
// declares in the catalogue, read from the driver's copy for the element being
// computed, or from the catalogue for any other type.
#include "calcul/calcul_state.h"
#include "calcul/element_parameters.h"
#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

void teattr(std::string_view mode, std::string_view noattr, TextOut vattr, Int& iret, const ElementTypeOpt& opt) {
    const CalculState& s = calcul_state();
    const bool given = opt.typel.data() != nullptr;
    if (given) {
        ASSERT_T(!trim_right(opt.typel).empty(), "typel .ne. ' '");
    } else {
        ASSERT_T(calcul_status() == 3, "calcul_status() .eq. 3");
    }
    const K16 te(given ? opt.typel : s.ca_nomte.view());

    bool found = false;
    K16 value("NON_DEFINI");
    if (calcul_status() == 3 && te == s.ca_nomte.view()) {
        // The driver's copy of the current type's pairs.
        for (Int k = 1; 2 * k <= s.ca_lcteat && !found; ++k)
            if (zk16(s.ca_jcteat + 2 * k - 2) == trim_right(noattr)) {
                value = zk16(s.ca_jcteat + 2 * k - 1);
                found = true;
            }
    } else {
        found = dsread::te_attr(te.view(), noattr, value);
    }

    if (found) {
        fassign(vattr, value.view());
        iret = 0;
        return;
    }
    fassign(vattr, "NON_DEFINI");
    if (mode == "S") utmess("F", "CALCUL_28", {.valk = {K24(noattr).view(), K24(te.view()).view()}});
    ASSERT_T(mode == "C", "kstop .eq. 'C'");
    iret = 1;
}

bool lteatt(std::string_view noattr, std::string_view valatt, const ElementTypeOpt& opt) {
    K16 value;
    Int iret = 0;
    teattr("C", noattr, value, iret, opt);
    return iret == 0 && value == trim_right(valatt);
}

void uttgel(std::string_view nomte, TextOut typgeo) {
    // Characters 6 to 8 of the 8-character alias name the cell shape.
    K8 alias;
    Int iret = 0;
    teattr("S", "ALIAS8", alias, iret, {nomte});
    const std::string_view shape = alias.sub(6, 8);
    const std::string_view two = shape.substr(0, 2);
    std::string_view family;
    if (two == "TR" || two == "QU") family = two;
    else if (shape == "HE8" || shape == "H20" || shape == "H27") family = "HE";
    else if (shape == "PE6" || shape == "P15" || shape == "P18") family = "PE";
    else if (shape == "TE4" || shape == "T10") family = "TE";
    else if (shape == "PY5" || shape == "P13") family = "PY";
    ASSERT_T(!family.empty(), "cell family of the element type's alias");
    fassign(typgeo, family);
}
