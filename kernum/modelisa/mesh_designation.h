// Designation of mesh entities: the names a user gives of nodes, cells and
// groups checked against a mesh (verima), and a designation by the keywords
// TOUT, GROUP_MA, MAILLE, GROUP_NO, NOEUD of one keyword-factor occurrence
// turned into one ordered list of cell or node numbers or names (reliem).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Checks the first n names of names (texts of up to 24 characters) against
// mesh as entities of kind "GROUP_NO", "GROUP_MA", "NOEUD" or "MAILLE": an
// unknown one ends the command (MODELISA7_76 node, MODELISA6_10 cell,
// MODELISA7_77 group, MODELISA7_12 groups of a mesh without groups,
// MODELISA7_79 another kind, MODELISA7_86 nodes or cells named on a
// distributed mesh).
void verima(std::string_view mesh, TextTable names, Int& n, std::string_view kind);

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
