// Heap work arrays counted against the store's memory budget: a register of
// 1000 slots, allocation within the limit (unloading store objects first when
// needed), release one by one or all at once after a command, the memory
// limit of the run and its report.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"
#include "utilitai/memory_figures.h"

namespace jv {
namespace {

// One registered vector.
struct Array_1 {
    bool present = false;
    std::intptr_t address = 0;  // element 1 of the vector
    char code[3] = {' ', ' ', ' '};
    int kind = -1;              // JvArray value
    Int n = 0;
    void* data = nullptr;
};

// The register of the process (slvec).
struct Save_lvec {
    std::vector<Array_1> lvec;
    Int capacity = 0;
    Int next = 0;
};

Save_lvec slvec;
bool slvec_created = false;
Int testmode = -1;

constexpr const char* kind_codes[10] = {"I  ", "S  ", "R  ", "C  ", "L  ", "K8 ", "K16", "K24", "K32", "K80"};
// Bytes counted in the budget per element, by JvArray value.
constexpr Int counted_bytes[10] = {8, 4, 8, 16, 8, 8, 16, 24, 32, 80};

void init_slvec(Int n) {
    slvec.lvec.assign(static_cast<std::size_t>(n), Array_1{});
    slvec.capacity = n;
    slvec.next = 1;
}

Array_1& slot(Int k) { return slvec.lvec[static_cast<std::size_t>(k - 1)]; }

void free_slot_array(Array_1& s) {
    std::free(s.data);
    s.data = nullptr;
}

void mark_free(Array_1& s) {
    s.present = false;
    s.address = 0;
    std::memcpy(s.code, "   ", 3);
    s.kind = -1;
    s.n = 0;
}

void deallocate_all_slvec() {
    Int bytes = 0;
    for (Int k = 1; k <= slvec.capacity; ++k) {
        Array_1& s = slot(k);
        if (!s.present) continue;
        ASSERT_T(s.kind >= 0 && s.kind < 10, ".false.");
        if (s.data == nullptr) {
            std::fprintf(stderr, "Attempt to DEALLOCATE unallocated '%s'\n", "slvec");
            std::abort();
        }
        bytes += s.n * counted_bytes[s.kind];
        free_slot_array(s);
        mark_free(s);
    }
    slvec.next = 1;
    const double words = double(bytes / lint);
    jvs().mem.curdyn -= words;
    jvs().mem.cuvtrav -= words;
}

// Registers a new vector of size elements of kind in a free slot; its array.
void* allocate_slvec(Int size, int kind) {
    const Int elem = refkind_len[kind];
    Int k = 0;
    if (slvec.next >= 1) {
        k = slvec.next;
        ASSERT_T(!slot(k).present, ".not. slvec%lvec(ktrou)%present");
    } else {
        for (Int j = 1; j <= slvec.capacity; ++j)
            if (!slot(j).present) {
                k = j;
                break;
            }
        if (k == 0) utmess("F", "DVP_7");
    }
    slvec.next = -1;
    if (k < slvec.capacity && !slot(k + 1).present) slvec.next = k + 1;
    Array_1& s = slot(k);
    if (s.data != nullptr) {
        std::fprintf(stderr, "Attempting to allocate already allocated variable '%s'\n", "slvec");
        std::abort();
    }
    const std::size_t nbytes = static_cast<std::size_t>(size * elem);
    s.data = std::malloc(nbytes);
    if (s.data == nullptr) {
        std::fprintf(stderr, "Error allocating %lu bytes\n", static_cast<unsigned long>(nbytes));
        std::abort();
    }
    std::memset(s.data, kind >= static_cast<int>(JvArray::K8) ? ' ' : 0, nbytes);
    std::memcpy(s.code, kind_codes[kind], 3);
    s.kind = kind;
    s.n = size;
    s.address = reinterpret_cast<std::intptr_t>(s.data);
    s.present = true;
    return s.data;
}

// Frees the registered vector data; iret 0 when its array was freed, 1 otherwise.
void deallocate_slvec(Int& iret, void* data, int kind) {
    const std::intptr_t key = reinterpret_cast<std::intptr_t>(data);
    Int k = 0;
    if (slvec.next >= 2 && slot(slvec.next - 1).present && slot(slvec.next - 1).address != 0 &&
        slot(slvec.next - 1).address == key) {
        k = slvec.next - 1;
    } else {
        for (Int j = 1; j <= slvec.capacity; ++j)
            if (slot(j).present && slot(j).address != 0 && slot(j).address == key) {
                k = j;
                break;
            }
        ASSERT_T(k != 0, ".false.");
    }
    Array_1& s = slot(k);
    iret = 1;
    if (s.data != nullptr && s.kind == kind) {
        free_slot_array(s);
        iret = 0;
    }
    mark_free(s);
    slvec.next = k;
}

}  // namespace

void* vb_allocate_raw(Int size, JvArray array) {
    if (size < 1) utmess("F", "UTILITAI_78", {.si = size});
    DynMemory& m = jvs().mem;
    if (!slvec_created) {
        m.cuvtrav = 0;
        slvec_created = true;
        init_slvec(1000);
    }
    const int kind = static_cast<int>(array);
    ASSERT_T(kind >= 0 && kind < 10, ".false.");
    if (size > INT64_MAX / 80) {
        std::fprintf(stderr, "Integer overflow when calculating the amount of memory to allocate\n");
        std::abort();
    }
    const Int words = (size * counted_bytes[kind]) / lint;
    if (m.curdyn + double(words) > m.limitdyn) {
        Int freed = 0;
        jjldyn(2, -2, freed);
        if (m.curdyn + double(words) > m.limitdyn) {
            jjldyn(0, -1, freed);
            if (m.curdyn + double(words) > m.limitdyn) {
                const double mb = 1048576.0;
                utmess("F", "JEVEUX_62",
                       {.vali = {Int(double(words * lint) / mb), Int(double(Int(m.limitdyn * lint + 0.5)) / mb),
                                 Int(double(Int(m.curdyn * lint + 0.5)) / mb), Int(double(freed * lint) / mb)}});
            }
        }
    }
    void* data = allocate_slvec(size, kind);
    m.curdyn += double(words);
    m.cuvtrav += double(words);
    return data;
}

void vb_deallocate_raw(void* data, Int n, JvArray array) {
    const int kind = static_cast<int>(array);
    ASSERT_T(kind >= 0 && kind < 10, ".false.");
    if (data == nullptr) return;
    Int iret = 1;
    deallocate_slvec(iret, data, kind);
    if (iret == 0) {
        const double words = double((n * counted_bytes[kind]) / lint);
        jvs().mem.curdyn -= words;
        jvs().mem.cuvtrav -= words;
    }
}

}  // namespace jv

