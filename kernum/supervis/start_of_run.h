// Start of a run: the steps of the first command (operator 0).
#pragma once
#include <string_view>

#include "vb/types.h"

// Applies "DEBUG", "MESURE_TEMPS" and "MEMOIRE" of the first command.
void ibdbgs();
// Time limit of the run and its reserve ("RESERVE_CPU"); iret 1 when the
// reserve exceeds the limit.
void ibtcpu(Int& iret);
// Opens the global and volatile bases ("BASE"); iret counts the faults found,
// and no base is opened when there is one.
void ibbase(Int& iret);
// Loads the element catalogue ("CATALOGUE"); iret counts the faults found.
void ibcata(Int& iret);
// Whether the first command opened the run's global and volatile bases
// (a kernel started without a first command has only its temporary
// volatile base); the end of the run records their closing.
bool run_bases_open();
void run_bases_closed();
// Removes the files 1, 2, ... of the class files of stem ("glob", "vola")
// up to the first removal that fails.
void remove_base_files(std::string_view stem);
// The first command of a new study has opened its bases and not yet ended:
// a run that stops then leaves bases without catalogue or with objects half
// written. first_command_done() ends that state; discard_new_study_bases()
// removes the files of those bases when it holds (a run ending on a fatal
// error calls it before the store's end).
void first_command_done();
void discard_new_study_bases();
