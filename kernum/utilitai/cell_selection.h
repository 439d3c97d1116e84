// Cells designated by the keywords of one occurrence of a factor keyword
// (TOUT, GROUP_MA, MAILLE less SANS_GROUP_MA, SANS_MAILLE).
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"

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
