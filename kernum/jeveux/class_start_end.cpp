// Start-up of the store, opening and closing of classes on their base files,
// recreation of a grown class, end of the run, base file names, date code.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "jeveux/store_services.h"
#include "process_services.h"
#include "supervis/utmess.h"
#include "system_abort.h"
#include "utilitai/memory_figures.h"

namespace {

// Settings of the run kept from the start-up.
struct StartSettings {
    FixedText<128> dirglob{"."}, dirvola{"."};
    Int ldirglob = 1, ldirvola = 1;
    double taille_bloc = 800.0;
    double taille_group_elem = 0.0;
    // File sizes (kilobytes) set for bases by name, applied when they are created.
    std::vector<std::pair<K8, Int>> filesizes;
};

StartSettings& settings() {
    static StartSettings s;
    return s;
}

constexpr Int kFilemax = 12582912;  // kilobytes
constexpr Int kBasemaxDefault = Int(1) << 31;

// Reads a directory option: its length is the position of its first blank
// minus one; above 119 characters (or no blank at all) is fatal.
void read_directory(std::string_view option, std::string_view key, FixedText<128>& dir, Int& ldir) {
    FixedText<128> text;
    Int iret = 0;
    gtoptk(option, text, iret);
    if (text.trimmed().empty()) {
        dir = std::string_view(".");
        ldir = 1;
        return;
    }
    const std::size_t blank = text.view().find(' ');
    const Int len = blank == std::string_view::npos ? static_cast<Int>(text.size()) : static_cast<Int>(blank);
    if (blank == std::string_view::npos || len > 119) utmess("F", key, {.valk = {text.view()}, .si = len});
    dir = text.view().substr(0, static_cast<std::size_t>(len));
    ldir = len;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return r;
}

// Allocates system object k of class ic (count values of element length
// ltyp, type 'I' or 'K') and records its memory pair in pend.
struct SysAlloc {
    Int ic;
    Int pend[jv::nsysobj + 1][2] = {};

    // Allocated length in elements: a text table is raised to whole words.
    static Int alloc_len(Int count, Int ltyp) {
        if (ltyp == jv::lint) return count;
        return (count * ltyp + jv::lint - 1) / jv::lint * jv::lint / ltyp;
    }

