#include "petsc_start_end.h"

#include <petscsys.h>

#include <cstring>
#include <string>
#include <vector>

#include "system_abort.h"
#include "vb/text.h"

namespace {

constexpr int kMaxArgs = 2500;
char gProgramName[] = "petsc_vimbo";

// The argument text and vector handed to PetscInitialize. PETSc keeps
// pointers to them (PetscGetArgs), so they live until PetscFinalize.
std::string gArgText;
std::vector<char*> gArgv;

}  // namespace

Int charToPetscArgcArgv(char* text, const char* separator, char** argv, int& argc) {
    const std::size_t seplen = std::strlen(separator);
    int n = 0;
    argv[n++] = gProgramName;
    argv[n++] = text;
    char* p = text;
    while (seplen > 0) {
        char* hit = std::strstr(p, separator);
        if (hit == nullptr) break;
        if (n + 1 >= kMaxArgs) PRE_myabort("vimbo_module", 63, "Erreur dans charToPetscArgcArgv");
        std::memset(hit, '\0', seplen);
        p = hit + seplen;
        argv[n++] = p;
    }
    argv[n] = nullptr;
    argc = n;
    return n;
}

void vimbo_petsc_initialize(std::string_view options, Int& iret) {
    // Once PETSc runs, it keeps the vector of its first start: a later start
    // (which PETSc ignores) builds its arguments apart.
    PetscBool running = PETSC_FALSE;
    PetscInitialized(&running);
    std::string localText;
    std::vector<char*> localArgv;
    std::string& text = running ? localText : gArgText;
    std::vector<char*>& vector = running ? localArgv : gArgv;
    text.assign(trim_right(options));
    vector.assign(kMaxArgs, nullptr);
    int argc = 0;
    charToPetscArgcArgv(text.data(), " ", vector.data(), argc);
    char** argv = vector.data();
    // PETSc's Fortran interface is not used: kernel routines call its C interface.
    iret = PetscInitialize(&argc, &argv, nullptr, nullptr);
    iret += PetscLogDefaultBegin();
}

void vimbo_petsc_finalize() {
    PetscFinalize();
    gArgv.clear();
    gArgText.clear();
}
