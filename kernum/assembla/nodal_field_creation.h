// Creation of nodal fields (CHAM_NO: .REFE with the numbering's name, .VALE
// with one value per equation) on an equation numbering.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

struct VtcrebArgs {
    std::optional<std::string_view> nume_ddlz;   // DOF numbering (14) giving the four next
    std::optional<std::string_view> meshz;       // mesh
    std::optional<std::string_view> nume_equaz;  // NUME_EQUA (19)
    std::optional<Int> idx_gdz;                  // quantity number (not recorded)
    std::optional<Int> nb_equa_inz;              // number of equations
    Int* nb_equa_outz = nullptr;                 // out: number of equations of the field
    std::optional<Int> nbz;                      // number of fields (> 1), with vchamz
    std::optional<std::string_view> vchamz;      // K24 vector naming the fields
};

// Creates the nodal field field_nodez (or the nbz fields listed in vchamz) on
// base "G" or "V" with values of scalar type type_scalz. When the numbering's
// scalar type differs, the fields get a copy of the numbering for the
// quantity of that type, named after field_nodez (an identical copy made just
// before is reused). Works under the caller's mark.
void vtcreb(std::string_view field_nodez, std::string_view base, std::string_view type_scalz,
            const VtcrebArgs& a = {});

// Sharing of a numbering just made: when the NUME_EQUA whose name has the
// base-36 counter of characters 14-19 one below that of nume exists and is
// identical, nume is destroyed and becomes that name (true).
bool reuse_previous_numbering(K19& nume);
