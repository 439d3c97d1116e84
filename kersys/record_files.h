// Direct-access record files: the file layer under the store's bases.
//
// Layout of every file: an 8-byte record length L (native signed integer) at
// offset 0, then record k (k = 1, 2, ...) at byte 8 + (k - 1) * L. No other
// header, marker or trailer. Files are known by name in a process-wide table
// of 256 slots; a slot keeps its name once entered and is reused when the same
// name is opened again.
//
// Every operation reports through its status argument (0 on success, small
// negative codes otherwise) and never stops the run; the caller decides.
// Names are fixed-width blank-padded texts (pointer and width); trailing
// blanks are not part of the file name.
#pragma once
#include <string_view>

#include "vb/types.h"

extern "C" {
// Opens a file. mode 0: existing, read only; 1: existing, read and write;
// 2 (and any value other than 0 and 1): created or emptied, read and write.
// Status 0 opened, -1 table full, -2 the file could not be opened.
void opendr(const char* name, Int name_len, Int mode, Int* ierr);
// Closes a file; status 0, -1 when the name is unknown, -2 when the data
// still buffered could not be written (errno tells why).
void closdr(const char* name, Int name_len, Int* ierr);
// Reads nbytes bytes at the start of record rec. Status 0, -1 name unknown,
// -2 record length unknown, -3 file not open, -4 short read.
void readdr(const char* name, Int name_len, void* buf, Int nbytes, Int rec, Int* ierr);
// Writes nbytes bytes at the start of record rec; the first write into a file
// whose record length is unknown sets it to nbytes and writes the header.
// Status 0, -1 name unknown, -3 file not open, -4 short write.
void writdr(const char* name, Int name_len, const void* buf, Int nbytes, Int rec, Int* ierr);
// Slot (0-based) of a NUL-terminated name, entered when new; -1 when the name
// is new and the table is full. An existing slot is reset (stream dropped).
Int open_fac(const char* cname);
// Slot (0-based) of a NUL-terminated name, or -1; never enters the name.
Int ind_fac(const char* cname);
}

// Kernel-side forms taking the name as a text.
inline void opendr(std::string_view name, Int mode, Int& ierr) {
    opendr(name.data(), static_cast<Int>(name.size()), mode, &ierr);
}
inline void closdr(std::string_view name, Int& ierr) { closdr(name.data(), static_cast<Int>(name.size()), &ierr); }
inline void readdr(std::string_view name, void* buf, Int nbytes, Int rec, Int& ierr) {
    readdr(name.data(), static_cast<Int>(name.size()), buf, nbytes, rec, &ierr);
}
inline void writdr(std::string_view name, const void* buf, Int nbytes, Int rec, Int& ierr) {
    writdr(name.data(), static_cast<Int>(name.size()), buf, nbytes, rec, &ierr);
}
