// Provisional definitions of routines of other components that the
// supervisor and the start and end of a run call, so that they link before
// those components are merged: each does nothing or answers a neutral value.
// The real routines replace them.
#include "supervis/runtime_services.h"
#include "message_bridge.h"
#include "supervis/utmess.h"

// The real routine (store check) replaces it.
[[gnu::weak]] void jxveri() {}
// The real routine (store listing) replaces it.
[[gnu::weak]] void jeimpr(Int, std::string_view, std::string_view) {}
// The real routine (store settings) replaces it.
[[gnu::weak]] void fenvje_set(std::string_view, Int) {}
// The real routine (store compaction) replaces it: the base stays as it is.
[[gnu::weak]] void jetass(std::string_view) {}
// The real routine (store copy) replaces it: no file copied.
[[gnu::weak]] void jxcopy(std::string_view, std::string_view, std::string_view, std::string_view, Int& nbext) {
    nbext = 0;
}
// The real routine (store base check) replaces it.
[[gnu::weak]] void dbg_base() {}
// The real routine (element driver) replaces it: no element routine runs.
[[gnu::weak]] Int calcul_status() { return 0; }
// The real routine (element driver) replaces it.
[[gnu::weak]] void calcul_init() {}
// The real routine (element driver) replaces it.
[[gnu::weak]] void temess(std::string_view) {}
// The real routine (function cache) replaces it.
[[gnu::weak]] void foint0() {}
// The real routine (functions) replaces it.
[[gnu::weak]] void fozero(std::string_view) {}
// The real routine (catalogue loader) replaces it: the catalogue base is
// copied by the supervisor's copy service; a catalogue text goes to lccata.
[[gnu::weak]] void ibcatc(std::string_view fichier, Int unite, Int& nerr) {
    nerr = 0;
    if (feq(fichier, "ELEMBASE")) ibcael("LIRE");
    else if (feq(fichier, "CATAELEM")) lccata(unite);
}
// The real routine (catalogue loader) replaces it: reads nothing.
[[gnu::weak]] void lccata(Int) {}
// The real routine (machine-environment listing) replaces it.
[[gnu::weak]] void impvem(Int) {}
// The real routine (PETSc interface) replaces it.
[[gnu::weak]] void apetsc(std::string_view) {}
// The real routine (library registry) replaces it.
[[gnu::weak]] void dllcls() {}
// The real routine (data-structure services) replaces it.
[[gnu::weak]] void uimpba(std::string_view, Int) {}
// The real routine (generic destruction) replaces it.
[[gnu::weak]] void detrsd(std::string_view, std::string_view) {}
// The real routine (catalogue summary) replaces it: prints nothing.
[[gnu::weak]] void aidty2(Int) {}
// The real routine (store marks) replaces it: unloaded objects keep their memory.
[[gnu::weak]] void jerecu(std::string_view) {}
// The real routines (data-structure services) replace them: the clean-up of
// the volatile base after a command, idle while the store is down.
[[gnu::weak]] void deletetemporaryobjects() {
    if (isjvup() != 1) return;
    jedetv();
    jereou("V", 0.01);
    jerecu("G");
}
[[gnu::weak]] void deletecachedobjects() { deletetemporaryobjects(); }
