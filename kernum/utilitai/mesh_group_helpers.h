// Groups of cells and groups of nodes of a mesh: existence, checking and
// cleaning of lists of group names, room for new groups and addition of a
// group. The cell and node routines of a pair behave alike on their own
// objects (.GROUPEMA/.PTRNOMMAI/.PAR_GRPMAI, .GROUPENO/.PTRNOMNOE/.PAR_GRPNOE)
// and messages.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Whether the group exists on this process (local) and on the whole mesh
// (global: the global names of a distributed mesh, else the local groups).
void existGrpMa(std::string_view mesh, std::string_view group, bool& l_exi_in_grp, bool& l_exi_in_grp_p);
void existGrpNo(std::string_view mesh, std::string_view group, bool& l_exi_in_grp, bool& l_exi_in_grp_p);

// Each of the nb names (taken as 24 characters) must exist on the mesh, and
// on this process too when l_local: fatal MODELISA7_77 (group, mesh).
void checkListOfGrpMa(std::string_view mesh, TextTable names, Int nb, bool l_local);

// Keeps, in order and at the head of the list, the names of the groups that
// exist on this process, blanks the rest and sets nb to the number kept;
// l_unchanged tells that none was dropped. A group unknown to the whole mesh
// is fatal (MODELISA7_77 cells, MODELISA7_75 nodes) when l_stop.
void cleanListOfGrpMa(std::string_view mesh, TextTable names, Int& nb, bool l_stop, bool& l_unchanged);
void cleanListOfGrpNo(std::string_view mesh, TextTable names, Int& nb, bool l_stop, bool& l_unchanged);

// Rebuilds the group collection with room for nb more groups (old groups keep
// their numbers, names and members); creates it when the mesh has none.
void addGroupElem(std::string_view mesh, Int nb);
void addGroupNode(std::string_view mesh, Int nb);

// Adds the group with the nb numbers of list, in the room made beforehand.
// A name already used on this process is fatal (SOUSTRUC_88 cells,
// SOUSTRUC_37 nodes); nb < 1 is an alarm (SOUSTRUC_36, SOUSTRUC_38) and adds
// nothing. On a distributed mesh a new name is added to the global names.
struct AddGrpOpt {
    bool* added = nullptr;
};
void addGrpMa(std::string_view mesh, std::string_view group, JvSpan<const Int> list, Int nb,
              const AddGrpOpt& opt = {});
void addGrpNo(std::string_view mesh, std::string_view group, JvSpan<const Int> list, Int nb,
              const AddGrpOpt& opt = {});
