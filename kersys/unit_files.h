// Logical units for files of the object layer (through the unit manager of
// the driving package), versions of the linked libraries, direct opening of
// HDF5 files, and the flush of every output stream.
#pragma once
#include <string_view>

#include "vb/types.h"

extern "C" {
// A logical unit for the file from the unit manager (its open); -1 when the
// answer holds no integer unit. A failing call ends the run.
int openLogicalUnitFile(const char* name, int type, int access);
// Gives the unit back to the unit manager (its release_from_number).
void releaseLogicalUnitFile(int unit);
}

// Version of the HDF5 library loaded in the process.
void lihdfv(Int& major, Int& minor, Int& release);
// Version of the MED library loaded in the process.
void limedv(Int& major, Int& minor, Int& release);
// Version of the Scotch library the system is built with: 7, 0, 16.
void liscov(Int& major, Int& minor, Int& release);
// Opens an HDF5 file read-only: its identifier, or -1 (nothing printed).
Int hdfopf(std::string_view name);
// Closes an HDF5 file: 0, or -1 when closing failed.
Int hdfclf(Int id);
// Flushes every buffered output stream of the process; status 0 on success.
void utflsh(Int& status);
