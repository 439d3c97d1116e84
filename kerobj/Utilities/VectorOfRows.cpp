// Registry of the vectors of rows lent to the kernel, found by handle. A handle
// stays valid until deleted, whatever else is created or deleted meanwhile. A
// handle that is not live, or a row outside the rows of its vector, is ignored.
#include "Utilities/VectorOfRows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Rows = std::vector<std::vector<Int4>>;

struct Registry {
    std::map<Int, Rows> vectors;
    Int next = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

Rows* find(Int handle) {
    auto& v = registry().vectors;
    const auto it = v.find(handle);
    return it == v.end() ? nullptr : &it->second;
}

}  // namespace

void getNewVectorVector(Int& handle) {
    Registry& r = registry();
    handle = r.next++;
    r.vectors.emplace(handle, Rows());
}

void resizeVectorVector(const Int& handle, const Int& n) {
    Rows* rows = find(handle);
    if (rows == nullptr || n <= 0) return;
    rows->resize(rows->size() + static_cast<std::size_t>(n));
}

void addToVectorVector(const Int& handle, const Int& row, const Int& count, const Int4* values) {
    Rows* rows = find(handle);
    if (rows == nullptr || count < 1 || row < 0 || row >= static_cast<Int>(rows->size())) return;
    auto& r = (*rows)[static_cast<std::size_t>(row)];
    r.insert(r.end(), values, values + count);
}

void sortUniqueVectorVector(const Int& handle) {
    Rows* rows = find(handle);
    if (rows == nullptr) return;
    for (auto& r : *rows) {
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
    }
}

void getVectorVectorDataSizes(const Int& handle, Int& rows, Int& total) {
    rows = 0;
    total = 0;
    const Rows* v = find(handle);
    if (v == nullptr) return;
    rows = static_cast<Int>(v->size());
    for (const auto& r : *v) total += static_cast<Int>(r.size());
}

void getVectorVectorData(const Int& handle, Int* starts, Int4* values) {
    const Rows* v = find(handle);
    if (v == nullptr) return;
    Int s = 1;
    for (std::size_t i = 0; i < v->size(); ++i) {
        starts[i] = s;
        const auto& r = (*v)[i];
        std::copy(r.begin(), r.end(), values + (s - 1));
        s += static_cast<Int>(r.size());
    }
}

void deleteVectorVector(const Int& handle) { registry().vectors.erase(handle); }

void vector_vector_new(Int& handle) { getNewVectorVector(handle); }
void vector_vector_resize(const Int& handle, const Int& n) { resizeVectorVector(handle, n); }
void vector_vector_add_values(const Int& handle, const Int& row, const Int& count, const Int4* values) {
    addToVectorVector(handle, row, count, values);
}
void vector_vector_sort_unique(const Int& handle) { sortUniqueVectorVector(handle); }
void vector_vector_get_data_sizes(const Int& handle, Int& rows, Int& total) {
    getVectorVectorDataSizes(handle, rows, total);
}
void vector_vector_get_data(const Int& handle, Int* starts, Int4* values) { getVectorVectorData(handle, starts, values); }
void vector_vector_delete(const Int& handle) { deleteVectorVector(handle); }
