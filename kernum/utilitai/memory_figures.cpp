// Memory figures of the run and the run status word (see memory_figures.h).
#include "utilitai/memory_figures.h"

#include "jeveux/jeveux_private.h"
#include "process_services.h"
#include "supervis/utmess.h"
#include "vb/text.h"

#include <vector>

namespace {

constexpr double kMega = 1048576.0;

// Figures kept here, in bytes.
struct MemoryFigures {
    double mem_mump = 0;
    double mem_pets = 0;
    double mem_init = 0;
    double rlq_mem = 0;
    Int status_word = 0;
};

MemoryFigures& figures() {
    static MemoryFigures f;
    return f;
}

bool starts(const K8& name, std::string_view key, std::size_t n) { return name.view().substr(0, n) == K8(key).view().substr(0, n); }

}  // namespace

void utgtme(Int nbarg, std::span<const std::string_view> nomarg, std::span<double> valarg, Int& iret) {
    ASSERT_T(nbarg >= 1, "nbarg .ge. 1");
    ASSERT(static_cast<Int>(nomarg.size()) >= nbarg && static_cast<Int>(valarg.size()) >= nbarg);
    iret = 0;
    const double lint = static_cast<double>(jv::lint);
    Int proc[2] = {0, 0};
    const Int ival = mempid(proc);
    ASSERT_T(ival == 0, "ival .eq. 0");
    const jv::DynMemory& m = jv::jvs().mem;
    const MemoryFigures& f = figures();
    for (Int k = 0; k < nbarg; ++k) {
        const K8 name(nomarg[k]);
        double& v = valarg[k];
        if (starts(name, "VMPEAK", 6)) v = static_cast<double>(proc[1]) / 1024.0;
        else if (starts(name, "VMSIZE", 6)) v = static_cast<double>(proc[0]) / 1024.0;
        else if (name == K8("LIMIT_JV")) v = m.limitdyn * lint / kMega;
        else if (name == K8("COUR_JV")) v = m.curdyn * lint / kMega;
        else if (name == K8("CMAX_JV")) v = m.peakdyn / kMega;
        else if (name == K8("CMXU_JV")) v = m.peakinuse * lint / kMega;
        else if (name == K8("CUSE_JV")) v = m.inuse * lint / kMega;
        else if (name == K8("MEM_TOTA")) v = m.totmem * lint / kMega;
        else if (name == K8("MEM_MUMP")) v = f.mem_mump / kMega;
        else if (name == K8("MEM_PETS")) v = f.mem_pets / kMega;
        else if (name == K8("MEM_INIT")) v = f.mem_init / kMega;
        else if (starts(name, "RLQ_MEM", 7)) v = f.rlq_mem / kMega;
        else iret -= 1;
    }
}

void utgtme(Int nbarg, const K8* nomarg, double* valarg, Int& iret) {
    std::vector<std::string_view> names;
    for (Int k = 0; k < nbarg; ++k) names.push_back(nomarg[k].view());
    utgtme(nbarg, names, std::span<double>(valarg, nbarg > 0 ? static_cast<std::size_t>(nbarg) : 0), iret);
}

void utptme(std::string_view nomarg, double valarg, Int& iret) {
    const K8 name(nomarg);
    jv::DynMemory& m = jv::jvs().mem;
    MemoryFigures& f = figures();
    const double lint = static_cast<double>(jv::lint);
    iret = 0;
    if (name == K8("LIMIT_JV")) m.limitdyn = valarg * kMega / lint;
    else if (name == K8("MEM_TOTA")) m.totmem = valarg * kMega / lint;
    else if (name == K8("RLQ_MEM")) f.rlq_mem = valarg * kMega;
    else if (name == K8("MEM_MUMP")) f.mem_mump = valarg * kMega;
    else if (name == K8("MEM_PETS")) f.mem_pets = valarg * kMega;
    else if (name == K8("MEM_INIT")) f.mem_init = valarg * kMega;
    else iret = 1;
}

void ststat(Int flag) {
    Int& w = figures().status_word;
    w = flag == 0 ? 0 : (w | flag);
}

bool gtstat(Int flag) {
    const Int w = figures().status_word;
    if (flag == 0) return w == 0;
    return (w & flag) == flag;
}