    Int alloc(Int k, Int count, char type, Int ltyp) {
        using namespace jv;
        const Int len = alloc_len(count, ltyp);
        Int index = 0, pos = 0, handle = 0;
        jjalls(len * ltyp, ic, 'V', type, ltyp, "INIT", ltyp == lint ? rk_i : rk_none, index, pos, handle);
        pend[k][0] = pos;
        pend[k][1] = handle;
        JvClass& c = cl(ic);
        if (k == so_iadm) {
            c.iadmpos = pos;
            set_origins(ic);  // makes the pairs table reachable
        }
        if (c.iadmpos != 0) {
            for (Int j = 1; j <= nsysobj; ++j) {
                if (pend[j][0] != 0) {
                    c.IADM1(j) = pend[j][0];
                    c.IADM2(j) = pend[j][1];
                }
            }
            set_origins(ic);
        }
        return pos;
    }
    Int* ints(Int k) const { return reinterpret_cast<Int*>(jv::seg_values(pend[k][0])); }
};

// The read and write buffers of a class just allocated: nothing held.
void empty_buffers(Int ic, const SysAlloc& a) {
    jv::JvClass& c = jv::cl(ic);
    c.rdbuf = jv::seg_bytepos(a.pend[jv::so_tlec][0]);
    c.wrbuf = jv::seg_bytepos(a.pend[jv::so_tecr][0]);
    c.rdrec = 0;
    c.rddirty = false;
    c.wrrec = 0;
    c.wrfill = 0;
}

// Attributes of system object k: genre V, type and element length, lengths.
// A text table's allocated length is raised to whole words (SysAlloc).
void describe_sysobj(Int ic, Int k, char type, Int ltyp, Int len) {
    jv::JvClass& c = jv::cl(ic);
    c.GENR(k) = 'V';
    c.TYPE(k) = type;
    c.LTYP(k) = ltyp;
    c.LONG(k) = len;
    c.LONO(k) = SysAlloc::alloc_len(len, ltyp);
}

// The system objects stay in use, and count as modified, for the life of the
// class: the unloading pass never takes them and the closing writes them.
void pin_sysobj(Int ic, Int k) {
    jv::JvClass& c = jv::cl(ic);
    jv::jjecrs(c.IADM1(k), ic, k, 0, 'E', c.marq_pair(k));
}

struct SysDesc {
    const char* name;
    char type;
    Int ltyp;
};
constexpr SysDesc kSys[jv::nsysobj + 1] = {
    {"", ' ', 0},         {"$$CARA", 'I', 8},  {"$$IADD", 'I', 8}, {"$$GENR", 'K', 1},  {"$$TYPE", 'K', 1},
    {"$$DOCU", 'K', 4},   {"$$ORIG", 'K', 8},  {"$$RNOM", 'K', 32}, {"$$LTYP", 'I', 8}, {"$$LONG", 'I', 8},
    {"$$LONO", 'I', 8},   {"$$DATE", 'I', 8},  {"$$LUTI", 'I', 8}, {"$$HCOD", 'I', 8},  {"$$USADI", 'I', 8},
    {"$$ACCE", 'I', 8},   {"$$MARQ", 'I', 8},  {"$$INDI", 'I', 8}, {"$$TLEC", 'I', 8},  {"$$TECR", 'I', 8},
    {"$$IADM", 'I', 8}};

// Bytes of system object k as written to the base.
Int sys_bytes(Int ic, Int k) { return jv::cl(ic).LONO(k) * jv::cl(ic).LTYP(k); }

void remove_class_files(Int ic) {
    FixedText<512> pattern;
    get_jvbasename(jv::cl(ic).filestem.view().substr(0, 4), -2, pattern);
    Int ierr = 0;
    rmfile(pattern.view(), 0, ierr);
}

void new_base(Int ic, Int nrep, Int maxrec, Int lbloc) {
    using namespace jv;
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    Int full = 0;
    c.nobjmax = nrep;
    c.nobjused = 0;
    c.nhash = jjprem(nrep, &full);
    if (full == 1) {
        if (ic == 1) utmess("A", "JEVEUX_64", {.valk = {cl(1).basename.view()}, .si = cl(1).nhash});
        else utmess("A", "JEVEUX_65", {.valk = {c.basename.view()}, .si = c.nobjmax});
    }
    c.nblused = 0;
    c.reclen = lbloc;
    c.freelimit = 500;
    c.nblmax = s.basemax / (lbloc * lint);
    if (maxrec != 0 && maxrec < c.nblmax) c.nblmax = maxrec;
    c.filemax = kFilemax;
    for (const auto& [base, size] : settings().filesizes)
        if (feq(base, c.basename)) c.filemax = size;
    c.recperfile = std::max<Int>(1, std::min(c.nblmax, c.filemax / (lbloc * lint)));

    SysAlloc a{ic};
    Int len[nsysobj + 1] = {};
    len[so_marq] = 2 * nrep;
    len[so_cara] = 13;
    len[so_acce] = c.nblmax;
    len[so_indi] = nrep;
    len[so_tlec] = lbloc * 1024;
    len[so_tecr] = lbloc * 1024;
    len[so_iadm] = 2 * nrep;
    for (const int k : {so_marq, so_cara, so_acce, so_indi, so_tlec, so_tecr, so_iadm})
        a.alloc(k, len[k], 'I', lint);
    for (Int j = 1; j <= nrep; ++j) a.ints(so_indi)[j - 1] = j;
    empty_buffers(ic, a);

    jxouvr(ic, 1, 2);
    c.nfiles = 1;

    Int* cara = a.ints(so_cara);
    cara[0] = c.nobjmax;
    cara[1] = c.nobjused;
    cara[2] = c.nhash;
    cara[3] = c.nblmax;
    cara[4] = c.nblused;
    cara[5] = c.reclen;
    const char* vers[3] = {"versMAJ", "versMIN", "versSUB"};
    for (int v = 0; v < 3; ++v) {
        Int value = 0, iret = 0;
        gtopti(vers[v], value, iret);
        cara[8 + v] = iret == 0 ? value : 0;
    }
    cara[11] = c.filemax;

    len[so_iadd] = 2 * nrep;
    len[so_hcod] = c.nhash;
    len[so_usadi] = 3 * c.nblmax;
    for (const int k : {so_genr, so_type, so_docu, so_orig, so_rnom, so_ltyp, so_long, so_date, so_lono, so_luti})
        len[k] = nrep;
    for (const int k : {so_iadd, so_genr, so_type, so_docu, so_orig, so_rnom, so_ltyp, so_long, so_date, so_lono,
                        so_luti, so_hcod, so_usadi})
        a.alloc(k, len[k], kSys[k].type, kSys[k].ltyp);
    for (Int j = 1; j <= nrep; ++j) c.RNOMp(j)[0] = '?';
    for (Int r = 1; r <= c.nblmax; ++r) {
        c.USADI(3 * r - 2) = -1;
        c.USADI(3 * r - 1) = -1;
    }

    for (Int k = 1; k <= nsysobj; ++k) {
        Int iret = 0;
        jjcren(sysobj_name(ic, kSys[k].name).view(), 1, iret);
        describe_sysobj(ic, k, kSys[k].type, kSys[k].ltyp, len[k]);
        pin_sysobj(ic, k);
        if (k == so_cara) jxecro(ic, c.IADM1(k), c.iadd_pair(k), sys_bytes(ic, k), 0, k);
    }
    for (Int k = 2; k <= 15; ++k) jxecro(ic, c.IADM1(k), c.iadd_pair(k), sys_bytes(ic, k), 0, k);
    cara[6] = c.IADD1(so_iadd);
    cara[7] = c.IADD2(so_iadd);
}

void existing_base(Int ic, Int maxrec) {
    using namespace jv;
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    SysAlloc a{ic};
    a.alloc(so_cara, 13, 'I', lint);
    Int* cara = a.ints(so_cara);
    jxlir1(ic, cara);
    c.nobjmax = cara[0];
    c.nobjused = cara[1];
    c.nhash = cara[2];
    const Int nblstored = cara[3];
    c.nblmax = nblstored;
    c.nblused = cara[4];
    c.reclen = cara[5];
    c.filemax = cara[11];
    c.recperfile = cara[12];

    char stored[16];
    std::snprintf(stored, sizeof stored, "%02d.%02d.%02d", static_cast<int>(cara[8] % 100),
                  static_cast<int>(cara[9] % 100), static_cast<int>(cara[10] % 100));
    K8 running;
    Int iret = 0;
    gtoptk("versionD0", running, iret);
    if (!(running == K8(stored))) utmess("A", "JEVEUX_08", {.valk = {c.basename.view(), stored, running.view()}});

    if (s.basemax != c.nblmax * c.reclen * lint && c.nfiles > 0) {
        s.basemax = c.nblmax * c.reclen * lint;
        utmess("I", "JEVEUX1_79", {.sr = double(s.basemax) / 1048576.0});
    }
    Int newlim = s.basemax / (c.reclen * lint);
    if (maxrec != 0 && maxrec < newlim) newlim = maxrec;
    const bool enlarged = newlim > nblstored;
    if (enlarged) utmess("I", "JEVEUX_36", {.valk = {c.basename.view()}, .vali = {nblstored, newlim}});
    else newlim = nblstored;
    utmess("I", "JEVEUX_21",
           {.valk = {c.basename.view(), stored},
            .vali = {c.nblused, nblstored, c.reclen * 1024 * lint, c.nobjused, c.nobjmax,
                     c.nobjused * 100 / c.nobjmax, c.recperfile}});
    c.nblmax = newlim;
    a.alloc(so_marq, 2 * c.nobjmax, 'I', lint);

    if (c.recperfile == 0) c.recperfile = std::min(c.nblmax, c.filemax / (c.reclen * lint));
    const Int nf = (c.nblused + c.recperfile - 1) / c.recperfile;
    const Int mode = c.endmode == K8("LIBERE") ? 0 : 1;
    for (Int n = 1; n <= nf; ++n) jxouvr(ic, n, mode);
    c.nfiles = nf;

    a.alloc(so_indi, c.nobjmax, 'I', lint);
    for (Int j = 1; j <= c.nobjmax; ++j) a.ints(so_indi)[j - 1] = j;
    a.alloc(so_tlec, c.reclen * 1024, 'I', lint);
    a.alloc(so_tecr, c.reclen * 1024, 'I', lint);
    a.alloc(so_iadm, 2 * c.nobjmax, 'I', lint);
    a.alloc(so_acce, c.nblmax, 'I', lint);
    empty_buffers(ic, a);

    a.alloc(so_iadd, 2 * c.nobjmax, 'I', lint);
    Int iadd_addr[2] = {cara[6], cara[7]};
    jxliro(ic, a.pend[so_iadd][0], iadd_addr, 2 * c.nobjmax * lint);
    a.alloc(so_usadi, 3 * c.nblmax, 'I', lint);
    for (Int r = 1; r <= c.nblmax; ++r) {
        c.USADI(3 * r - 2) = -1;
        c.USADI(3 * r - 1) = -1;
    }
    jxliro(ic, a.pend[so_usadi][0], c.iadd_pair(so_usadi), 3 * nblstored * lint);
    jxliro(ic, a.pend[so_acce][0], c.iadd_pair(so_acce), nblstored * lint);

    for (const int k : {so_genr, so_type, so_docu, so_orig, so_rnom, so_ltyp, so_long, so_lono, so_date, so_luti,
                        so_hcod}) {
        const Int count = k == so_hcod ? c.nhash : c.nobjmax;
        a.alloc(k, count, kSys[k].type, kSys[k].ltyp);
        jxliro(ic, a.pend[k][0], c.iadd_pair(k), SysAlloc::alloc_len(count, kSys[k].ltyp) * kSys[k].ltyp);
    }
    // The stored attributes of the system objects describe them; the
    // memory-only ones are described as at creation.
    for (Int k = 1; k <= nsysobj; ++k) {
        Int count = 0;
        switch (k) {
            case so_marq: case so_iadm: count = 2 * c.nobjmax; break;
            case so_indi: count = c.nobjmax; break;
            case so_tlec: case so_tecr: count = c.reclen * 1024; break;
            default: count = c.LONO(k); break;
        }
        if (k >= so_marq) describe_sysobj(ic, k, 'I', lint, count);
        pin_sysobj(ic, k);
    }
    if (enlarged) {
        for (const int k : {so_usadi, so_acce}) {
            jxlibd(0, k, ic, c.iadd_pair(k), sys_bytes(ic, k));
            c.IADD1(k) = 0;
            c.IADD2(k) = 0;
            const Int words = k == so_usadi ? 3 * c.nblmax : c.nblmax;
            c.LONG(k) = words;
            c.LONO(k) = words;
            jxecro(ic, c.IADM1(k), c.iadd_pair(k), sys_bytes(ic, k), 0, k);
        }
        cara[3] = c.nblmax;
        for (const int k : {so_long, so_lono, so_cara}) jxecro(ic, c.IADM1(k), c.iadd_pair(k), sys_bytes(ic, k), 0, k);
    }
}

// Frees the segment of object k of class ic when it is in memory.
void free_segment(Int ic, Int k) {
    jv::JvClass& c = jv::cl(ic);
    if (c.IADM1(k) == 0) return;
    jv::jjlidy(c.IADM2(k), c.IADM1(k));
    c.IADM1(k) = 0;
    c.IADM2(k) = 0;
}

}  // namespace

