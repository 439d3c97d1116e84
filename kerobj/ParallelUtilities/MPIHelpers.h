// The communicator tree seen from the object layer: handles are the 32-bit
// ids of the tree's nodes.
#pragma once
#include <array>
#include <string>

#include "vb/types.h"

struct vimbo_comm_t;

// Rank of the process in the node's communicator, and the communicator's size.
int getMPIRank(vimbo_comm_t* node);
int getMPISize(vimbo_comm_t* node);

// Makes the node with that handle the current communicator.
void vbmpi_set(Int4 comm);
// Handle of the current communicator.
Int4 vbmpi_get();
// Frees the node with that handle.
void vbmpi_free(Int4 comm);
// Splits the node's communicator by colour (key 0) into a child node of that name.
Int4 vbmpi_split(Int4 comm, Int4 color, const std::string& name);
// Rank of the process in the node's communicator and the communicator's size.
std::array<Int4, 2> vbmpi_info(Int4 comm);
