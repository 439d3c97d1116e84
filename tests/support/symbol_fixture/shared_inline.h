// An inline function and a template used by both fixture libraries: each
// library keeps its own weak copy (its address is taken), which the symbol
// check allows.
#pragma once

inline int fixture_inline(int x) {
    static int calls = 0;
    return x + ++calls;
}

template <typename T>
T fixture_twice_of(T x) {
    return x + x;
}

using FixtureIntFunction = int (*)(int);
