// Small store routines: whether an object has values, filling an object with
// undefined values, copies between positions of the typed value areas.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"

// 1 when the object exists and has a place in memory or on disk, else 0.
void jaexin(std::string_view name, Int& iret);

struct JeundfOpt {
    std::optional<bool> zero;  // true: numbers are set to zero instead
};
// Fills every value of a simple object with the undefined value of its type.
void jeundf(std::string_view name, const JeundfOpt& opt = {});

// Copies count values of type `type` from position source to position target
// of that type's value area, forward, one value after the other.
void jacopo(Int count, std::string_view type, Int source, Int target);
