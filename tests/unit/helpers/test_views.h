// 1-based views on the vectors of a test.
#pragma once
#include <vector>

#include "vb/views.h"

template <typename T>
JvSpan<T> sp(std::vector<T>& v) {
    return {v.data(), Int(v.size())};
}
template <typename T>
JvSpan<const T> csp(const std::vector<T>& v) {
    return {v.data(), Int(v.size())};
}
