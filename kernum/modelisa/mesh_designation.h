// Designation of mesh entities: the keywords TOUT, GROUP_MA, MAILLE,
// GROUP_NO, NOEUD of one keyword-factor occurrence turned into one ordered
// list of cell or node numbers or names (reliem). The names are read and
// checked against the mesh by getvem (supervis/keyword_readers.h).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

struct ReliemOpt {
    bool l_keep_propz = false;  // distributed mesh: the entities this process owns only
    bool l_allz = false;        // every TOUT keyword taken as given
};

// Entities designated in occurrence iocc of the keyword factor motfaz (blank:
// the command's simple keywords) by the nbmocl keywords of limocl, each of the
// kind given by tymocl ("TOUT", "GROUP_MA", "MAILLE", "GROUP_NO", "NOEUD"),
// as the volatile vector litroz of kind typem ("NU_MAILLE", "NU_NOEUD":
// numbers, "NO_MAILLE", "NO_NOEUD": names), in increasing entity number, each
// once; nbtrou = their number, and no vector when there are none. With a model
// (reliem) or a LIGREL (reliem1), designated cells must carry an element
// (MODELISA6_96) and designated nodes a degree of freedom (MODELISA6_13).
void reliem(std::string_view model, std::string_view mesh, std::string_view typem, std::string_view motfaz,
            Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
            const ReliemOpt& opt = {});
void reliem1(std::string_view ligrel, std::string_view mesh, std::string_view typem, std::string_view motfaz,
             Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz, Int& nbtrou,
             const ReliemOpt& opt = {});
