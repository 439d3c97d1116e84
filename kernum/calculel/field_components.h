// Checks of fields and of component names against a physical quantity, and
// the maps between the catalogue numbering of a quantity's components and
// the compact numbering of the components a field carries.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Checks the count names of lnocmp (cut or blank-padded to 8) for quantity
// nomgd: iret 0 all valid (also one blank name, without looking further),
// 1 unknown quantity, 2 a name given twice, 3 a name that is not a component
// (for VARI_* quantities: not "V" followed by an integer). Each fault gives
// one alarm; more than 3000 names stop the run.
void verigd(std::string_view nomgd, const TextTable& lnocmp, Int ncmp, Int& iret);
// The same for the object layer: names laid end to end, 8 characters each.
void verigd_wrap(std::string_view nomgd, const char* lnocmp, Int ncmp, Int& iret);
// 0 when nomcmp is among the n first names of lnocmp (8 characters), else 1;
// the code is also written into iret.
Int vericp(const TextTable& lnocmp, std::string_view nomcmp, Int n, Int& iret);

// Reads one component name of occurrence iocc of factor keyword mcfac
// (keyword NOM_CMP) for quantity nomgd into nomcmp (nvar 0). For VARI_R:
// "V<n>" gives nvar = n; without NOM_CMP the name of NOM_VARI goes into
// nomvari (16) and nvar = -1.
void utcmp1(std::string_view nomgd, std::string_view mcfac, Int iocc, TextOut nomcmp, Int& nvar, TextOut nomvari);
// Reads the list NOM_CMP of occurrence iocc (at most dim names) into nomcmp,
// checked against quantity nomgd; for VARI_R the variable numbers go into
// numcmp. nbcmp: the number of names.
void utcmp2(std::string_view nomgd, std::string_view mcfac, Int iocc, Int dim, const TextTable& nomcmp,
            JvSpan<Int> numcmp, Int& nbcmp);

// Checks that field champ is of type typch ("NOEU", "ELGA", "ELXX" ..., "*"
// any) and of quantity nomgd ("*" any). arret "F" stops on a mismatch, "C"
// returns ier 1 without a message; ier 0 when every asked check passes.
void chpver(std::string_view arret, std::string_view champ, std::string_view typch, std::string_view nomgd,
            Int& ier);
// Checks field champ against nbtyp pairs "TYPE#QUANTITY" (11 characters
// read): ier 0 on the first match; no match stops the run.
void chpve2(std::string_view champ, Int nbtyp, const TextTable& tabtyp, Int& ier);

struct CmpchaOpt {
    Int* nb_cmp = nullptr;     // number of components the field carries
    Int* nb_cmp_mx = nullptr;  // number of components of the quantity
};
// Components carried by field (nodal, cell, constant by zone or geometry
// field): cata_to_field (nb_cmp_mx: rank in the field or 0), field_to_cata
// and cmp_name (nb_cmp: catalogue number and name of each carried component,
// in catalogue order). The three arrays are allocated here; the caller frees
// them with vb_deallocate. On a distributed mesh where the field carries
// nothing here, nb_cmp is 0 and the last two are not allocated.
void cmpcha(std::string_view field, JvSpan<K8>& cmp_name, JvSpan<Int>& cata_to_field, JvSpan<Int>& field_to_cata,
            const CmpchaOpt& opt = {});
