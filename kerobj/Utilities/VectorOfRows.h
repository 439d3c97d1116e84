// Growable rows of 4-byte integers that the kernel's builders of morse
// profiles fill by handle: the handle is the only thing the kernel keeps.
#pragma once
#include "vb/types.h"

// Kernel entry points (every argument by reference).
void vector_vector_new(Int& handle);
void vector_vector_resize(const Int& handle, const Int& n);
void vector_vector_add_values(const Int& handle, const Int& row, const Int& count, const Int4* values);
void vector_vector_sort_unique(const Int& handle);
void vector_vector_get_data_sizes(const Int& handle, Int& rows, Int& total);
void vector_vector_get_data(const Int& handle, Int* starts, Int4* values);
void vector_vector_delete(const Int& handle);

// The object-layer functions behind them.
void getNewVectorVector(Int& handle);
// Appends n empty rows (nothing when n <= 0).
void resizeVectorVector(const Int& handle, const Int& n);
// Appends the first count values to row `row` (from 0).
void addToVectorVector(const Int& handle, const Int& row, const Int& count, const Int4* values);
// Sorts every row and removes repeated values.
void sortUniqueVectorVector(const Int& handle);
void getVectorVectorDataSizes(const Int& handle, Int& rows, Int& total);
// starts(i): position from 1 in values of the first value of row i.
void getVectorVectorData(const Int& handle, Int* starts, Int4* values);
void deleteVectorVector(const Int& handle);
