// Memory limit of the store and dynamic unloading: released segments are
// written back when modified and given back to the system allocator when a
// new segment would pass the limit; the limit follows the process's memory.
#include <mpi.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "jeveux/store_services.h"
#include "process_services.h"
#include "supervis/utmess.h"
#include "utilitai/memory_figures.h"
#if __has_include("mpi/vbmpi.h")
#include "mpi/vbmpi.h"
#define VB_HAVE_VBMPI 1
#endif

namespace jv {

namespace {

constexpr double kMega = 1048576.0;

// Gives a released segment back to the system allocator.
void give_back(Int pos, Int handle, Int& freed) {
    DynMemory& m = jvs().mem;
    const Int size = seg_size(pos);
    m.curdyn -= double(size);
    m.freeddyn += double(size);
    name_index_drop(seg_values(pos));
    hpdeallc(reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)), &m.nfree);
    freed += size;
}

// Uniform numbers in [0, 1) for the shuffled visiting order.
float uniform01() {
    static std::minstd_rand gen;
    static std::uniform_real_distribution<float> dist(0.0F, 1.0F);
    float r = dist(gen);
    return r >= 1.0F ? 0.0F : r;
}

// Visits class ic; returns true when the bound was met (early stop).
bool unload_class(Int ic, Int mode, Int bound, Int& freed) {
    JvClass& c = cl(ic);
    const bool keep_modified = mode == 2 || mode == 3;
    // A process where MPI is not running (a tool, a unit test) is the first
    // and only one.
    Int rank = 0, nproc = 1;
    int running = 0, finalized = 0;
    MPI_Initialized(&running);
    MPI_Finalized(&finalized);
    if (running && !finalized) {
#ifdef VB_HAVE_VBMPI
        vbmpi_info({.rank = &rank, .size = &nproc});
#else
        vbmpi_info(rank, nproc);
#endif
    }
    if (rank != 0) {
        for (Int l = 2; l <= c.nobjused; ++l) {
            const Int j = static_cast<Int>(double(l) * double(uniform01())) + 1;
            std::swap(c.INDI(l), c.INDI(std::min(j, l)));
        }
    }
    for (Int e = 1; e <= c.nobjused; ++e) {
        const Int i = c.INDI(e);
        // The class's own tables stay for the life of the class (they are in
        // use once it is open, and must not go while it is being opened).
        if (i <= nsysobj) continue;
        const Int pos = c.IADM1(i);
        if (pos == 0) continue;
        const Int head = seg_head(pos);
        if (head == istat_u && c.GENR(i) == 'X') {
            // Released members of a collection whose descriptor is in use.
            const Int ixiadm = desc_word(pos, 4);
            const Int m = desc_word(pos, 1);
            if (ixiadm <= 0 || m <= 0 || c.IADM1(ixiadm) == 0) continue;
            const Int ideso = desc_word(pos, 2);
            const Int ixiadd = desc_word(pos, 3);
            const Int ixlono = desc_word(pos, 9);
            Int* iadm = obj_ints(ic, ixiadm);
            for (Int k = 1; k <= m; ++k) {
                const Int mpos = iadm[2 * k - 2];
                const Int mhandle = iadm[2 * k - 1];
                if (mhandle == 0 || seg_head(mpos) != istat_x) continue;
                const Int lono = ixlono > 0 && c.IADM1(ixlono) != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso);
                const Int nbytes = c.LTYP(ideso) * lono;
                if (seg_trail(mpos) == istat_d) {
                    if (keep_modified || ixiadd <= 0 || c.IADM1(ixiadd) == 0) continue;
                    jxecro(ic, mpos, obj_ints(ic, ixiadd) + 2 * k - 2, nbytes, i, k);
                }
                give_back(mpos, mhandle, freed);
                iadm[2 * k - 2] = 0;
                iadm[2 * k - 1] = 0;
                if (bound > 0 && freed >= bound) return true;
            }
        } else if (c.IADM2(i) != 0 && head == istat_x) {
            if (seg_trail(pos) == istat_d) {
                if (keep_modified) continue;
                jxecro(ic, pos, c.iadd_pair(i), c.LTYP(i) * c.LONO(i), 0, i);
            }
            give_back(pos, c.IADM2(i), freed);
            c.IADM1(i) = 0;
            c.IADM2(i) = 0;
            if (bound > 0 && freed >= bound) return true;
        }
    }
    return false;
}

void read_figures(double* v) {
    Int iret = 0;
    utgtme(5, {"COUR_JV ", "RLQ_MEM ", "VMSIZE  ", "MEM_TOTA", "LIMIT_JV"}, std::span<double>(v, 5), iret);
}

