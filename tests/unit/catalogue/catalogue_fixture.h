// Test support of this folder: the generated catalogue, loaded once into the
// global base, and short forms of the store queries.
#pragma once
#include <string>
#include <string_view>

#include "jeveux/jeveux.h"

// Path of the catalogue text that the build generates.
std::string generated_catalogue_path();
// Loads the generated catalogue through ibcatc on its first call (the text on
// the default file of logical unit 41); returns what the loading printed.
const std::string& catalogue_load_output();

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
