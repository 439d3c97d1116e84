// Creation of empty or trivial equation numberings: the NUME_EQUA of a nodal
// field or a DOF numbering (one node list entry, the mesh) and the
// NUME_EQUA_GENE of a model built from substructures and links.
//
// Objects of a NUME_EQUA named N (19 characters):
//   .NEQU  I(2)      number of distinct equations, number of equation positions
//   .REFN  K24(5)    mesh, quantity, model, "SIMPLE_LAGRANGE" or blank, joints
//   .DELG  I(neq)    0 physical DOF, -1 first (or single) multiplier, -2 second
//   .DEEQ  I(2*neq)  node and component of each equation (negated component
//                    for a multiplier, (0, 0) for a multiplier tied to no DOF)
//   .NUEQ  I(neq2)   equation number of each equation position
//   .LILI  N K24     node list entries: "&MAILLA", then the LIGREL names
//   .PRNO  numbered contiguous collection, one member per .LILI entry, with
//          nec+2 integers per node: first equation position (0: none),
//          number of DOFs, nec coded integers.
// Objects of a NUME_EQUA_GENE: .NUEQ, .DEEQ, .LILI (N K8: "&SOUSSTR",
// "LIAISONS"), .PRNO (dispersed, 2 integers per substructure or link), .ORIG
// (dispersed, 2 members), .NEQU(1), .DESC(1) = 2, .REFN K24(4), .DELG.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

struct NumeEquaCrsdArgs {
    std::optional<bool> constant_flag;  // true: .PRNO of constant length
};

// Creates the NUME_EQUA nume_equaz on base "G" or "V" with nb_equa equations
// on the nodes of mesh meshz, for quantity gran_namez; .PRNO member 1 and
// .DEEQ are sized and left zero for the caller to fill. Any data structure of
// that name is destroyed first. nb_equa may be 0 only on a distributed mesh.
void nume_equa_crsd(std::string_view nume_equaz, std::string_view base, Int nb_equa, std::string_view meshz,
                    std::string_view gran_namez, const NumeEquaCrsdArgs& a = {});

struct ProfchnoCrsdArgs {
    std::optional<std::string_view> meshz;       // .PRNO member 1 sized on its nodes
    std::optional<Int> nb_ligrz;                 // .LILI entries reserved (default 1)
    std::optional<Int> necz;                     // coded integers per node
    std::optional<std::string_view> gran_namez;  // quantity giving nec
    std::optional<Int> prno_lengthz;             // length of .PRNO member 1 without mesh
    std::optional<bool> constant_flag;           // true: .PRNO of constant length
};

// Creates the node-description objects .NUEQ, .DEEQ, .LILI and .PRNO of the
// numbering prof_chnoz (destroyed first when they exist).
void profchno_crsd(std::string_view prof_chnoz, std::string_view base, Int nb_equa, const ProfchnoCrsdArgs& a = {});

struct NumeEquaGeneCrsdArgs {
    std::optional<std::string_view> modelgenez;  // .REFN(1): generalised model or modal basis
    std::optional<std::string_view> gran_namez;  // .REFN(2): quantity
};

// Creates the NUME_EQUA_GENE nume_equaz with nb_equa equations over nb_sstr
// substructures and nb_link links (either may be 0); the .PRNO and .ORIG
// members are sized for the generalised numbering to fill.
void nume_equa_gene_crsd(std::string_view nume_equaz, std::string_view base, Int nb_equa, Int nb_sstr, Int nb_link,
                         const NumeEquaGeneCrsdArgs& a = {});

// Recreates .DEEQ (2 * neq integers on base "G" or "V") of the NUME_EQUA
// nume from member 1 of its .PRNO: for each node, the j-th of the ncmp
// components of corr2 (catalogue numbers, in that order) present at the node
// gets equation .NUEQ(first position - 1 + j), whose pair is (node, number).
void pteequ(std::string_view nume, std::string_view base, Int neq, Int igd, Int ncmp, JvSpan<const Int> corr2);

struct NueqChckArgs {
    Int* nb_equaz = nullptr;  // out: number of equations
    bool l_error = false;     // a .DEEQ of the wrong length is a fatal message (else an assertion)
    bool l_subs = false;      // .NUEQ must be the identity
};
// Checks the NUME_EQUA nume_equaz: .DEEQ holds two integers per equation of
// .NUEQ and, when asked, no equation is renumbered. Works under the caller's mark.
void nueq_chck(std::string_view nume_equaz, const NueqChckArgs& a = {});