void jxdate(Int& date) {
    Int t[6];
    datetoi(t);
    date = t[2] * 100000000 + t[1] * 1000000 + t[0] * 10000 + t[3] * 100 + t[4];
}

void get_jvbasename(std::string_view stem, Int numext, TextOut path) {
    ASSERT_T(numext >= -2, "numext >= -2");
    const std::string st = lower(stem.substr(0, std::min<std::size_t>(4, stem.size())));
    std::string suffix;
    if (numext == -1) suffix = "?";
    else if (numext == -2) suffix = "*";
    else if (numext > 0) suffix = std::to_string(numext);
    std::string name8 = st + "." + suffix;
    if (name8.size() < 8) name8.append(8 - name8.size(), ' ');
    std::string dir = ".";
    const StartSettings& s = settings();
    if (st == "glob") dir = std::string(s.dirglob.view().substr(0, static_cast<std::size_t>(s.ldirglob)));
    else if (st == "vola") dir = std::string(s.dirvola.view().substr(0, static_cast<std::size_t>(s.ldirvola)));
    else if (st == "elem") {
        const char* env = std::getenv("VIMBO_ELEMENTSDIR");
        if (env != nullptr && std::strlen(env) >= 503)
            utmess("F", "JEVEUX_3", {.valk = {"VIMBO_ELEMENTSDIR"}, .si = 503});
        if (env != nullptr && env[0] != '\0') dir = env;
    }
    const std::string full = std::string(trim_right(dir)) + "/" + name8;
    ASSERT_T(path.size() >= lxlgut_len(full), "len(path) >= lxlgut(nom512)");
    fassign(path, full);
}

