// Simple cell fields (CHAM_ELEM_S): five objects named by the field's 19
// characters, .CESK (mesh, quantity, localisation), .CESD (cell counts and
// offsets), .CESC (component names), .CESV (values) and .CESL (presence
// flags). Creation and the slot index, reduction and compaction, and the
// conversion of a constant field by zone into a simple cell field.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"
#include "calculel/constant_fields.h"

struct CescreOpt {
    std::optional<bool> zero;  // true: values start at zero instead of undefined
};

// Creates an empty simple cell field ces on base "G" or "V" (a field of that
// name is replaced), localisation "ELEM", "ELGA" or "ELNO", on mesh ma for
// quantity nomgd. ncmpg > 0: the ncmpg names of licmp; 0: every component of
// the quantity; -n: a VARI_* quantity with components V1 .. Vn. Points per
// cell (read for "ELGA" only), sub-points and components per cell: a first
// value below 0 gives minus that count to every cell, else one value per cell.
void cescre(std::string_view base, std::string_view ces, std::string_view typces, std::string_view ma,
            std::string_view nomgd, Int ncmpg, TextTable licmp, JvSpan<const Int> npg, JvSpan<const Int> nspt,
            JvSpan<const Int> ncmp, const CescreOpt& opt = {});

// The same creation for the object layer: names of 8 characters, one count
// of sub-points and one of components (both at least 1) for every cell.
void cescre_wrap(std::string_view base, std::string_view ces, std::string_view typces, std::string_view ma,
                 std::string_view nomgd, Int ncmpg, TextTable licmp, JvSpan<const Int> npg, Int nspt, Int ncmp,
                 const CescreOpt& opt = {});


// Asserts that tsca is a scalar type whose values the simple cell fields copy:
// R, C, I, L, K8, K16, K24, K32 or K80 (".false." otherwise).
void check_copied_type(std::string_view tsca);

// Index of the slot (cell ima, point ipt, sub-point isp, component rank icmp)
// from the addresses of .CESD and .CESL: k when the slot holds a value, -k
// when it does not, 0 when the field has no such slot (stop mode "C"; mode
// "S" stops with a message).
void cesexi(std::string_view stop, Int jcesd, Int jcesl, Int ima, Int ipt, Int isp, Int icmp, Int& iad);

// Restriction of ces1 to nbma cells of lima (0: every cell) and to the nbcmp
// components of licmp (0: those of ces1; -n: those of ces1 but the n listed),
// into ces2 on base "G" or "V" (ces2 may be ces1).
void cesred(std::string_view ces1, Int nbma, JvSpan<const Int> lima, Int nbcmp, TextTable licmp,
            std::string_view base, std::string_view ces2);

// Shrinks each cell's block of field ces to the part up to its last value.
void cestas(std::string_view ces);


// Converts the constant field cart into the simple cell field ces of
// localisation typces on base "G" or "V"; the points and sub-points per cell
// come from the simple cell field cesmo when it exists (else 1 and 1). Zones
// on late cells are skipped: iret = 1, and the alarm CALCULEL_38 when kstop
// is "A".
void carces(std::string_view cart, std::string_view typces, std::string_view cesmo, std::string_view base,
            std::string_view ces, std::string_view kstop, Int& iret);
