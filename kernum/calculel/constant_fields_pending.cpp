// Provisional compaction of a constant field by zone, until the compaction
// service is in the build: it stops with an assertion naming what is missing.
#include "calculel/constant_fields.h"
#include "supervis/utmess.h"

[[gnu::weak]] void cmpcar(std::string_view) { ASSERT_T(false, "compaction of constant fields not available"); }
