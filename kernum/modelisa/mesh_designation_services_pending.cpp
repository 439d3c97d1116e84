// Provisional definition, so that the designation of mesh entities links
// and runs before the routines of the joint components are merged: the test
// of a distributed mesh. The real routine replaces it.
#include "mpi/vbmpi.h"
#include "utilitai/concept_names.h"

[[gnu::weak]] bool isParallelMesh(std::string_view mesh) {
    K24 type;
    gettco(mesh, type);
    return type == "MAILLAGE_P";
}
