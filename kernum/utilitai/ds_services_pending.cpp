// Provisional definitions of the solver-instance services; the real routines
// of the external solver interfaces and the linear solvers replace them.
#include "utilitai/solver_instances.h"

[[gnu::weak]] void amumph(std::string_view, std::string_view, std::string_view) {}
[[gnu::weak]] void apetsc(std::string_view, std::string_view, std::string_view) {}
[[gnu::weak]] void elg_gest_data(std::string_view, std::string_view) {}
[[gnu::weak]] void crsvfm(std::string_view, std::string_view, std::string_view, std::string_view, Int,
                          std::string_view, double, std::string_view, Int& iret) { iret = 0; }
