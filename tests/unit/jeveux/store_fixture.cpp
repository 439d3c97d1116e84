#include "store_fixture.h"

#include <cstdlib>
#include <cstring>

namespace jvtest {

using namespace jv;

void open_memory_class(char letter, std::string_view basename, Int nrep) {
    JvStore& s = jvs();
    if (!s.started) {
        jv_init_tables();
        s.nbfic = 4;
        std::memcpy(s.classe, "    $", 5);
        s.mem.limitdyn = 1.0e9;
        s.mem.dynmode = 1;
        reset_registers();
        s.started = true;
    }
    Int ic = 0;
    for (Int k = 1; k <= s.nbfic; ++k)
        if (s.classe[k - 1] == ' ') {
            ic = k;
            break;
        }
    if (ic == 0) std::abort();
    JvClass& c = cl(ic);
    c.basename = basename;
    c.nobjmax = nrep;
    c.nhash = jjprem(nrep);
    c.nblmax = 100;
    c.reclen = 1;
    c.freelimit = 500;
    struct T { int k; char type; Int ltyp; Int n; };
    const Int n = nrep;
    const T tabs[] = {{so_iadm, 'I', 8, 2 * n}, {so_cara, 'I', 8, 13},   {so_iadd, 'I', 8, 2 * n},
                      {so_genr, 'K', 1, n},     {so_type, 'K', 1, n},    {so_docu, 'K', 4, n},
                      {so_orig, 'K', 8, n},     {so_rnom, 'K', 32, n},   {so_ltyp, 'I', 8, n},
                      {so_long, 'I', 8, n},     {so_lono, 'I', 8, n},    {so_date, 'I', 8, n},
                      {so_luti, 'I', 8, n},     {so_hcod, 'I', 8, c.nhash}, {so_usadi, 'I', 8, 3 * c.nblmax},
                      {so_acce, 'I', 8, c.nblmax}, {so_marq, 'I', 8, 2 * n}, {so_indi, 'I', 8, n},
                      {so_tlec, 'I', 8, 1024},  {so_tecr, 'I', 8, 1024}};
    Int pos[21] = {0}, handle[21] = {0};
    for (const T& t : tabs) {
        Int index = 0;
        const Int bytes = ((t.ltyp * t.n + 7) / 8) * 8;
        jjalls(bytes, ic, 'V', t.type, t.ltyp, "INIT", rk_none, index, pos[t.k], handle[t.k]);
    }
    c.iadmpos = pos[so_iadm];
    Int* iadm = reinterpret_cast<Int*>(seg_values(c.iadmpos));
    for (int k = 1; k <= 20; ++k) {
        iadm[2 * k - 2] = pos[k];
        iadm[2 * k - 1] = handle[k];
    }
    set_origins(ic);
    for (Int j = 1; j <= n; ++j) {
        std::memset(c.RNOMp(j), ' ', 32);
        c.RNOMp(j)[0] = '?';
        c.INDI(j) = j;
    }
    for (Int r = 1; r <= 3 * c.nblmax; ++r) c.USADI(r) = -1;
    s.classe[ic - 1] = letter;
    const Int ipgc = s.mk.ipgc;
    s.mk.ipgc = -1;
    for (const T& t : tabs) {
        c.GENR(t.k) = 'V';
        c.TYPE(t.k) = t.type;
        c.LTYP(t.k) = t.ltyp;
        c.LONG(t.k) = t.n;
        c.LONO(t.k) = t.n;
        const FixedText<32> nm = sysobj_name(ic, std::string_view(t.k == so_iadm ? "$$IADM" : "$$SYS"));
        std::memcpy(c.RNOMp(t.k), nm.data(), 32);
        char num[3] = {char('0' + t.k / 10), char('0' + t.k % 10), 0};
        std::memcpy(c.RNOMp(t.k) + 30, num, 2);
        jjecrs(pos[t.k], ic, t.k, 0, 'E', c.marq_pair(t.k));
    }
    s.mk.ipgc = ipgc;
    c.nobjused = 20;
    c.CARA(1) = nrep;
    c.CARA(2) = 20;
    c.CARA(3) = c.nhash;
}

void ensure_store() {
    static bool done = false;
    if (done) return;
    open_memory_class('G', "GLOBALE", 200);
    open_memory_class('V', "VOLATILE", 200);
    done = true;
}

}  // namespace jvtest