void adjust_limit() {
    static const char* keys[5] = {"COUR_JV ", "RLQ_MEM ", "VMSIZE  ", "MEM_TOTA", "LIMIT_JV"};
    double v[5] = {0, 0, 0, 0, 0};
    read_figures(v);
    if (is_enabled(2, 10)) {
        std::FILE* out = ulfile(6);
        for (int k = 0; k < 5; ++k) std::fprintf(out, " DEBUG: %s %.17g\n", keys[k], v[k]);
        std::fflush(out);
    }
    const double cour = v[0], rlq = v[1], vmsize = v[2], tota = v[3], limit_old = v[4];
    if (!(vmsize > 0 && vmsize - (rlq + cour) > 0)) return;
    Int iret = 0;
    utptme("RLQ_MEM ", vmsize - cour, iret);
    const double avail = tota - (vmsize - cour);
    if (avail <= 0) return;
    jermxd(avail * 1024 * 1024, iret);
    if (iret != 0) return;
    read_figures(v);
    const double change = v[4] - limit_old;
    if (std::fabs(change) > 0.1 * limit_old) utmess("I", "JEVEUX1_74", {.valr = {v[1], v[4], change}});
}

}  // namespace

void jjldyn(Int mode, Int bound, Int& freed) {
    JvStore& s = jvs();
    DynMemory& m = s.mem;
    s.idagod[1] = 1;
    uttcpu("CPU.MEMD.1", "DEBUT", " ");
    freed = 0;
    m.nunload += 1;

    Int nusable = nslots;
    for (Int k = 1; k <= nslots; ++k) {
        if (s.classe[k - 1] == '$') {
            nusable = k - 1;
            break;
        }
    }
    std::vector<Int> slots;
    if (mode == 0 || mode == 2) {
        for (Int ic = nusable; ic >= 1; --ic) slots.push_back(ic);
    } else {
        const Int ic = class_slot('V');
        if (ic != 0) slots.push_back(ic);
    }
    bool early = false;
    for (const Int ic : slots) {
        JvClass& c = cl(ic);
        // A class being opened has no tables yet: nothing of it is loaded.
        if (c.nobjused == 0 || c.iadm == nullptr || c.indi == nullptr || c.genr == nullptr || c.lono == nullptr ||
            c.ltyp == nullptr || c.iadd == nullptr)
            continue;
        const Int nread = c.nrecread, nwritten = c.nrecwritten;
        early = unload_class(ic, mode, bound, freed);
        const double recbytes = double(c.reclen) * 1024.0 * double(lint);
        m.unloadread += double(c.nrecread - nread) * recbytes;
        m.unloadwritten += double(c.nrecwritten - nwritten) * recbytes;
        if (early) break;
    }
    m.unloadmb += double((freed * lint) / Int(kMega));
    if (early || bound != -2) adjust_limit();
    uttcpu("CPU.MEMD.1", "FIN", " ");
    s.idagod[1] = 0;
}

}  // namespace jv

void jermxd(double bytes, Int& iret) {
    using namespace jv;
    DynMemory& m = jvs().mem;
    if (bytes <= 0) utmess("F", "JEVEUX1_72", {.valr = {m.curdyn * double(lint) / kMega, bytes / kMega}});
    if (bytes > double(lint) * m.curdyn) {
        m.limitdyn = bytes / double(lint);
        iret = 0;
        return;
    }
    iret = static_cast<Int>(m.curdyn);
    if (iret <= 0) iret = 1;
}

void jelibd(std::string_view objname, Int& freed) {
    using namespace jv;
    JvStore& s = jvs();
    freed = 0;
    const FixedText<32> name(objname);
    Int kind = 0;
    jjvern(name.view(), 0, kind);
    if (kind == 0) {
        utmess("A", "JEVEUX_26", {.valk = {name.view().substr(0, 24)}});
        return;
    }
    Int ltot = 0;
    if (kind == 1) {
        const Int ic = s.reg.osclass, id = s.reg.osid;
        JvClass& c = cl(ic);
        if (c.IADM1(id) != 0) jjlbsg(ic, id, 0, 0, c.IADM1(id), c.IADM2(id), ltot);
        freed = ltot * lint;
        return;
    }
    const Int ic = s.reg.coclass, id = s.reg.coid;
    Int descpos = 0;
    jjallc(ic, id, 'L', descpos);
    JvClass& c = cl(ic);
    const Int ixiadm = desc_word(descpos, 4);
    const bool whole = trim_right(name.view().substr(24)).empty();
    if (ixiadm <= 0) {
        // Contiguous: the values are the one segment of $$DESO.
        const Int ideso = desc_word(descpos, 2);
        if (whole && c.IADM1(ideso) != 0) jjlbsg(ic, ideso, 0, 0, c.IADM1(ideso), c.IADM2(ideso), ltot);
    } else {
        Int* iadm = obj_ints(ic, ixiadm);
        Int first = 1, last = desc_word(descpos, 1);
        if (!whole) {
            jjcroc(name.view().substr(24), 0);
            first = last = s.reg.ocnum;
        }
        for (Int k = first; k >= 1 && k <= last; ++k)
            if (iadm[2 * k - 1] != 0) jjlbsg(ic, id, k, descpos, iadm[2 * k - 2], iadm[2 * k - 1], ltot);
    }
    freed = ltot * lint;
}
