// Queries on equation numberings: the class of each equation (active,
// blocked by a dualised condition, multiplier), the multipliers of an
// equation, the multiplier scaling of a matrix, consistency checks, and the
// selection of the equations of given components on given nodes.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// nueq_chck (consistency of an equation numbering) is declared with the
// numbering creators.
#include "assembla/numbering_creation.h"

// Classifies the neq equations of the DOF numbering nu: mask(j) = 1 for the
// classes of choice ("ACTI", "BLOQ", "LAGR", "ACBL", "ACLA", "BLLA"), else 0;
// the counts of active, blocked and multiplier equations, and of the
// multipliers of linear relations.
void typddl(std::string_view choice, std::string_view nu, Int neq, JvSpan<Int> mask, Int& nbacti, Int& nbbloq,
            Int& nblagr, Int& nbliai);
// The two multiplier equations of equation ieq (0 when absent), searched from
// equation start (when in 1..neq) round to start - 1.
void ddllag(std::string_view nu, Int ieq, Int neq, Int& lagr1, Int& lagr2, std::optional<Int> start = {});
// Scaling coefficient of the multipliers of an assembled matrix (1 without .CONL).
void conlag(std::string_view matr, double& coef);
// True when every non-empty node list entry of a (but the mesh) is also in b.
bool iden_nume(std::string_view a, std::string_view b);
// Global equation of local coordinate nuloc of substructure nusst of a
// generalised numbering (left unchanged for a substructure without equations).
void rangen(std::string_view prgene, Int nusst, Int nuloc, Int& ieq);

// Selection of the equations of components on nodes: exactly one of
// numeDofZ_ (14) and fieldNodeZ_ (19); at most one output among listEqua_
// (one entry per equation), tablEqua_ (neq x nbCmpToSelect_, column major)
// and tablCmp_ (one entry per component, for one node). Only selected
// entries are written (1, or the equation number in tablCmp_).
struct SelectDofArgs {
    Int* listEqua_ = nullptr;
    Int* tablEqua_ = nullptr;
    Int* tablCmp_ = nullptr;
    std::optional<std::string_view> numeDofZ_;
    std::optional<std::string_view> fieldNodeZ_;
    std::optional<Int> nbNodeToSelect_;
    const Int* listNodeToSelect_ = nullptr;
    std::optional<Int> nbCmpToSelect_;
    const K8* listCmpToSelect_ = nullptr;
};
// Over the nodes of the mesh (or of the list).
void select_dof(const SelectDofArgs& a);
// Over every node entry of every node list entry (late nodes included).
void select_dof_2(const SelectDofArgs& a);
// On a generalised numbering: "GENE" the generalised coordinates, "LAGR" the
// multipliers of links.
void select_dof_gene(std::string_view nume_equa, Int nbCmp, const K8* cataCmp, const K8* listCmpToSelect_,
                     Int* listEqua_, Int* tablEqua_);
// Node and equation of component cmp at the node named node ("NUME_DDL" or
// "CHAM_NO"); 0 when the node does not carry it.
void posddl(std::string_view type, std::string_view resu, std::string_view node, std::string_view cmp, Int& nunoe,
            Int& nuddl);
// The table (neq x nb_cmp) or the mask (nb_cmp = 1) of the equations of the
// components over the whole numbering; the outputs are cleared first.
void pteddl(std::string_view type, std::string_view resu, Int nb_cmp, const K8* list_cmp, Int nb_eq,
            Int* tabl_equa = nullptr, Int* list_equa = nullptr);

// Services of generalised models used here.
void mgutdm(std::string_view modgen, std::string_view nomsst, Int nusst, std::string_view question, Int& repi,
            TextOut repk);
