// The store's internal data model: memory zone and typed reference arrays,
// segment frames, class tables (the system objects of each class), the
// current-object registers, the memory counters and the mark stack.
//
// Only the store's own routines include this header. Everything here is
// process-wide state owned by kernum/jeveux/store_state.cpp and reached
// through jvs().
//
// Addresses and zone positions
// ----------------------------
// The ten typed reference arrays (zi, zi4, zr, zc, zl, zk8 .. zk80) each have a
// fixed anchor (distinct static storage). Address a of kind T designates the
// byte anchor_T + (a - 1) * sizeof(T). The memory zone's origin is the anchor
// of zi: zone position p designates the word that lies p words past the origin
// (the first value word of a segment of position p). All conversions go
// through std::intptr_t arithmetic (segments may lie below the anchors).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "jeveux/jeveux.h"
#include "vb/text.h"
#include "vb/types.h"

namespace jv {

// ---------------------------------------------------------------- constants
inline constexpr Int lbits = 64;
inline constexpr Int lint = 8;
inline constexpr Int llog = 1;
inline constexpr Int lreal = 8;
inline constexpr Int lcplx = 16;
inline constexpr Int iundef = INT64_MAX;
inline constexpr int nslots = 5;     // class slots
inline constexpr int nsysobj = 20;   // system objects per class

// Segment status codes (letter k of "XUAD" -> k * 2^60).
inline constexpr Int istat_x = Int(1) << 60;
inline constexpr Int istat_u = Int(2) << 60;
inline constexpr Int istat_a = Int(3) << 60;
inline constexpr Int istat_d = Int(4) << 60;

// Numbers of the system objects of a class.
enum SysObj : int {
    so_cara = 1, so_iadd = 2, so_genr = 3, so_type = 4, so_docu = 5, so_orig = 6, so_rnom = 7,
    so_ltyp = 8, so_long = 9, so_lono = 10, so_date = 11, so_luti = 12, so_hcod = 13,
    so_usadi = 14, so_acce = 15, so_marq = 16, so_indi = 17, so_tlec = 18, so_tecr = 19, so_iadm = 20
};

// Kinds of reference arrays (index into the anchors).
enum RefKind : int { rk_i = 0, rk_i4, rk_r, rk_c, rk_l, rk_k8, rk_k16, rk_k24, rk_k32, rk_k80, rk_none = -1 };

// Element length of each reference array.
inline constexpr Int refkind_len[10] = {8, 4, 8, 16, 1, 8, 16, 24, 32, 80};

// Anchor (byte base) of reference array k. Constant for the process.
[[gnu::const]] std::intptr_t zbase(int k);
// Byte location of the zone origin (the anchor of zi).
[[gnu::const]] inline std::intptr_t zorigin() { return zbase(rk_i); }

// Reference array of a type letter and element length; rk_none if unknown.
inline int refkind_of(char type, Int ltyp) {
    switch (type) {
        case 'I': return rk_i;
        case 'S': return rk_i4;
        case 'R': return rk_r;
        case 'C': return rk_c;
        case 'L': return rk_l;
        case 'K':
            switch (ltyp) {
                case 8: return rk_k8;
                case 16: return rk_k16;
                case 24: return rk_k24;
                case 32: return rk_k32;
                case 80: return rk_k80;
                default: return rk_none;
            }
        default: return rk_none;
    }
}

// ------------------------------------------------------------ zone words
// Index of the origin word in the integer view of the zone.
inline constexpr Int jzone = 1;
// Word k of the integer view of the zone (izone(jzone) = zi(1), the origin word).
inline Int& izone(Int k) { return *reinterpret_cast<Int*>(zorigin() + (k - jzone) * lint); }
// Word jzone + a + k (the first value word of the segment at position a is k = 0).
inline Int& sword(Int a, Int k) { return izone(jzone + a + k); }
// Pointer to the first value word of the segment at position a.
inline std::byte* spos_ptr(Int a) { return reinterpret_cast<std::byte*>(zorigin() + a * lint); }
// Zone position of the first value word at pointer p.
inline Int spos_of(const void* p) { return (reinterpret_cast<std::intptr_t>(p) - zorigin()) / lint; }
// Byte view: 1-based byte position of the zone.
inline char* kzone(Int bytepos) { return reinterpret_cast<char*>(zorigin() + (bytepos - 1)); }

// Segment frame accessors (a: zone position): word a-4 nextpos (the zone
// position that follows the segment), a-3 shift, a-2 objnum, a-1 header
// status; after the values: trailer status, colnum, class.
inline Int& seg_nextpos(Int a) { return sword(a, -4); }
inline Int& seg_shift(Int a) { return sword(a, -3); }
inline Int& seg_objnum(Int a) { return sword(a, -2); }
inline Int& seg_head(Int a) { return sword(a, -1); }
inline Int seg_nvals(Int a) { return seg_nextpos(a) - a - 4; }
inline Int seg_size(Int a) { return seg_nextpos(a) - a + 4; }
inline Int& seg_trail(Int a) { return sword(seg_nextpos(a), -4); }
inline Int& seg_colnum(Int a) { return sword(seg_nextpos(a), -3); }
inline Int& seg_class(Int a) { return sword(seg_nextpos(a), -2); }
// Pointer to the first value of the segment (after its shift).
inline std::byte* seg_values(Int a) { return spos_ptr(a) + seg_shift(a); }

// ------------------------------------------------------------ class tables
// Slot of a class. The table pointers are the origins of the system objects:
// entry i of a table is element i (1-based) of the pointed array. They are
// set by set_origins(ic) from the class's own $$IADM table (and iadmpos).
struct JvClass {
    K8 basename, filestem, startmode, endmode;
    Int nobjmax = 0, nobjused = 0, nhash = 0;
    Int nblmax = 0, nblused = 0, reclen = 0;
    Int rdbuf = 0, wrbuf = 0, rdrec = 0;
    bool rddirty = false;
    Int wrrec = 0, wrfill = 0;
    Int iadmpos = 0, marqpos = 0;
    Int nfiles = 0, recperfile = 0, filemax = 0;
    Int nrecread = 0, nrecwritten = 0;
    Int freelimit = 0, nfreed = 0, nfreedsmall = 0;

