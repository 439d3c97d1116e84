// First fixture library of the symbol check: provisional weak definitions, as
// a component not yet built would get them.
#include "shared_inline.h"

// Its real definition is in the other library: a fault.
[[gnu::weak]] int fixture_routine(int x) { return fixture_inline(x); }
// Defined weak in the other library too: a fault as well, being provisional.
[[gnu::weak]] int fixture_weak_twice(int x) { return fixture_twice_of(x); }
// Defined here only: no fault.
[[gnu::weak]] int fixture_alone(int x) { return x; }
FixtureIntFunction fixture_inline_of_standins() { return &fixture_inline; }
FixtureIntFunction fixture_template_of_standins() { return &fixture_twice_of<int>; }
