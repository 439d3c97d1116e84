// Release of the outside solver instances of an assembled matrix and creation
// of the parameters of a MUMPS factorisation, as the destruction of matrices
// uses them (the external solver interfaces and the linear solvers own them).
#pragma once
#include <string_view>

#include "vb/types.h"

void amumph(std::string_view action, std::string_view solver, std::string_view matrix);
void apetsc(std::string_view action, std::string_view solver, std::string_view matrix);
void elg_gest_data(std::string_view action, std::string_view matrix);
void crsvfm(std::string_view solver, std::string_view matrix, std::string_view precision, std::string_view rank,
            Int npreco, std::string_view k4, double r, std::string_view k5, Int& iret);
