// MED files: opening (sequential, in a given version, parallel), closing,
// compatibility and version questions, the file's description; and the
// kernel's opening routine that chooses the version of a new file.
#include <mpi.h>

#include "echange/med_conversions.h"
#include "command_bridge.h"
#include "mpi_entry_points.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "unit_files.h"

using namespace med_conv;

namespace {
// An identifier returned by an opening: itself, and codret 0 or -1.
void open_result(med_idt id, Int& fid, Int& codret) {
    fid = static_cast<Int>(id);
    codret = id < 0 ? -1 : 0;
}

// One digit of a version text: a blank reads as 0; any other character that
// is not a digit gives -1, which no version accepts.
Int version_digit(char c) {
    if (c == ' ') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    return -1;
}
}  // namespace

void vb_mfiope(Int& fid, std::string_view name, Int mode, Int& codret) {
    codret = 0;
    const std::string n = c_text(name);
    open_result(MEDfileOpen(n.c_str(), static_cast<med_access_mode>(narrow(mode))), fid, codret);
}

void vb_mfivop(Int& fid, std::string_view name, Int mode, Int major, Int minor, Int release, Int& codret) {
    codret = 0;
    const std::string n = c_text(name);
    open_result(MEDfileVersionOpen(n.c_str(), static_cast<med_access_mode>(narrow(mode)), narrow(major),
                                   narrow(minor), narrow(release)),
                fid, codret);
}

void vb_mpfope(Int& fid, std::string_view name, Int mode, Int comm, Int& codret) {
    codret = 0;
    const std::string n = c_text(name);
    const MPI_Comm c = MPI_Comm_f2c(static_cast<MPI_Fint>(narrow(comm)));
    open_result(MEDparFileOpen(n.c_str(), static_cast<med_access_mode>(narrow(mode)), c, MPI_Info_f2c(0)), fid,
                codret);
}

void vb_mficlo(Int fid, Int& codret) { codret = MEDfileClose(static_cast<med_idt>(fid)); }

void vb_mficom(std::string_view name, Int& hdfok, Int& medok, Int& codret) {
    codret = 0;
    hdfok = 0;
    medok = 0;
    const Int h = hdfopf(name);
    if (h <= 0) {
        codret = -1;
        return;
    }
    codret = hdfclf(h);
    ASSERT_T(codret == 0, "codret.eq.0");
    const std::string n = c_text(name);
    med_bool hdf = MED_FALSE;
    med_bool med = MED_FALSE;
    codret = MEDfileCompatibility(n.c_str(), &hdf, &med);
    hdfok = hdf == MED_TRUE ? 1 : 0;
    medok = med == MED_TRUE ? 1 : 0;
}

void vb_mficow(Int fid, std::string_view description, Int& codret) {
    const std::string d = c_text(description);
    codret = MEDfileCommentWr(static_cast<med_idt>(fid), d.c_str());
}

void vb_mfinvr(Int fid, Int& major, Int& minor, Int& release, Int& codret) {
    med_int a = 0, b = 0, c = 0;
    codret = MEDfileNumVersionRd(static_cast<med_idt>(fid), &a, &b, &c);
    major = a;
    minor = b;
    release = c;
}

void vb_mlbnuv(Int& major, Int& minor, Int& release, Int& codret) {
    med_int a = 0, b = 0, c = 0;
    codret = MEDlibraryNumVersion(&a, &b, &c);
    major = a;
    minor = b;
    release = c;
}

namespace vb_med_module {

void vb_med_open(Int& fid, std::string_view name, Int mode, Int& codret, const MedOpenArgs& args) {
    if (args.parallel.value_or(false)) {
        MPI_Fint comm = 0;
        vbmpi_comm("GET", comm);
        vb_mpfope(fid, name, mode, comm, codret);
        return;
    }
    if (mode != med_acc_creat) {
        vb_mfiope(fid, name, mode, codret);
        return;
    }
    Int vers[3] = {bkwd_vers[0], bkwd_vers[1], bkwd_vers[2]};
    if (getexm(" ", "VERSION_MED") == 1) {
        K8 text;
        Int n = 0;
        getvtx(" ", "VERSION_MED", {.scal = text, .nbret = &n});
        if (n == 1) {
            vers[0] = version_digit(text[0]);
            vers[1] = version_digit(text[2]);
            vers[2] = version_digit(text[4]);
        }
    }
    const bool known = (vers[0] == 4 && vers[1] >= 0 && vers[1] <= 2) || (vers[0] == 3 && vers[1] == 3);
    if (!known || vers[2] < 0) utmess("F", "MED_9", {.vali = {vers[0], vers[1], vers[2]}});
    utmess("I", "MED_8", {.vali = {vers[0], vers[1], vers[2]}});
    vb_mfivop(fid, name, mode, vers[0], vers[1], vers[2], codret);
}

}  // namespace vb_med_module
