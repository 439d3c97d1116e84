#include "objcore_support.h"

#include <Python.h>

#include <filesystem>

#include "../jeveux_bases/bases_support.h"
#include "PythonBindings/FortranInterface.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "shared_variables.h"

namespace objtest {

void ensure_run() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* restart = std::getenv("VB_OBJCORE_BASE");
    std::filesystem::path dir;
    if (restart != nullptr) {
        dir = restart;
    } else {
        dir = std::filesystem::current_path() / ("base_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    jvbase::set_option("repglob", "'" + dir.string() + "'");
    jvbase::set_option("repvola", "'" + dir.string() + "'");
    onFatalError("EXCEPTION");
    jeveux_init(0);
    const char* phase = std::getenv("VB_OBJCORE_PHASE");
    const bool reopen = restart != nullptr && phase != nullptr && std::string(phase) == "2";
    jeinif(reopen ? "POURSUITE" : "DEBUT", "SAUVE", "GLOBALE", "G", 1000, 200, 1);
    PyRun_SimpleString("import libvimbo");
}

Int attr(const std::string& name, const char* attribute) {
    Int v = 0;
    jelira(name, attribute, v);
    return v;
}

std::string text_attr(const std::string& name, const char* attribute) {
    char t[32];
    jelira(name, attribute, TextOut(t, 32));
    return std::string(t, 32);
}

bool exists(const std::string& name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

void unload_released() {
    Int freed = 0;
    jv::jjldyn(0, -2, freed);
}

int run_phase(const std::string& filter, const std::string& dir, const std::string& phase) {
    ::setenv("VB_OBJCORE_PHASE", phase.c_str(), 1);
    const int status = jvbase::run_child(filter, "VB_OBJCORE_BASE", dir);
    ::unsetenv("VB_OBJCORE_PHASE");
    return status;
}

}  // namespace objtest