double jevtbl(std::string_view name) {
    if (feq(name, "TAILLE_BLOC")) return settings().taille_bloc;
    if (feq(name, "TAILLE_GROUP_ELEM")) return settings().taille_group_elem;
    ASSERT_T(false, ".false.");
    return 0.0;
}

void jevtbl_set(std::string_view name, double value) {
    if (feq(name, "TAILLE_BLOC")) settings().taille_bloc = value;
    else if (feq(name, "TAILLE_GROUP_ELEM")) settings().taille_group_elem = value;
    else ASSERT_T(false, ".false.");
}

void fenvje_set(std::string_view base, Int size) {
    const K8 name(base);
    auto& sizes = settings().filesizes;
    for (auto& [b, s] : sizes)
        if (feq(b, name)) {
            s = size;
            return;
        }
    sizes.emplace_back(name, size);
}

void jedebu(Int nbfi, Int memwords, Int dbgflag) {
    using namespace jv;
    JvStore& s = jvs();
    jv_init_tables();
    s.idagod[0] = s.idagod[1] = 0;

    double maxbase = 0.0;
    Int iret = 0;
    gtoptr("maxbase", maxbase, iret);
    s.basemax = (iret != 0 || maxbase <= 0.0) ? kBasemaxDefault : static_cast<Int>(std::llround(maxbase)) * 1024;

    StartSettings& st = settings();
    st.filesizes.clear();
    read_directory("repglob", "JEVEUX1_69", st.dirglob, st.ldirglob);
    read_directory("repvola", "JEVEUX1_70", st.dirvola, st.ldirvola);
    // A run (job attribute "LockBases") refuses bases that another run uses.
    release_base_directories();
    Int lock = 0;
    gtopti("LockBases", lock, iret);
    if (iret == 0 && lock == 1) {
        std::vector<std::string> dirs{std::string(st.dirglob.view().substr(0, static_cast<std::size_t>(st.ldirglob)))};
        const std::string vola(st.dirvola.view().substr(0, static_cast<std::size_t>(st.ldirvola)));
        if (std::filesystem::weakly_canonical(vola) != std::filesystem::weakly_canonical(dirs.front()))
            dirs.push_back(vola);
        lock_base_directories(dirs);
    }

    s.dbgswitch = dbgflag;

    DynMemory& m = s.mem;
    m = DynMemory{};
    m.dynmode = 1;
    m.inuse = 16;
    m.peakinuse = 16;
    m.limitdyn = memwords == 0 ? 1024 : static_cast<double>(memwords);
    m.totmem = m.limitdyn;
    Int ir = 0;
    utptme("MEM_MUMP", 0.0, ir);
    adjust_memlimit(false);

    const Int nbfic = std::min<Int>(nbfi, nslots);
    ASSERT_T(nbfic > 0 && nbfic == nbfi, "nbfic .gt. 0 .and. nbfic .eq. nbfi");
    s.nbfic = nbfic;
    for (int k = 0; k < nslots; ++k) s.classe[k] = k < nbfic ? ' ' : '$';
    for (Int ic = 1; ic <= nslots; ++ic) {
        s.cls[ic] = JvClass{};
        s.cls[ic].recperfile = 1;
        s.cls[ic].filemax = kFilemax;
    }
    reset_registers();
    jxdate(s.datei);
    s.mk = MarkStack{};
    s.started = true;
}

