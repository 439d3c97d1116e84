#include "supervis/run_heading.h"

#include <cstdio>

#include "supervis/support_services.h"
#include "supervis/utmess.h"
#include "unit_files.h"

namespace {
constexpr std::string_view kDays[7] = {"LU", "MA", "ME", "JE", "VE", "SA", "DI"};
constexpr std::string_view kMonths[12] = {"JANV", "FEVR", "MARS", "AVRI", "MAI ", "JUIN",
                                          "JUIL", "AOUT", "SEPT", "OCTO", "NOVE", "DECE"};
}  // namespace

void enlird(TextOut date) {
    Int t[9];
    kloklo(t);
    char buf[32];
    const std::string_view day = kDays[static_cast<std::size_t>(t[0] % 7)];
    const std::string_view month = kMonths[static_cast<std::size_t>((t[2] - 1) % 12)];
    std::snprintf(buf, sizeof buf, "%.2s-%02d-%.4s-%04d %02d:%02d:%02d", day.data(), static_cast<int>(t[1]),
                  month.data(), static_cast<int>(t[3]), static_cast<int>(t[4]), static_cast<int>(t[5]),
                  static_cast<int>(t[6]));
    fassign(date, buf);
}

void jjmmaa(TextTable ct, TextOut cv) {
    Int t[9];
    kloklo(t);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(t[1]));
    fassign(ct(1), buf);
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(t[2]));
    fassign(ct(2), buf);
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(t[3]));
    fassign(ct(3), buf);
    fassign(cv, "INTERF_KP/RZ");
}

void entete() {
    utmess("I", "SUPERVIS2_98");
    prhead(1);
    Int rank = 0, size = 0;
    vbmpi_info({.rank = &rank, .size = &size});
    utmess("I", "SUPERVIS2_11", {.vali = {rank, size}});
    utmess("I", "SUPERVIS2_13", {.si = vbthread_getmax()});
    Int v1 = 0, v2 = 0, v3 = 0;
    lihdfv(v1, v2, v3);
    utmess("I", "SUPERVIS2_14", {.vali = {v1, v2, v3}});
    limedv(v1, v2, v3);
    utmess("I", "SUPERVIS2_16", {.vali = {v1, v2, v3}});
    // Versions fixed when the system is built (MFront, MUMPS, PETSc).
    utmess("I", "SUPERVIS2_27", {.sk = VB_MFRONT_VERSION});
    utmess("I", "SUPERVIS2_18", {.sk = VB_MUMPS_VERSION});
    utmess("I", "SUPERVIS2_25", {.sk = VB_PETSC_VERSION});
    liscov(v1, v2, v3);
    utmess("I", "SUPERVIS2_20", {.vali = {v1, v2, v3}});
    utmess("I", "VIDE_1");
}

bool haslib(std::string_view name) {
    const bool known = feq(name, "MUMPS") || feq(name, "PETSC") || feq(name, "HDF5") || feq(name, "MED");
    ASSERT(known);
    return known;
}
