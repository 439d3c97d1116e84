// The object store: named objects and collections of typed values, their
// attributes, marks that bound the life of objects in memory, and bases kept
// in direct-access files.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Marks.
void jemarq();
void jedema();
void jevema(Int& level);

// Destruction of every object of a class (blank: every open class) whose name
// holds text at characters ipos .. ipos+len(text)-1.
void jedetc(std::string_view cl, std::string_view text, Int ipos);
