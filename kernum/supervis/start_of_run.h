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
// A run that stops during its first command leaves bases without catalogue
// or with objects half written. first_command_started() and
// first_command_done() bracket the first command; discard_new_study_bases()
// (called by a run ending on a fatal error, before the store's end) removes
// the volatile base files and, for a new study whose global base was
// opened, its working copy (a base saved before the run stays).
void first_command_started();
void first_command_done();
void discard_new_study_bases();