void jeinif(std::string_view kstin, std::string_view kstou, std::string_view knomf, std::string_view kclas,
            Int nrep, Int maxrec, Int lbloc) {
    using namespace jv;
    JvStore& s = jvs();
    const Int ipgc = s.mk.ipgc;
    s.mk.ipgc = -2;
    const Int dynmode = s.mem.dynmode;
    if (dynmode == 1) s.mem.dynmode = 2;

    ASSERT_T(!trim_right(knomf).empty() && lxlgut_len(knomf) <= 8, "knomf .ne. '        ' .and. len(nomf) .le. 8");
    const char letter = kclas.empty() ? ' ' : kclas[0];
    ASSERT_T(letter != ' ', "kclas .ne. ' '");
    ASSERT_T(std::string_view(s.classe, nslots).find(letter) == std::string_view::npos,
             "index(classe, kclas) .eq. 0");
    const K8 start(kstin.substr(0, std::min<std::size_t>(8, kstin.size())));
    ASSERT_T(start == K8("DEBUT") || start == K8("POURSUIT"), "kstin .eq. 'DEBUT   ' .or. kstin .eq. 'POURSUIT'");
    const K8 endm(kstou);
    ASSERT_T(endm == K8("SAUVE") || endm == K8("DETRUIT") || endm == K8("LIBERE"),
             "kstou .eq. 'SAUVE   ' .or. kstou .eq. 'DETRUIT ' .or. kstou .eq. 'LIBERE '");
    ASSERT_T(nrep > 0, "nrep .gt. 0");
    ASSERT_T(lbloc > 0, "lbloc .gt. 0");
    Int ic = 0;
    for (Int k = 1; k <= nslots && ic == 0; ++k)
        if (s.classe[k - 1] == ' ') ic = k;
    ASSERT_T(ic > 0, "ic .gt. 0");

    JvClass& c = cl(ic);
    c.basename = knomf;
    c.filestem = std::string_view(lower(trim_right(knomf)));
    c.startmode = start;
    c.endmode = endm;
    s.classe[ic - 1] = letter;
    c.nfreed = 0;
    c.nfreedsmall = 0;
    s.reg.curclass = ic;
    reset_registers();

    // A base to be saved is worked on as a copy, put in place by its save.
    open_working_copy(ic, endm == K8("SAUVE"), start == K8("POURSUIT"));
    if (start == K8("DEBUT")) new_base(ic, nrep, maxrec, lbloc);
    else existing_base(ic, maxrec);

    s.mk.ipgc = ipgc;
    s.mem.dynmode = dynmode;
}

