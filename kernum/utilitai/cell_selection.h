// Cells and nodes designated by the keywords of one occurrence of a factor
// keyword (TOUT, GROUP_MA, MAILLE, GROUP_NO, NOEUD less their SANS_ forms),
// and the set operations on lists of integers that combine such lists.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

struct GetelemOpt {
    std::optional<std::string_view> suffix;  // appended to GROUP_MA, MAILLE and their SANS_ forms
    std::optional<std::string_view> model;   // TOUT: the cells of the model; others must belong to it
    bool l_keep_prop = false;                // distributed mesh: the cells this process owns only
    bool l_all = false;                      // read the occurrence as if TOUT were given
    bool* l_tout = nullptr;                  // out: TOUT="OUI" was given
};
// Writes the numbers of the selected cells (increasing, each once) into a new
// volatile vector list_elem when there is at least one; nb_elem their number.
// stop: blank, or the severity of UTILITY_3 for an empty selection.
void getelem(std::string_view mesh, std::string_view keywordfact, Int iocc, std::string_view stop,
             std::string_view list_elem, Int& nb_elem, const GetelemOpt& opt = {});

struct GetnodeOpt {
    std::optional<std::string_view> model;   // selected nodes must carry a degree of freedom of the model
    std::optional<std::string_view> suffix;  // appended to GROUP_MA, MAILLE, GROUP_NO, NOEUD and SANS_ forms
    bool onlyNode = false;                   // read the node keywords only (TOUT, GROUP_NO, NOEUD)
};
// Writes the numbers of the selected nodes (increasing, each once) into the
// volatile vector list_node (an object of that name is replaced) when there
// is at least one; nb_node their number. The nodes of designated cells are
// selected. stop: blank, or the severity of UTILITY_4 for an empty selection.
void getnode(std::string_view mesh, std::string_view keywordfact, Int iocc, std::string_view stop,
             std::string_view list_node, Int& nb_node, const GetnodeOpt& opt = {});

// Set operation on lists of integers, into c of capacity nc: "SINGL" the
// first occurrences of a, "UNION" a then the elements of b not in a,
// "INTER" the elements of a found in b, "DIFFE" those not in b. nbc: the
// number of results, negated when above nc (only the first nc written).
void utlisi(std::string_view motcle, JvSpan<const Int> a, Int na, JvSpan<const Int> b, Int nb, JvSpan<Int> c, Int nc,
            Int& nbc);
