// Mesh entities designated by the keywords of a command (reliem).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

struct ReliemOpt {
    bool l_keep_propz = false;  // distributed mesh: the entities this process owns only
    bool l_allz = false;        // every TOUT keyword taken as given
};
// Entities of kind typem ("NU_MAILLE", "NU_NOEUD", "NO_MAILLE", "NO_NOEUD")
// designated by the nbmocl keywords limocl of kinds tymocl ("TOUT",
// "GROUP_MA", "MAILLE", "GROUP_NO", "NOEUD") in occurrence iocc of motfaz,
// into the new volatile vector litroz; nbtrou their number. With a model,
// designated cells must carry an element of it.
void reliem(std::string_view mo, std::string_view ma, std::string_view typem, std::string_view motfaz, Int iocc,
            Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
            const ReliemOpt& opt = {});
// The same with the model's LIGREL (19 characters) instead of the model.
void reliem1(std::string_view ligrel, std::string_view ma, std::string_view typem, std::string_view motfaz, Int iocc,
             Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
             const ReliemOpt& opt = {});