void jelibf(std::string_view mode, std::string_view letter, Int verbose) {
    using namespace jv;
    JvStore& s = jvs();
    const Int ic = class_slot(letter.empty() ? ' ' : letter[0]);
    ASSERT_T(ic != 0, "ic .ne. 0");
    K8 kmode(mode);
    const bool ok = kmode == K8("") || kmode == K8("SAUVE") || kmode == K8("ERREUR") || kmode == K8("DETRUIT") ||
                    kmode == K8("LIBERE");
    ASSERT_T(ok, "bool");
    JvClass& c = cl(ic);
    if (kmode == K8("")) kmode = c.endmode;
    if (kmode == K8("ERREUR")) kmode = K8("SAUVE");
    const bool libere = kmode == K8("LIBERE");
    const bool sauve = kmode == K8("SAUVE");
    // Sizes of the record tables, kept for their last writing once the
    // attribute tables are gone.
    const Int usadi_bytes = sys_bytes(ic, so_usadi), acce_bytes = sys_bytes(ic, so_acce);
    // Objects of the class put in use under an open mark (a class opened and
    // closed inside a command) leave the mark levels with the class.
    marklist_forget_class(ic);

    // Objects of the users of the class: collections first, then the rest.
    for (Int i = nsysobj + 1; i <= c.nobjused; ++i) {
        if (c.GENR(i) == 'X' && c.IADM1(i) != 0) {
            s.reg.coclass = ic;
            s.reg.coid = i;
            jjlide("JELIBF", c.RNOM(i), 2);
        }
    }
    for (Int i = nsysobj + 1; i <= c.nobjused; ++i) {
        if (c.IADM1(i) != 0) {
            s.reg.osclass = ic;
            s.reg.osid = i;
            jjlide("JELIBF", c.RNOM(i), 1);
        }
    }
    if (!libere) {
        for (const int k : {so_usadi, so_acce}) jxecro(ic, c.IADM1(k), c.iadd_pair(k), sys_bytes(ic, k), 0, k);
        const Int dbg = s.dbgswitch;
        s.dbgswitch = 0;
        for (Int k = 13; k >= 2; --k) {
            if (c.IADM1(k) != 0) {
                s.reg.osclass = ic;
                s.reg.osid = k;
                jjlide("SYSTEM", sysobj_name(ic, kSys[k].name).view(), 1);
            }
        }
        s.dbgswitch = dbg;
        for (Int i = nsysobj + 1; i <= c.nobjused; ++i) free_segment(ic, i);
    }
    if (sauve) {
        Int* cara = c.cara;
        cara[1] = c.nobjused;
        cara[3] = c.nblmax;
        cara[4] = c.nblused;
        cara[6] = c.IADD1(so_iadd);
        cara[7] = c.IADD2(so_iadd);
        cara[12] = c.recperfile;
        s.reg.osclass = ic;
        s.reg.osid = so_cara;
        jjlide("JELIBF", sysobj_name(ic, kSys[so_cara].name).view(), 1);
    }
    if (!libere)
        for (Int k = 3; k <= 13; ++k) free_segment(ic, k);
    save_stop_point("records");
    const Int lgbl = c.reclen * 1024 * lint;
    if (sauve) {
        if (c.wrrec > 0) jxecrb(ic, c.wrrec, c.wrbuf, lgbl, 0, 0);
        if (c.rddirty) jxecrb(ic, c.rdrec, c.rdbuf, lgbl, 0, 0);
        c.rddirty = false;
        c.rdrec = 0;
        // The write buffer is on disk now: a rewrite of a small table held in
        // its record must go through the read buffer, not the write buffer.
        c.wrrec = 0;
        if (c.IADD1(so_acce) != 0) c.ACCE(c.IADD1(so_acce)) += 1;
        jxecro(ic, c.IADM1(so_acce), c.iadd_pair(so_acce), acce_bytes, 0, so_acce);
        if (c.rddirty) jxecrb(ic, c.rdrec, c.rdbuf, lgbl, 0, 0);
        c.rddirty = false;
    }
    if (sauve || kmode == K8("DETRUIT")) {
        jxecro(ic, c.IADM1(so_usadi), c.iadd_pair(so_usadi), usadi_bytes, 0, so_usadi);
        c.wrrec = 0;
        if (c.rddirty) jxecrb(ic, c.rdrec, c.rdbuf, lgbl, 0, 0);
        c.rddirty = false;
        free_segment(ic, so_usadi);
        free_segment(ic, so_acce);
    }
    if (verbose > 0) {
        const double mb = double(c.reclen) * double(lint) / 1024.0;
        utmess("I", "JEVEUX_22",
               {.valk = {c.basename.view()},
                .vali = {c.nblused, c.nblmax, c.reclen * 1024 * lint, c.nrecread, c.nrecwritten, c.nobjused,
                         c.nobjmax, c.nobjused * 100 / c.nobjmax, c.recperfile},
                .valr = {mb * double(c.nrecread), mb * double(c.nrecwritten)}});
    }
    // The registers were pointed at the objects of the class while they were
    // released: no name may answer from them for another object afterwards.
    forget_current_objects();
    if (!libere) {
        free_segment(ic, so_cara);
        jxferm(ic);
        close_working_copy(ic, sauve);
        for (const int k : {so_tlec, so_iadd, so_tecr, so_marq, so_indi}) free_segment(ic, k);
        const Int iadmpos = c.iadmpos, iadmhandle = c.IADM2(so_iadm);
        jjlidy(iadmhandle, iadmpos);
        if (c.endmode == K8("DETRUIT")) remove_class_files(ic);
        const Int nfiles = c.nfiles, recperfile = c.recperfile, freelimit = c.freelimit, filemax = c.filemax;
        const Int nrecread = c.nrecread, nrecwritten = c.nrecwritten;
        c = JvClass{};
        c.nfiles = nfiles;
        c.recperfile = recperfile;
        c.freelimit = freelimit;
        c.filemax = filemax;
        c.nrecread = nrecread;
        c.nrecwritten = nrecwritten;
        s.classe[ic - 1] = ' ';
    }
}

