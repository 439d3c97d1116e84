// Simple nodal fields (CHAM_NO_S): five objects named by the field's 19
// characters, .CNSK (mesh, quantity, "NOEU"), .CNSD (nodes, components),
// .CNSC (component names), .CNSV (values) and .CNSL (presence flags); the
// value of node ino and component rank icmp is at (ino - 1) * ncmp + icmp.
// Conversions from and to nodal fields (CHAM_NO) and the builders of nodal
// fields from per-node descriptions.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

struct CnscreOpt {
    std::optional<bool> zero;  // true: values start at zero instead of undefined
};
// Creates the empty simple nodal field cnsz on base "G" or "V" (a field of
// that name is replaced) on mesh maz for quantity nomgdz with the ncmp names
// of licmp. On a distributed mesh a count of 0 gives one slot per node and
// ncmp becomes 1.
void cnscre(std::string_view maz, std::string_view nomgdz, Int& ncmp, const TextTable& licmp, std::string_view basez,
            std::string_view cnsz, const CnscreOpt& opt = {});
// The same for the object layer: the names laid end to end, 8 characters each.
void cnscre_wrap(std::string_view maz, std::string_view nomgdz, Int& ncmp, const char* licmp, std::string_view basez,
                 std::string_view cnsz, bool zero);

struct CnocnsOpt {
    std::optional<bool> zero;  // true: slots without a value hold zero
};
// Converts the nodal field cnoz into the simple nodal field cnsz on base
// "G" or "V": one component per component the field carries somewhere.
void cnocns(std::string_view cnoz, std::string_view basez, std::string_view cnsz, const CnocnsOpt& opt = {});
// The object layer's entry: values without a slot are zero.
void cnocns_wrap(std::string_view cnoz, std::string_view basez, std::string_view cnsz);

// Completion of missing values: mode "OUI" (fill), "NON" (refuse) or any
// other text (leave), and the real value of the filling.
struct Completion {
    K8 mode;
    double value = 0.0;
};
struct CnscnoOpt {
    std::optional<Int> nbz;                   // number of fields made on the numbering (>= 2)
    std::optional<std::string_view> vchamz;   // K24 vector naming them (cnoz among them)
    std::optional<bool> l_csize;              // .PRNO of a numbering built here: constant length (default)
    const Completion* prol = nullptr;         // replaces prol0, which then reads "???"
};
// Converts the simple nodal field cnsz into the nodal field cnoz on base
// "G" or "V", on the numbering nume_equaz (blank: one is made; not existing:
// one is built there from the slots that hold a value). prol0 "OUI" fills
// the missing values with zero, "NON" refuses them; kstop "F", "A" or " " is
// the severity of a refusal's message. iret 0 done, 1 refused (no field).
void cnscno(std::string_view cnsz, std::string_view nume_equaz, TextOut prol0, std::string_view basez,
            std::string_view cnoz, std::string_view kstop, Int& iret, const CnscnoOpt& opt = {});
// The object layer's entry: .PRNO of variable length; a numbering built here
// is completed for distributed meshes.
void cnscno_wrap(std::string_view cnsz, std::string_view nume_equaz, TextOut prol0, std::string_view basez,
                 std::string_view cnoz, std::string_view kstop, Int& iret);

// Nodal field cnoz of zeros on base "G" or "V" for mesh and quantity (real
// or complex): nbno = 0 every component of licmp at every node; nbno > 0 the
// components whose mask item (i - 1) * ncmp + k is 1 at the listed nodes.
void cnocre(std::string_view maz, std::string_view nomgdz, Int nbno, JvSpan<const Int> linoeu, Int ncmp,
            const TextTable& licmp, JvSpan<const Int> cmpmsk, std::string_view basez, std::string_view nume_equaz,
            std::string_view cnoz);

// Describes node ino for afchno: the n components nomcmp (catalogue names
// nomcmp_cata of ncmpmx components) with their real (typval "R") or text
// values, into the coded components desc (nec per node) and the value arrays
// valr, valk (ncmpmx per node).
void affeno(Int ioc, Int ino, const TextTable& nomcmp, Int n, const TextTable& nomcmp_cata, Int ncmpmx,
            JvSpan<const double> val, const TextTable& kval, JvSpan<Int> desc, JvSpan<double> valr,
            const TextTable& valk, std::string_view typval, Int nec);

// Copies the real nodal field chin onto the DOF numbering nume_ddl (14) as the
// new field chout on base "G" or "V": value by node and component, through
// ncorr names read as pairs (source component, target component) when ncorr
// > 0 (else both quantities are one). Target equations without a source
// value keep zero.
void chnucn(std::string_view chin, std::string_view nume_ddl, Int ncorr, const TextTable& tcorr, std::string_view base,
            std::string_view chout);

// Real nodal field chout (base "G" or "V"): a copy of chin whose first
// equation at each node takes the value of the node that the rigid motion
// trans (see antece) brings onto it (zero without antecedent or at most
// threshold crit in absolute value). Several antecedents stop the run; fewer
// non-zero values than before give an alarm, more stop the run.
void chtpcn(std::string_view chin, JvSpan<const double> trans, double dist_refe, double crit, double prec,
            std::string_view base, std::string_view chout);

struct AfchnoValues {
    std::optional<JvSpan<const double>> rval;
    std::optional<JvSpan<const Complex>> cval;
    std::optional<TextTable> kval;
};
// Makes the nodal field chamn on base "G" or "V" and its numbering (the first
// 8 characters of chamn and ".NUME_EQUA") from a per-node description: count
// of components nbcm and coded components desc of each of the nbno nodes, neq
// equations in all; values of type tsca ("R", "C", "K8") when given.
void afchno(std::string_view chamn, std::string_view base, std::string_view gran_name, std::string_view mesh, Int nbno,
            JvSpan<const Int> nbcm, JvSpan<const Int> desc, Int neq, std::string_view tsca,
            const AfchnoValues& v = {});