using namespace jv;

void check_vimbo_allocate(Int init) {
    DynMemory& m = jvs().mem;
    if (init == 0) {
        m.cuvtrav = 0;
        return;
    }
    if (init == 1) {
        const double r8prem = 2.220446049250313e-16;
        if (std::fabs(m.cuvtrav) > r8prem) utmess("A", "DVP_6", {.sr = m.cuvtrav * lint / 1.0e6});
        if (testmode < 0) testmode = jdcget("TestMode");
        if (testmode != 0) ASSERT_T(std::fabs(m.cuvtrav) < r8prem, "abs(cuvtrav) < r8prem()");
    }
    if (slvec.capacity >= 1) deallocate_all_slvec();
}

void free_slvec() {
    if (slvec.capacity < 1) return;
    deallocate_all_slvec();
    for (Array_1& s : slvec.lvec) free_slot_array(s);
    slvec.lvec.clear();
    slvec.capacity = 0;
    slvec.next = 0;
}

void adjust_memlimit(bool lprint) {
    const bool debug = is_enabled(2, 10);
    auto read_all = [&](double* v) {
        Int iret = 0;
        utgtme(6, {"LIMIT_JV", "MEM_TOTA", "MEM_INIT", "VMPEAK", "VMSIZE", "RLQ_MEM"}, std::span<double>(v, 6), iret);
        ASSERT_T(iret == 0, "iret .eq. 0");
        if (debug) {
            static constexpr const char* keys[6] = {"LIMIT_JV", "MEM_TOTA", "MEM_INIT", "VMPEAK  ", "VMSIZE  ", "RLQ_MEM "};
            for (int k = 0; k < 6; ++k) std::printf(" DEBUG: %s %.15g\n", keys[k], v[k]);
            std::fflush(stdout);
        }
    };
    double v[6] = {0, 0, 0, 0, 0, 0};
    read_all(v);
    const double limit = v[0], meminit = v[2], vmpeak = v[3], vmsize = v[4];
    if (vmpeak <= 0 || vmsize <= 0) utmess("I", "JEVEUX1_75");
    if (vmpeak > 0) {
        double peak = vmpeak;
        Int iret = 0;
        if (meminit < 1) {
            peak = vmpeak + 512;
            utptme("LIMIT_JV", limit + 512, iret);
            ASSERT_T(iret == 0, "iret .eq. 0");
        }
        utptme("MEM_TOTA", peak + limit, iret);
        ASSERT_T(iret == 0, "iret .eq. 0");
        utptme("MEM_INIT", vmpeak, iret);
        ASSERT_T(iret == 0, "iret .eq. 0");
        utptme("RLQ_MEM", vmpeak, iret);
        ASSERT_T(iret == 0, "iret .eq. 0");
    }
    if (!lprint && !debug) return;
    read_all(v);
    if (!lprint) return;
    if (v[3] > 0)
        utmess("I", "SUPERVIS2_22", {.valr = {v[0], v[1], v[2]}});
    else
        utmess("I", "SUPERVIS2_29", {.valr = {v[0], v[1]}});
    utmess("I", "SUPERVIS2_24", {.sr = double(jvs().basemax) / 1048576.0});
}

void impmem() {
    double v[4] = {-1.0, -1.0, -1.0, -1.0};
    Int iret = 0;
    utgtme(4, {"VMPEAK", "VMSIZE", "CMAX_JV", "CMXU_JV"}, std::span<double>(v, 4), iret);
    ASSERT_T(iret == 0, "iret .eq. 0");
    utmess("I", v[1] > 0 ? "SUPERVIS2_77" : "SUPERVIS2_78", {.valr = {v[0], v[1], v[2], v[3]}});
}
