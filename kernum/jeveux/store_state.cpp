// Process-wide state of the store: the anchors of the typed reference arrays,
// the class tables, the registers, the memory counters and the mark stack.
#include <cmath>
#include <limits>

#include "jeveux/jeveux_private.h"

namespace jv {
namespace {

// One anchor per reference array; element 1 of zi, zr and zc hold the
// store's undefined values.
alignas(128) std::byte anchors[10][128];

JvStore the_store;

bool anchors_init() {
    const Int imax = iundef;
    std::memcpy(anchors[rk_i], &imax, sizeof imax);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(anchors[rk_r], &nan, sizeof nan);
    std::memcpy(anchors[rk_c], &nan, sizeof nan);
    std::memcpy(anchors[rk_c] + 8, &nan, sizeof nan);
    return true;
}
const bool anchors_ready = anchors_init();

}  // namespace

// Protected: exported, and bound locally inside the kernel library (no
// indirection on the store's hot paths).
[[gnu::visibility("protected")]] std::intptr_t zbase(int k) { return reinterpret_cast<std::intptr_t>(anchors[k]); }

[[gnu::visibility("protected")]] JvStore& jvs() { return the_store; }

void jv_init_tables() {
    JvStore& s = the_store;
    (void)anchors_ready;
    for (int c = 0; c < 256; ++c) s.chartab[c] = -1;
    for (std::size_t k = 0; k < alphabet.size(); ++k)
        s.chartab[static_cast<unsigned char>(alphabet[k])] = static_cast<signed char>(k + 1);
}

void set_origins(Int ic) {
    JvClass& c = the_store.cls[ic];
    // $$IADM (object 20) is found through iadmpos; the others through it.
    c.iadm = reinterpret_cast<Int*>(seg_values(c.iadmpos));
    auto vals = [&](Int k) -> std::byte* {
        const Int a = c.iadm[2 * k - 2];
        return a == 0 ? nullptr : seg_values(a);
    };
    c.cara = reinterpret_cast<Int*>(vals(so_cara));
    c.iadd = reinterpret_cast<Int*>(vals(so_iadd));
    c.genr = reinterpret_cast<char*>(vals(so_genr));
    c.type = reinterpret_cast<char*>(vals(so_type));
    c.docu = reinterpret_cast<char*>(vals(so_docu));
    c.orig = reinterpret_cast<char*>(vals(so_orig));
    c.rnom = reinterpret_cast<char*>(vals(so_rnom));
    c.ltyp = reinterpret_cast<Int*>(vals(so_ltyp));
    c.lon = reinterpret_cast<Int*>(vals(so_long));
    c.lono = reinterpret_cast<Int*>(vals(so_lono));
    c.date = reinterpret_cast<Int*>(vals(so_date));
    c.luti = reinterpret_cast<Int*>(vals(so_luti));
    c.hcod = reinterpret_cast<Int*>(vals(so_hcod));
    c.usadi = reinterpret_cast<Int*>(vals(so_usadi));
    c.acce = reinterpret_cast<Int*>(vals(so_acce));
    c.marq = reinterpret_cast<Int*>(vals(so_marq));
    c.indi = reinterpret_cast<Int*>(vals(so_indi));
    c.tlec = reinterpret_cast<Int*>(vals(so_tlec));
    c.tecr = reinterpret_cast<Int*>(vals(so_tecr));
    c.marqpos = c.iadm[2 * so_marq - 2];
}

Int class_slot(char letter) {
    const JvStore& s = the_store;
    if (letter == ' ' || letter == '$') return 0;
    for (Int ic = 1; ic <= s.nbfic; ++ic)
        if (s.classe[ic - 1] == letter) return ic;
    return 0;
}

FixedText<32> sysobj_name(Int ic, std::string_view name8) {
    FixedText<32> n;
    std::memcpy(n.data(), "________", 8);
    fassign(n.sub_out(9, 16), the_store.cls[ic].basename.view());
    std::memcpy(n.data() + 16, "________", 8);
    fassign(n.sub_out(25, 32), name8);
    return n;
}

void reset_registers() {
    Registers& r = the_store.reg;
    std::memset(r.osname.data(), '$', 24);
    std::memset(r.osname.data() + 24, ' ', 8);
    std::memset(r.coname.data(), '$', 24);
    std::memset(r.ocname.data(), '$', 32);
    std::memset(r.curname.data(), '$', 32);
    std::memset(r.reqname.data(), '$', 24);
}

void forget_current_objects() {
    Registers& r = the_store.reg;
    reset_registers();
    r.osclass = r.osid = 0;
    r.coclass = r.coid = 0;
    r.ocnum = 0;
    r.ocrepclass = r.ocrepid = 0;
}

}  // namespace jv
