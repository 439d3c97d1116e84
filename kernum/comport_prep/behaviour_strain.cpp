// Strain model of the options of element routines.
#include "comport_prep/behaviour_strain.h"

void getstraintype(std::string_view option, Int& strainType, bool& lMecaStrain) {
    const char c = option.size() >= 4 ? option[3] : ' ';
    strainType = (c == 'E' || c == 'I') ? 1 : c == 'G' ? 2 : c == 'L' ? 3 : 0;
    lMecaStrain = option.substr(0, 3) == "EPM";
}
