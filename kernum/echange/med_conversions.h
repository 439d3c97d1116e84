// Conversions between the kernel's arguments and the MED library's, for the
// wrappers of this folder only: 4-byte integers, C strings and filters.
#pragma once
#include <med.h>

#include <string>
#include <string_view>
#include <vector>

#include "echange/med_layer.h"
#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

namespace med_conv {

// An input integer narrowed to the library's width; a value outside the
// 4-byte range is a fatal assertion (it would be written wrong).
med_int narrow(Int value);

// A text for the library: the caller's text without trailing blanks.
std::string c_text(std::string_view text);
// A table of count names of width characters laid end to end, cut or
// blank-padded to count * width characters; the blanks inside are kept.
std::string c_names(std::string_view names, Int count, std::size_t width);
// A text the library wrote (up to its terminator) into the caller's
// blank-padded text.
void from_c(const std::vector<char>& buffer, TextOut out);
// A buffer for a text the library writes: size characters and the terminator.
std::vector<char> c_buffer(std::size_t size);

// The temporary 4-byte copy of n kernel integers for one library call (one
// element when n <= 0); "ybo->med" on construction when values are given.
class MedInts {
public:
    explicit MedInts(Int n);
    MedInts(JvSpan<const Int> values, Int n);
    med_int* data() { return v_.data(); }
    // Widens the n values back into the kernel's array ("med->ybo").
    void widen_into(JvSpan<Int> values);

private:
    Int n_;
    std::vector<med_int> v_;
};

// The first filter of an array made by vb_mfrall.
const med_filter* first_filter(const MedFilters& filters);

// Arguments passed as the library's enumerations and identifiers.
inline med_idt id(Int fid) { return static_cast<med_idt>(fid); }
inline med_entity_type ent(Int t) { return static_cast<med_entity_type>(narrow(t)); }
inline med_geometry_type geo(Int t) { return static_cast<med_geometry_type>(narrow(t)); }
inline med_switch_mode sw(Int t) { return static_cast<med_switch_mode>(narrow(t)); }
inline med_storage_mode stm(Int t) { return static_cast<med_storage_mode>(narrow(t)); }
inline med_connectivity_mode cmod(Int t) { return static_cast<med_connectivity_mode>(narrow(t)); }

// Data without a time step.
inline constexpr med_int no_dt = MED_NO_DT;
inline constexpr med_int no_it = MED_NO_IT;
inline constexpr med_float no_time = -1.0;

// A library count: the count itself, codret 0, or a negative count and -1.
void count_result(med_int n, Int& count, Int& codret);

}  // namespace med_conv
