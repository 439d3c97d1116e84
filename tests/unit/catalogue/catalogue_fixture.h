// Test support of this folder: the generated catalogue, loaded once into the
// global base, and short forms of the store queries.
#pragma once
#include <string>
#include <string_view>

#include "generated_catalogue.h"
#include "jeveux/jeveux.h"

inline Int num(std::string_view rep, std::string_view name) {
    Int n = 0;
    jenonu(jexnom(rep, name), n);
    return n;
}

template <typename T>
JvSpan<T> view(std::string_view name) {
    JvSpan<T> v;
    jeveuo(name, "L", v);
    return v;
}
