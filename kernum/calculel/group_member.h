// The single member of a named group of a mesh.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// The entity of a node group (typ "NOEUD") or cell group ("MAILLE") meant to
// hold exactly one: iret 0 and its name; 1 when the group holds several (the
// first member's name when mess is blank); 10 when the group is missing or
// empty, or typ is neither. A non-blank mess reports codes 1 and 10 with a
// message of that severity.
void utnono(std::string_view mess, std::string_view noma, std::string_view typ, std::string_view nomgrp,
            TextOut nomobj, Int& iret);