void jereou(std::string_view klas, double fraction) {
    using namespace jv;
    const char letter = klas.empty() ? ' ' : klas[0];
    ASSERT_T(letter != ' ', "klas .ne. ' '");
    const Int ic = class_slot(letter);
    ASSERT_T(ic != 0, "ic .ne. 0");
    JvClass& c = cl(ic);
    if (!(double(c.nblused) > fraction * double(c.nblmax))) return;
    utmess("I", "JEVEUX_63",
           {.valk = {c.basename.view()},
            .vali = {c.nblused, std::llround(double(c.reclen * c.nblused * lint) / 1024.0), c.nblmax},
            .valr = {double(c.nblused) * 100.0 / double(c.nblmax), fraction * 100.0}});
    const K8 startmode = c.startmode, endmode = c.endmode, basename = c.basename;
    const Int nobjmax = c.nobjmax, nblmax = c.nblmax, reclen = c.reclen;
    const FixedText<8> stem = c.filestem;
    jelibf("DETRUIT", std::string_view(&letter, 1), 0);
    FixedText<512> pattern;
    get_jvbasename(stem.view().substr(0, 4), -2, pattern);
    Int ierr = 0;
    rmfile(pattern.view(), 0, ierr);
    jeinif(startmode.view(), endmode.view(), basename.view(), std::string_view(&letter, 1), nobjmax, nblmax, reclen);
}

namespace {

void print_figures(std::FILE* f, const char* head, const char* text, double v) {
    std::fprintf(f, "%s%s%11.2f%s\n", head, text, v, " Mo");
}

}  // namespace

void jefini(std::string_view kcond) { jefini(kcond, false); }

