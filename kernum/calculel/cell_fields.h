// Cell fields (CHAM_ELEM): three objects named by the field's 19 characters,
// .CELD (quantity, groups, per-element counts and positions), .CELK (LIGREL,
// option, localisation, parameter, completeness over processes) and .CELV
// (values laid out by the catalogue's local modes). Conversions between a
// cell field and its simple form (CHAM_ELEM_S, simple_cell_fields.h).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "calculel/option_modes.h"

#include "vb/text.h"
#include "vb/types.h"

namespace proj_champ_module {
// How a projection completes a target field: text "OUI" sets every real value
// of the target to vale_r before the copy and leaves values the source lacks
// as they are; any other text makes them errors.
struct Prolongation {
    K8 prol_vale_r;
    double vale_r = 0.0;
};
}  // namespace proj_champ_module

struct CelcesOpt {
    std::optional<bool> keep_undefined;  // absent: true; false: a NaN real is not taken
    std::optional<bool> zero;            // slots without value hold zero (absent: false)
    std::optional<bool> uniform_count;   // every cell with components gets the largest count
};
// Converts cell field cel (completed over the processes first when it is not
// complete) into the simple cell field ces on base "G" or "V".
void celces(std::string_view cel, std::string_view base, std::string_view ces, const CelcesOpt& opt = {});
// The object layer's conversion: every flag true.
void celces_wrap(std::string_view cel, std::string_view base, std::string_view ces);

struct CescelOpt {
    const proj_champ_module::Prolongation* prol = nullptr;  // replaces the completion mode
};
// Converts the simple cell field ces into the cell field cel on base "G" or
// "V", on LIGREL ligrel, laid out by the local modes of parameter nompar of
// option option (blank: "TOU_INI_" + the localisation, and the option's
// parameter of the quantity). Completion mode prol0: "NON", "OUI", "NAN" or
// "CHL". nncp: values of ces the cell field did not take. On a failure the
// message has severity kstop ("F", "A", or none for " "), iret = 1 and no
// cell field exists under the name; otherwise iret = 0.
void cescel(std::string_view ces, std::string_view ligrel, std::string_view option, std::string_view nompar,
            std::string_view prol0, Int& nncp, std::string_view base, std::string_view cel, std::string_view kstop,
            Int& iret, const CescelOpt& opt = {});
void cescel_wrap(std::string_view ces, std::string_view ligrel, std::string_view option, std::string_view nompar,
                 std::string_view prol0, Int& nncp, std::string_view base, std::string_view cel,
                 std::string_view kstop, Int& iret);

// Services of the elementary computation driver that the conversions use.
// Number of elements of group igrel of LIGREL ligrel.
Int nbelem(std::string_view ligrel, Int igrel);
// Allocates an empty cell field cel (values zero) for parameter param of
// option on every group of ligrel; dcel (blank or a DCEL_I simple field)
// gives the sub-points and internal variables per cell. iret = 1 and nothing
// created when no group has a local mode for the parameter.
void alchml(std::string_view ligrel, std::string_view option, std::string_view param, std::string_view base,
            std::string_view cel, Int& iret, std::string_view dcel);
