// Heap, process and file services of the system layer: raw heap blocks for
// the store, a search in a list of 8-character names, the local date and time,
// the memory size of the process, and removal, copy and move of files.
// Integers are 64-bit; texts are fixed-width blank-padded (pointer and width).
#pragma once
#include <ctime>
#include <string_view>

#include "vb/types.h"

// Takes a block of words * 8 bytes and stores its address in *addr.
// Status 0, -1 for words <= 0 (addr untouched), -2 when the system has no
// memory; with abort_flag != 0 a failure aborts the process at once.
void hpalloc(void** addr, Int words, Int* iret, Int abort_flag);
// Frees the block at addr and adds 1 to *count.
void hpdeallc(void* addr, Int* count);
// Position (from 1) of the p-th of the first n entries of list (8-character
// texts laid end to end) equal to name; 0 when there are fewer, when p <= 0,
// or when name is longer than 8 characters.
Int indik8(const char* list, const char* name, Int name_len, Int p, Int n);
// Local date and time: day of the week (0 Monday .. 6 Sunday), day, month,
// four-digit year, hour, minute, second, day of the year, week of the year.
void kloklo(Int* t);
// Local date and time: year - 1900, month, day, hour, minute, second.
void datetoi(Int* t);
// Memory of the process in kilobytes: t[0] current virtual size, t[1] its
// peak. Returns 0, or -1 when the figures cannot be read.
Int mempid(Int* t);
// Removes a file; a name holding '?' or '*' removes every file matching the
// pattern. Status 0, or -1 when a file could not be removed (or none matches).
// With info = 1 each outcome is reported on the error stream.
void rmfile(const char* name, Int name_len, Int info, Int* ierr);
// Copies n bytes from position s (1-based) of src to position d of dst.
void strmov(const char* src, Int s, Int n, char* dst, Int d);
// Copies (action 'C') or moves ('M') a file; failures are reported on the
// error stream only.
void cpfile(const char* action, Int action_len, const char* src, Int src_len, const char* dst, Int dst_len);

// The kloklo and datetoi layouts for a given broken-down local time.
void kloklo_of(const std::tm& lt, Int* t);
void datetoi_of(const std::tm& lt, Int* t);

// Kernel-side forms taking texts.
inline Int indik8(const char* list, std::string_view name, Int p, Int n) {
    return indik8(list, name.data(), static_cast<Int>(name.size()), p, n);
}
inline void rmfile(std::string_view name, Int info, Int& ierr) {
    rmfile(name.data(), static_cast<Int>(name.size()), info, &ierr);
}
inline void cpfile(std::string_view action, std::string_view src, std::string_view dst) {
    cpfile(action.data(), static_cast<Int>(action.size()), src.data(), static_cast<Int>(src.size()), dst.data(),
           static_cast<Int>(dst.size()));
}
