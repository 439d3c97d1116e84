// Utilities about the groups of a mesh and the kinds of its cells: nodes of a
// list of cells, node groups made from cell groups, copy of the groups of one
// mesh into another, removal of blank-named groups, the cell groups of a
// cell, and the linear counterpart of a quadratic reference element.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// The nodes of the nbma cells of cells, in increasing number and each once,
// into nodes (found of them): every node, or only those that selection
// names, "SOMMET" (vertices), "MILIEU" (mid-side nodes) or "CENTRE" (centre
// nodes); any other text (callers pass "TOUS") means every node. work is the
// caller's array of nnoe (the mesh's number of nodes) integers; nodes must
// have room for every node selected.
void gmgnre(std::string_view mesh, Int nnoe, JvSpan<Int> work, JvSpan<const Int> cells, Int nbma,
            JvSpan<Int> nodes, Int& found, std::string_view selection);

// One occurrence of CREA_GROUP_NO of the current command that makes node
// groups from cell groups (TOUT_GROUP_MA, or GROUP_MA with CRIT_NOEUD and
// NOM); created is the number of node groups added to the mesh, in the room
// the caller made for them.
void ssgngm(std::string_view mesh, Int iocc, Int& created);

// Copies every group of kind "GROUPEMA" or "GROUPENO" of the mesh source into
// the objects of target (8 characters), on base, after destroying the
// target's groups of that kind; names, order and members are kept.
void cpclma(std::string_view source, std::string_view target, std::string_view kind, std::string_view base);

// Removes the groups with a blank name from the mesh (alarm MODELISA5_36 for
// each cell group, MODELISA5_37 for each node group).
void mavegr(std::string_view mesh);

// The numbers of the cell groups that hold the cell (name: its number,
// optionally after M or N), in group order, once per occurrence; count of
// them; ier is always 0.
void ingrma(std::string_view mesh, std::string_view cell, JvSpan<Int> list, Int& count, Int& ier);

// Linear counterpart of a quadratic reference element (from level 2) with
// the number of nodes of the element and that of its counterpart; below
// level 2, or for another element, the element itself and its own counts.
void elelin(Int level, std::string_view elref, TextOut linear, Int& nno, Int& nnos);

// The store objects of a kind of groups: the repertory of names rep and the
// named, dispersed collection coll of integer vectors on it, both created on
// base with room for cap groups; a group of name with its n numbers
// (LONMAX at least 1, LONUTI n) added to coll.
void create_group_objects(std::string_view coll, std::string_view rep, std::string_view base, Int cap);
void add_group_member(std::string_view coll, std::string_view name, JvSpan<const Int> values, Int n);
// Adds to the collection to every group of the collection from (names in the
// repertory from_rep), in number order, skipping blank names when asked.
void copy_group_members(std::string_view from, std::string_view from_rep, std::string_view to, bool skip_blank);
