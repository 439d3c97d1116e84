// Groups of finite elements (LIGREL) and models (MODELE).
//
// A LIGREL of 19 characters owns `.LIEL` (groups: member g = its elements,
// then its element type number), `.NEMA` (late elements), `.LGRF` (mesh,
// partition, kind of multipliers, joints; DOCU = phenomenon), `.NBNO`,
// `.LGNS`, `.PRNM`, `.PRNS`, `.REPE` (cell -> group, position), `.TYFE`
// (element type per cell), `.SSSA`, `.NVGE`. A model M owns the LIGREL
// "M.MODELE" (M padded to 8).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// ------------------------------------------------------------------ element groups
struct AdaligOpt {
    std::optional<std::string_view> partition;  // sub-domain partition (8)
};
// Regroups `<ligrel>.LIEL` in place: one run of groups per element type, at
// most TAILLE_GROUP_ELEM elements a group, a multiple of the number of
// processes per type on a mesh that is not distributed.
void adalig(std::string_view ligrel, const AdaligOpt& opt = {});
// Sizes of the groups of one element type of n elements in adalig without
// partition: the number of groups and how the elements are spread over them.
std::vector<Int> adalig_group_sizes(Int n, Int nbproc, Int max_size, bool distributed_mesh);
// Writes `<ligrel>.LIEL` on base with one group per run of consecutive cells
// of one element type (types: the element type of each cell); its total
// length is exact, or (largest run + 1) x runs with room_of_largest.
void write_provisional_groups(std::string_view ligrel, std::string_view base, const std::vector<Int>& cells,
                              const std::vector<Int>& types, bool room_of_largest = false);
// adalig without partition, for the object layer.
void adalig_wrap(std::string_view ligrel);
// Regrouping by sub-domain: the cells of each group belong to the
// sub-domains of one process. types/counts: the distinct element types of the
// provisional collection and the number of elements of each.
void adalig_sd(std::string_view ligrel, std::string_view partition, std::string_view provisional, Int nbtype,
               std::string_view base, JvSpan<const Int> types, JvSpan<const Int> counts);
// Builds `<ligrel>.REPE` (group and position of each cell) on base (blank:
// the volatile base).
void cormgi(std::string_view base, std::string_view ligrel);

// ------------------------------------------------------------------ restricted LIGRELs
// A LIGREL on base made of the cells of the model's LIGREL listed in cells.
void exlim1(JvSpan<const Int> cells, std::string_view model, std::string_view base, std::string_view ligrel);
// The same with the model's LIGREL given by name.
void exlim2(JvSpan<const Int> cells, std::string_view ligrel_model, std::string_view base, std::string_view ligrel);
// From the cells of the occurrence iocc of motfac (TOUT, GROUP_MA, MAILLE): a
// restricted LIGREL, or the model's own LIGREL when every cell is given or
// none is designated.
void exlima(std::string_view motfac, Int iocc, std::string_view base, std::string_view model, TextOut ligrel);
// The same over the union of all occurrences of motfac.
void exlim3(std::string_view motfac, std::string_view base, std::string_view model, TextOut ligrel);
void exlim4(std::string_view motfac, std::string_view base, std::string_view ligrel_model, TextOut ligrel);
namespace FED_module {
// The cells of the list that a group of the LIGREL holds, in list order.
void getcellsaffectedbyfe(std::string_view ligrel, Int nb_cell, JvSpan<const Int> cells, Int& nb_elem,
                          std::vector<Int>& list);
// A LIGREL of the listed cells that carry an element, keeping the model's
// whole .TYFE.
void createfedfromlist(std::string_view model, std::string_view base, std::string_view ligrel, Int nb_cell,
                       JvSpan<const Int> cells);
}  // namespace FED_module

// ------------------------------------------------------------------ formulation and summary
// Catalogue name of the modelling of occurrence iocc of AFFE (modelling with
// the suffix of FORMULATION) and its number in `&CATA.<phenomenon>.MODL`.
void modelGetFEType(Int iocc, std::string_view phenom, std::string_view modeli, Int& idx_modelisa,
                    TextOut modelisa);
// Summary of the element types of a model (counts summed over processes).
void modelPrint(std::string_view model);

// ------------------------------------------------------------------ checks and queries
void modelCheck(std::string_view model, bool l_veri_elem, bool l_check_fsinorms, bool l_check_planeity,
                bool l_check_fluid_form);
void modelCheckFSINormals(std::string_view model);
void modelCheckFluidFormulation(std::string_view model);
void modelCheckPlaneity(std::string_view mesh, std::string_view model);

// Nodes that carry degrees of freedom of the model, in increasing order.
void modelNodeEF(std::string_view model, Int& nb_node, std::vector<Int>* nodes = nullptr);

// Checks that the named entities of kind "GROUP_NO", "GROUP_MA", "NOEUD" or
// "MAILLE" exist in the mesh; on a distributed mesh the groups without entity
// on this process are removed (count updated).
void verima(std::string_view mesh, TextTable names, Int& nbname, std::string_view kind);

// Cell lists of a model, allocated by the callee (1-based cell numbers,
// increasing).
namespace model_module {
// Number of cells of the mesh and `.TYFE` (when it exists).
void getaccess(std::string_view model, Int& nb_cell_mesh, JvSpan<const Int>& model_elem, bool& l_model_elem);
// Cells with an element: the first nb_cell entries of list (one entry per cell of the mesh).
void getallcellsaffectedbymodel(std::string_view model, Int& nb_cell, std::vector<Int>& list);
void getplatecell(std::string_view model, Int& nbCellPlate, std::vector<Int>& cellPlate);
void getfluidcell(std::string_view model, Int& nbCellFluid, std::vector<Int>& cellFluid);
void getfsicell(std::string_view model, Int& nbCellFSI, std::vector<Int>& cellFSI);
}  // namespace model_module