    // Origins of the system objects (0-based arrays, use the accessors below).
    Int* cara = nullptr;   // 13 words
    Int* iadd = nullptr;   // 2 per object
    char* genr = nullptr;  // 1 char
    char* type = nullptr;  // 1 char
    char* docu = nullptr;  // 4 chars
    char* orig = nullptr;  // 8 chars
    char* rnom = nullptr;  // 32 chars
    Int* ltyp = nullptr;
    Int* lon = nullptr;    // $$LONG
    Int* lono = nullptr;
    Int* date = nullptr;
    Int* luti = nullptr;
    Int* hcod = nullptr;   // nhash slots
    Int* usadi = nullptr;  // 3 per record
    Int* acce = nullptr;   // 1 per record
    Int* marq = nullptr;   // 2 per object
    Int* indi = nullptr;
    Int* tlec = nullptr;
    Int* tecr = nullptr;
    Int* iadm = nullptr;   // 2 per object

    // 1-based accessors of the descriptor of object i.
    char& GENR(Int i) const { return genr[i - 1]; }
    char& TYPE(Int i) const { return type[i - 1]; }
    char* DOCU(Int i) const { return docu + (i - 1) * 4; }
    char* ORIG(Int i) const { return orig + (i - 1) * 8; }
    char* RNOMp(Int i) const { return rnom + (i - 1) * 32; }
    std::string_view RNOM(Int i) const { return {rnom + (i - 1) * 32, 32}; }
    Int& LTYP(Int i) { return ltyp[i - 1]; }
    Int& LONG(Int i) { return lon[i - 1]; }
    Int& LONO(Int i) { return lono[i - 1]; }
    Int& DATE(Int i) { return date[i - 1]; }
    Int& LUTI(Int i) { return luti[i - 1]; }
    Int& HCOD(Int k) { return hcod[k - 1]; }
    Int& INDI(Int k) { return indi[k - 1]; }
    Int& CARA(Int k) { return cara[k - 1]; }
    Int& USADI(Int k) { return usadi[k - 1]; }
    Int& ACCE(Int k) { return acce[k - 1]; }
    // Pairs: word 1 and word 2 of the pair of object i.
    Int& IADM1(Int i) { return iadm[2 * i - 2]; }
    Int& IADM2(Int i) { return iadm[2 * i - 1]; }
    Int& IADD1(Int i) { return iadd[2 * i - 2]; }
    Int& IADD2(Int i) { return iadd[2 * i - 1]; }
    Int& MARQ1(Int i) { return marq[2 * i - 2]; }
    Int& MARQ2(Int i) { return marq[2 * i - 1]; }
    Int* iadm_pair(Int i) { return iadm + 2 * i - 2; }
    Int* iadd_pair(Int i) { return iadd + 2 * i - 2; }
    Int* marq_pair(Int i) { return marq + 2 * i - 2; }
};

// Memory counters of the store (words are 8-byte words).
struct DynMemory {
    double peakdyn = 0;     // bytes
    double curdyn = 0;      // words
    double freeddyn = 0;    // words
    double limitdyn = 0;    // words
    double totmem = 0;      // words
    double unloadread = 0;  // bytes
    double unloadwritten = 0;
    double cuvtrav = 0;     // words
    double inuse = 0;       // words
    double peakinuse = 0;   // words
    Int nalloc = 0;
    Int nfree = 0;
    Int dynmode = 1;
    Int nunload = 0;        // unloading passes run
    double unloadmb = 0;    // megabytes given back by unloading passes
};

// Mark stack.
struct MarkStack {
    Int ipgc = 0;
    Int objlistpos = 0, objlisthandle = 0, objlistcap = 0, objlistused = 0;
    Int levelpos = 0, levelhandle = 0, levelcap = 0, levelused = 0;
};

// Current-object registers.
struct Registers {
    Int curclass = 0;
    Int osclass = 0, osid = 0;
    Int coclass = 0, coid = 0;
    Int ocnum = 0;
    // The repertory (class, object number) in which ocname/ocnum were found.
    Int ocrepclass = 0, ocrepid = 0;
    FixedText<32> curname, osname;
    K24 coname;
    FixedText<32> ocname;
    K24 reqname;
    Int reqnum = 0;
    Int atrid = 0;
};

// The whole store.
struct JvStore {
    Int nbfic = 0;                       // usable slots
    char classe[nslots] = {'$', '$', '$', '$', '$'};
    JvClass cls[nslots + 1];             // slots 1..5 (index 0 unused)
    Int basemax = 0;                     // kilobytes
    Int idagod[2] = {0, 0};
    Int dbgswitch = 0;                   // debug switch (option dbgjeveux)
    Int jvnivo = 0;                      // information level
    Int datei = 0;                       // date code of the run
    DynMemory mem;
    MarkStack mk;
    Registers reg;
    signed char chartab[256];            // position in the alphabet, -1 if not allowed
    bool started = false;                // jedebu done
};

// The process's store.
JvStore& jvs();

// Class slot structure (ic 1..5).
inline JvClass& cl(Int ic) { return jvs().cls[ic]; }

// Recomputes the table origins of class ic from its $$IADM segment (iadmpos)
// and the memory pairs of its system objects 1..20 held in it.
void set_origins(Int ic);

// Slot of a class letter among the open slots (1..nbfic); 0 when not open.
Int class_slot(char letter);

// Name of a system object of class ic: "________" basename "________" name8.
FixedText<32> sysobj_name(Int ic, std::string_view name8);

// Resets the text registers to "no current object" ($ characters).
void reset_registers();
// No current object any more: text registers reset and the object numbers
// (simple object, collection, member, repertory of the last name located)
// cleared, so that the next look-up searches the repertories.
void forget_current_objects();

// Machine constants and alphabet; done once (idempotent).
void jv_init_tables();

// The 67-character alphabet of names.
inline constexpr std::string_view alphabet =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.$&_abcdefghijklmnopqrstuvwxyz";

// ------------------------------------------------------------ segments
// Descriptor word w (1..11) of the collection whose descriptor is at zone
// position descpos (descriptor values are 8-byte integers, shift 0).
inline Int& desc_word(Int descpos, Int w) { return sword(descpos, w - 1); }
// Values of the (integer, in memory) object j of class ic as a 1-based Int array
// pointer: element k is p[k - 1].
inline Int* obj_ints(Int ic, Int j) {
    const Int a = cl(ic).IADM1(j);
    return reinterpret_cast<Int*>(seg_values(a));
}

// refarray: the reference array (RefKind) in which index designates the values.
Int jxlocs(int refarray, char genre, Int elemlen, Int nbytes, Int segpos, bool canmove);
void jjalls(Int bytes, Int ic, char genre, char type, Int eltlen, std::string_view init, int refarray,
            Int& index, Int& pos, Int& handle);
void jjallt(Int bytes, Int ic, char genre, char type, Int eltlen, std::string_view init, Int& pos,
            Int& handle);
void jjlidy(Int handle, Int pos);
void jjecrs(Int pos, Int ic, Int objnum, Int colnum, char usage, Int* markpair);
void jjlirs(Int pos, Int ic, Int objnum, Int& headstat, Int& trailstat);
void jxveuo(char usage, int refarray, int kind, Int& index);
void jjalty(char type, Int eltlen, char usage, int kind, Int& index);
void jjallc(Int ic, Int coll, char usage, Int& descpos);
void jjmzat(Int ic, Int id);
void jxdeps(Int from, Int to, Int count);
void jjanal(std::string_view text, Int nval, Int nvalmin, Int* lengths, TextTable words);
// Offset (in values) of member k inside the values of the contiguous
// collection whose descriptor is at descpos; a member without length is the
// fatal message JEVEUX1_22 with the access name nom.
Int contig_member_offset(Int ic, Int descpos, Int k, const FixedText<32>& nom);
// Allocation of a class-0 work segment of n integers, put in use (U/D) and
// counted in inuse; returns the pointer to its values.
Int* alloc_work_ints(Int n, Int& pos, Int& handle);

// ------------------------------------------------------------ names
Int jxhcod(std::string_view name32, Int n);
// The hash code of a name from the exclusive or x of its eight words.
Int hash_of_words(std::uint32_t x, Int n);
// Search (0), creation (3) or removal (-3) of a name through the in-memory
// index of a large repertory of names; false when the repertory is searched
// by its probe sequence instead (number then unset). key: the name, its
// first namelen characters blank-padded to 32 in kv.
bool jjcodn_indexed(Int request, std::string_view repname, const char* key, std::string_view kv, Int* header,
                    char* names, Int& capacity, Int& nused, Int& number);
// The index of the repertory whose values start at `values` goes (its
// segment is given back).
void name_index_drop(const void* values);
// The directories of names of the open classes through their in-memory
// indexes (same layout and numbers as their probe sequences): true when
// class ic is searched through its index; the number (0 absent) and hash slot of a
// 32-character name in class ic; the place its probe sequence gives a new
// name in class ic (false when its probes meet no empty slot); an index kept
// in step with a creation or removal; the index of class ic dropped.
bool class_index_ready(Int ic);
Int class_index_find(Int ic, const char* name32, Int& slot);
bool class_index_place(Int ic, const FixedText<32>& nom, Int& slot, Int& remembered, Int& rem_num);
void class_index_added(Int ic, const char* name32, Int num, Int slot);
void class_index_removed(Int ic, const char* name32);
void class_index_drop(Int ic);
// Names held by the indexes of the process; the indexes switched off (every
// repertory searched by its probe sequence) or on again. For tests.
Int indexed_names();
void name_index_use(bool on);
Int jjprem(Int n, Int* full = nullptr);
void jjcren(std::string_view name, Int request, Int& result);
void jjarep(Int ic, Int newcap);
// Writes a new name (its namelen first characters at key) in a repertory of
// names at the place its probe sequence found: the removed slot remembered,
// with its number again, else the empty slot `slot` with the next number
// (fatal JEVEUX1_33 when the repertory is full). Answers the number; slot
// receives the slot used.
Int store_new_name(std::string_view repname, const char* key, Int* header, char* names, Int capacity, Int& nused,
                   Int& slot, Int remembered, Int rem_num);
Int jjcodn(Int request, std::string_view repname, std::string_view name, Int* header, char* names,
           Int& capacity, Int& nused);
void jjcroc(std::string_view suffix, Int request);
void jjvern(std::string_view name32, Int request, Int& result);
// Search of an existing name (32 characters): 1 simple object, 2 collection;
// an unknown name is the fatal message JEVEUX_26.
Int find_existing(const FixedText<32>& nom);

// ------------------------------------------------------------ creation
// Header words 1..6 of a repertory of names of capacity nb, element length
// lt and hash size p.
inline void write_repertory_header(Int* h, Int p, Int lt, Int nb) {
    h[0] = p;
    h[1] = (p + 6) * lint;
    h[2] = lt;
    h[3] = nb;
    h[4] = 0;
    h[5] = 6;
}
// Element length of a type letter other than K (0 for K or an unknown letter).
inline Int ltyp_of_letter(char t) {
    switch (t) {
        case 'C': return 16;
        case 'I': return 8;
        case 'L': return 1;
        case 'R': return 8;
        case 'S': return 4;
        default: return 0;
    }
}
void jjcrec(Int ic, Int id, std::string_view genre, std::string_view type, Int nb, Int& position);

// ------------------------------------------------------------ marks
void jjlide(std::string_view action, std::string_view name32, Int kind);
void jjlbsg(Int ic, Int objnum, Int member, Int descpos, Int segpos, Int handle, Int& ltot);
// Drops from the mark levels' object list every segment of class ic (the
// class is being closed: its segments go away with it).
void marklist_forget_class(Int ic);
Int marklist_append(Int pos);
// Slots named by a class letter; for a blank letter every slot before the
// first '$' of classe.
std::vector<Int> classes_of(std::string_view letter);

// ------------------------------------------------------------ owned by the
// base-file and unloading routines (write/read of values, disk release,
// record tables, unloading pass, date).
void jxecro(Int ic, Int segpos, Int* daddr, Int nbytes, Int colnum, Int objnum);
void jxliro(Int ic, Int segpos, Int* daddr, Int nbytes);
void jxlibd(Int colnum, Int objnum, Int ic, Int* daddr, Int nbytes);
void jjagod(Int ic, Int nblnew);
void jjldyn(Int mode, Int bound, Int& freed);

// ------------------------------------------------------------ diagnostics
// Prints bytes bytes of values of the segment at zone position pos, from
// offset bytes past its first value, as elements of type and length eltlen;
// nature 0 a simple object, -1 a whole contiguous collection, else a member
// (normally its number). genre 'N' prints the names of a repertory.
void jjimpo(Int unit, Int pos, Int offset, Int nature, char genre, char type, Int eltlen, Int bytes,
            std::string_view mess);

}  // namespace jv

// Of the system layer and run services.
Int jdcget(std::string_view name);
bool is_enabled(Int logid, Int level);
// Name of the current command's result, its type and the command (blanks
// when none runs).
void getres(TextOut result, TextOut type, TextOut command);

namespace jv {

}  // namespace jv
