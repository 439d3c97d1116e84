// Start and end of PETSc, started lazily by the PETSc interface or on request
// of the object layer with an option text.
#pragma once
#include <string_view>

#include "vb/types.h"

// Starts PETSc with the options text (blank-separated arguments; consecutive
// blanks give empty arguments). iret: sum of PETSc's return codes, 0 on success.
void vimbo_petsc_initialize(std::string_view options, Int& iret);
// Ends PETSc.
void vimbo_petsc_finalize();
// Splits text in place on every occurrence of separator into argv (room for
// 2500 entries): argv[0] "petsc_vimbo", then the arguments, then a null
// entry. argc counts the program name and the arguments; returns the index
// of the closing null entry. Too many arguments end the run.
Int charToPetscArgcArgv(char* text, const char* separator, char** argv, int& argc);
