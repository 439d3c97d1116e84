// Second fixture library of the symbol check: the real routine that the
// provisional one of the first library would shadow when loaded first.
#include "shared_inline.h"

int fixture_routine(int x) { return fixture_inline(x) + fixture_twice_of(x); }
[[gnu::weak]] int fixture_weak_twice(int x) { return fixture_twice_of(x) + 1; }
double fixture_real_only(double x) { return fixture_twice_of(x); }
FixtureIntFunction fixture_inline_of_real() { return &fixture_inline; }
FixtureIntFunction fixture_template_of_real() { return &fixture_twice_of<int>; }