void jefini(std::string_view kcond, bool closeall) {
    using namespace jv;
    JvStore& s = jvs();
    const K8 cond(kcond);
    const bool normal = cond == K8("NORMAL"), erreur = cond == K8("ERREUR"), test = cond == K8("TEST");
    ASSERT(normal || erreur || test);
    const std::string_view closing = erreur ? "SAUVE" : "";
    if (test) {
        const std::string title = "     JEFINI     " + std::string(cond.view());
        for (Int ic = 1; ic <= s.nbfic; ++ic) {
            const char letter = s.classe[ic - 1];
            if (letter != ' ' && letter != '$') jeimpr(6, std::string_view(&letter, 1), title);
        }
    }
    if (erreur) {
        // The run stops: what it wrote never takes the place of a saved base.
        discard_working_copies();
        vbabrt(6);
    }
    if (closeall) {
        for (Int ic = 1; ic <= s.nbfic; ++ic) {
            const char letter = s.classe[ic - 1];
            if (letter != ' ' && letter != '$') jelibf(closing, std::string_view(&letter, 1), 0);
        }
        MarkStack& mk = s.mk;
        jjlidy(mk.objlisthandle, mk.objlistpos);
        jjlidy(mk.levelhandle, mk.levelpos);
        mk.objlistpos = mk.objlisthandle = mk.levelpos = mk.levelhandle = 0;
    }
    double v[3] = {0, 0, 0};
    Int iret = 0;
    utgtme(3, {"CMXU_JV ", "CMAX_JV ", "VMPEAK  "}, v, iret);
    const Int ures = iunifi("RESULTAT");
    if (ures > 0) {
        std::FILE* f = ulfile(ures);
        std::fflush(stdout);
        std::fprintf(f, "\n");
        print_figures(f, " <I> <FIN> MEMOIRE JEVEUX MINIMALE REQUISE POUR ", "L'EXECUTION :                ", v[0]);
        print_figures(f, " <I> <FIN> MEMOIRE JEVEUX OPTIMALE REQUISE POUR ", "L'EXECUTION :                ", v[1]);
        if (v[2] > 0)
            print_figures(f, " <I> <FIN> MAXIMUM DE MEMOIRE UTILISEE PAR LE PROCESSUS", " LORS DE L'EXECUTION :",
                          v[2]);
        std::fflush(f);
    }
    if (test) return;
    const Int umes = iunifi("MESSAGE");
    if (umes > 0) {
        std::FILE* f = ulfile(umes);
        const DynMemory& m = s.mem;
        const double mb = 1048576.0;
        std::fprintf(f, "\n<I>       FERMETURE DES BASES EFFECTUEE\n");
        if (m.dynmode == 1) {
            auto line = [&](const char* label, double value) {
                std::fprintf(f, " %s %lld\n", label, static_cast<long long>(std::llround(value)));
            };
            std::fprintf(f, "\n  STATISTIQUES CONCERNANT L'ALLOCATION DYNAMIQUE :\n");
            std::fprintf(f, " %s %lld Mo.\n", "   TAILLE CUMULEE MAXIMUM            :",
                         static_cast<long long>(std::llround(m.peakdyn / mb)));
            std::fprintf(f, " %s %lld Mo.\n", "   TAILLE CUMULEE LIBEREE            :",
                         static_cast<long long>(std::llround(m.freeddyn * lint / mb)));
            line("   NOMBRE TOTAL D'ALLOCATIONS        :", double(m.nalloc));
            line("   NOMBRE TOTAL DE LIBERATIONS       :", double(m.nfree));
            line("   APPELS AU MECANISME DE LIBERATION :", double(m.nunload));
            std::fprintf(f, " %s %lld Mo.\n", "   TAILLE MEMOIRE CUMULEE RECUPEREE  :",
                         static_cast<long long>(std::llround(m.unloadmb)));
            std::fprintf(f, " %s %lld Mo.\n", "   VOLUME DES LECTURES               :",
                         static_cast<long long>(std::llround(m.unloadread / mb)));
            std::fprintf(f, " %s %lld Mo.\n", "   VOLUME DES ECRITURES              :",
                         static_cast<long long>(std::llround(m.unloadwritten / mb)));
            std::fprintf(f, "\n");
        }
        std::fprintf(f, "%s%11.2f%s\n", "   MEMOIRE JEVEUX MINIMALE REQUISE POUR L'EXECUTION :", v[0], " Mo");
        std::fprintf(f, "%s\n", "     - IMPOSE DE NOMBREUX ACCES DISQUE");
        std::fprintf(f, "%s\n", "     - RALENTIT LA VITESSE D'EXECUTION");
        std::fprintf(f, "%s%11.2f%s\n", "   MEMOIRE JEVEUX OPTIMALE REQUISE POUR L'EXECUTION :", v[1], " Mo");
        std::fprintf(f, "%s\n", "     - LIMITE LES ACCES DISQUE");
        std::fprintf(f, "%s\n", "     - AMELIORE LA VITESSE D'EXECUTION");
        if (v[2] > 0) {
            std::fprintf(f, "%s%11.2f%s\n", "   MAXIMUM DE MEMOIRE UTILISEE PAR LE PROCESSUS     :", v[2], " Mo");
            std::fprintf(f, "%s\n", "     - COMPREND LA MEMOIRE CONSOMMEE PAR  JEVEUX, ");
            std::fprintf(f, "%s\n", "       LE SUPERVISEUR PYTHON, LES LIBRAIRIES EXTERNES");
        }
        std::fprintf(f, "\n");
        K24 date;
        enlird(date);
        std::fprintf(f, "<I>       FIN D'EXECUTION LE : %.*s\n", 24, date.data());
        std::fflush(f);
    }
    ulclos();
    xfini();
    release_base_directories();
    s.started = false;
}

namespace jv {

void verify_base_spill(char letter, Int nb) {
    JvStore& s = jvs();
    const Int ic = class_slot(letter);
    ASSERT_T(ic != 0, "ic .ne. 0");
    JvClass& c = cl(ic);
    const Int w = c.reclen * 256;
    const Int m = nb * c.nblmax / 25;
    utmess("I", "JEVEUX1_97",
           {.vali = {c.reclen * 8192 * c.nblmax, c.reclen * 8192, c.reclen * 1024, c.nblmax, w, m, m * w * 8, m * w,
                     c.filemax * 1000, s.basemax * 1024}});
    const std::string stem(c.filestem.view().substr(0, 4));
    FixedText<512> f1, f2;
    get_jvbasename(stem, 1, f1);
    get_jvbasename(stem, 2, f2);
    auto exists = [](const FixedText<512>& f) { return std::filesystem::exists(std::string(f.trimmed())); };
    ASSERT_T(exists(f1), "exist");
    ASSERT_T(!exists(f2), ".not. exist");
    Int i = 0, after = 0, cumul = 0;
    for (;;) {
        const bool spilled = exists(f2);
        if (spilled ? after >= 10 : i >= m) break;
        if (spilled) ++after;
        ++i;
        char name[40];
        std::snprintf(name, sizeof name, "&&VERI_BASE.%7lld", static_cast<long long>(i));
        Int a = 0;
        wkvect(name, std::string(1, letter) + " V I", w, a);
        jelibe(name);
        cumul += w;
        utmess("I", "JEVEUX1_98", {.valk = {name}, .si = cumul});
    }
    utmess("I", "JEVEUX1_99", {.valk = {stem, exists(f2) ? "OK  " : "NOOK"}});
}

}  // namespace jv
