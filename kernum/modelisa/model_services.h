// Services of other components that the model routines call: the check of
// radial coordinates of axisymmetric models and the presence of a modelling
// in a model.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Nodes of the cells with an element (tyfe) must have X >= 0 (axisymmetry).
void taxis(std::string_view mesh, JvSpan<const Int> tyfe, Int nbma);
// iret 1 when a group of the model has an element type whose modelling
// begins with text.
void modexi(std::string_view model, std::string_view text, Int& iret);
// Alarm for a deprecated catalogue modelling name.
void deprecated_model(std::string_view modelisa);
