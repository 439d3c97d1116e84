// The object store: named objects and collections of typed values, their
// attributes, marks that bound the life of objects in memory, and bases kept
// in direct-access files.
//
// Values are reached either by address in one of the typed reference arrays
// (zi, zi4, zr, zc, zl, zk8 .. zk80: value k of an object at address a is
// zr(a + k - 1)) or through a typed 1-based view JvSpan<T> (v(1) .. v(LONMAX)).
// Both stay valid while the object is in use: until the jedema of the mark
// level under which it was obtained, jelibe, destruction or resizing.
#pragma once
#include <cstdint>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// ------------------------------------------------------------------ arrays
// Anchor (byte base) of reference array k (0 zi, 1 zi4, 2 zr, 3 zc, 4 zl,
// 5 zk8, 6 zk16, 7 zk24, 8 zk32, 9 zk80); constant for the process.
namespace jv {
[[gnu::const]] std::intptr_t zbase(int k);
}

// Typed element a of each reference array (1-based address).
inline Int& zi(Int a) { return *reinterpret_cast<Int*>(jv::zbase(0) + (a - 1) * 8); }
inline Int4& zi4(Int a) { return *reinterpret_cast<Int4*>(jv::zbase(1) + (a - 1) * 4); }
inline double& zr(Int a) { return *reinterpret_cast<double*>(jv::zbase(2) + (a - 1) * 8); }
inline Complex& zc(Int a) { return *reinterpret_cast<Complex*>(jv::zbase(3) + (a - 1) * 16); }
inline bool& zl(Int a) { return *reinterpret_cast<bool*>(jv::zbase(4) + (a - 1)); }
inline K8& zk8(Int a) { return *reinterpret_cast<K8*>(jv::zbase(5) + (a - 1) * 8); }
inline K16& zk16(Int a) { return *reinterpret_cast<K16*>(jv::zbase(6) + (a - 1) * 16); }
inline K24& zk24(Int a) { return *reinterpret_cast<K24*>(jv::zbase(7) + (a - 1) * 24); }
inline K32& zk32(Int a) { return *reinterpret_cast<K32*>(jv::zbase(8) + (a - 1) * 32); }
inline K80& zk80(Int a) { return *reinterpret_cast<K80*>(jv::zbase(9) + (a - 1) * 80); }

// Reference array chosen for jgetptc.
enum class JvArray : int { I = 0, S, R, C, L, K8, K16, K24, K32, K80 };

// Value types of typed views: Int (I), Int4 (S), double (R), Complex (C),
// bool (L), K8, K16, K24, K32, K80.
template <typename T> struct JvTypeOf;
template <> struct JvTypeOf<Int> { static constexpr JvArray arr = JvArray::I; static constexpr std::string_view text = "I"; };
template <> struct JvTypeOf<Int4> { static constexpr JvArray arr = JvArray::S; static constexpr std::string_view text = "S"; };
template <> struct JvTypeOf<double> { static constexpr JvArray arr = JvArray::R; static constexpr std::string_view text = "R"; };
template <> struct JvTypeOf<Complex> { static constexpr JvArray arr = JvArray::C; static constexpr std::string_view text = "C"; };
template <> struct JvTypeOf<bool> { static constexpr JvArray arr = JvArray::L; static constexpr std::string_view text = "L"; };
template <> struct JvTypeOf<K8> { static constexpr JvArray arr = JvArray::K8; static constexpr std::string_view text = "K8"; };
template <> struct JvTypeOf<K16> { static constexpr JvArray arr = JvArray::K16; static constexpr std::string_view text = "K16"; };
template <> struct JvTypeOf<K24> { static constexpr JvArray arr = JvArray::K24; static constexpr std::string_view text = "K24"; };
template <> struct JvTypeOf<K32> { static constexpr JvArray arr = JvArray::K32; static constexpr std::string_view text = "K32"; };
template <> struct JvTypeOf<K80> { static constexpr JvArray arr = JvArray::K80; static constexpr std::string_view text = "K80"; };

// ------------------------------------------------------------------ switches
void jedbg2(Int& previous, Int newvalue);
void jvinfo(Int level);

// ------------------------------------------------------------------ names
// Access names (32 characters): a member by name or number, an attribute
// vector (LONCUM, LONMAX, LONUTI) of a collection.
FixedText<32> jexnom(std::string_view collection, std::string_view member);
FixedText<32> jexnum(std::string_view collection, Int number);
FixedText<32> jexatr(std::string_view collection, std::string_view attribute);
// Number of a member or of a name in a repertory (0 when absent); name32 must
// be 32 characters (an access name).
void jenonu(std::string_view name32, Int& number);
// Name of the member or repertory entry designated by a jexnum access name.
void jenuno(std::string_view name32, TextOut name);
// 0 when absent, else a positive number.
void jeexin(std::string_view name, Int& iret);
void jelstc(std::string_view base, std::string_view part, Int pos, Int maxcount, TextTable list, Int& count);
void jelst3(std::string_view base, TextTable list, Int maxcount, Int& count);

// ------------------------------------------------------------------ creation
// attributes: "class genre type", e.g. "V V R", "G N K24".
void jecreo(std::string_view name, std::string_view attributes);
// access "NO", "NU" or "NO repname"; storage "CONTIG"/"DISPERSE";
// lengthmode "CONSTANT"/"VARIABLE"; nmax members.
void jecrec(std::string_view name, std::string_view attributes, std::string_view access,
            std::string_view storage, std::string_view lengthmode, Int nmax);
void jecroc(std::string_view accessname32);
void jucroc(std::string_view collection, std::string_view membername, Int number, Int length, Int& address);
void jucroc_wrap(std::string_view collection, std::string_view membername, Int number, Int length,
                 void*& pointer);
void juagrn(std::string_view name, Int newcap);

// ------------------------------------------------------------------ attributes
// Integer attributes (LONMAX, LONUTI, LONO, NMAXOC, ...) and text attributes
// (CLAS, GENR, TYPE, TYPELONG, DOCU, USAGE, ACCES, ...): the text is cut or
// blank-padded to the caller's width.
void jelira(std::string_view name, std::string_view attribute, Int& ival);
void jelira(std::string_view name, std::string_view attribute, TextOut cval);
void jeecra(std::string_view name, std::string_view attribute, Int ival);
void jeecra(std::string_view name, std::string_view attribute, std::string_view cval);
void jeecra_wrap(std::string_view name, std::string_view attribute, Int ival);
void jeecra_string_wrap(std::string_view name, std::string_view attribute, std::string_view cval);
void jeveba(std::string_view name, TextOut base);

// ------------------------------------------------------------------ access
// usage "L" (read) or "E" (write). Address form, and typed-view form
// (T: Int, Int4, double, Complex, bool, K8, K16, K24, K32, K80).
void jeveuo(std::string_view name, std::string_view usage, Int& address);
void jeveut(std::string_view name, std::string_view usage, Int& address);
void jeveuoc(std::string_view name, std::string_view usage, void*& pointer);
void jgetptc(Int address, void*& pointer, JvArray array);
void jgetlmx(std::string_view name, Int& lonmax);
// key "V V R" ...: creates, sizes (LONMAX = LONUTI = n) and opens for writing.
void wkvect(std::string_view name, std::string_view key, Int n, Int& address);
void wkvectc(std::string_view name, std::string_view key, Int n, void*& pointer);
// Free memory of the store in tab[0] (integers), tab[1..n-1] zeroed.
void jedisp(Int n, Int* tab);

namespace jv {
// Type text of an object (jelira TYPELONG) checked against the view type;
// the assertion text names the expected type ("ktyp .eq. 'R'").
void check_view_type(std::string_view name, std::string_view expected, std::string_view source);
}

namespace jv {
// jeveuo answering the first value as a pointer of the reference array, with
// n = LONMAX (as jgetlmx answers it); a view of another type than the
// object's fails the assertion "ktyp .eq. '<type>'".
void* view_values(std::string_view name, std::string_view usage, JvArray array, std::string_view source, Int& n);
}

template <typename T>
void jeveuo(std::string_view name, std::string_view usage, JvSpan<T>& view) {
    Int n = 0;
    void* p = jv::view_values(name, usage, JvTypeOf<T>::arr, "jeveuo", n);
    view = JvSpan<T>{static_cast<T*>(p), n};
}

template <typename T>
void wkvect(std::string_view name, std::string_view key, Int n, JvSpan<T>& view) {
    Int a = 0;
    wkvect(name, key, n, a);
    jv::check_view_type(name, JvTypeOf<T>::text, "wkvect");
    void* p = nullptr;
    jgetptc(a, p, JvTypeOf<T>::arr);
    view = JvSpan<T>{static_cast<T*>(p), n};
}

// ------------------------------------------------------------------ diagnostics
// Listings on a logical unit (fixed formats) and checks of the store. mess is
// a comment printed with the listing. A name may carry a member suffix set by
// jexnum or jexnom.
// Attributes of an object, a collection or one member.
void jeimpa(Int unit, std::string_view name, std::string_view mess);
// Values of an object, of one member or of every member of a collection.
void jeimpo(Int unit, std::string_view name, std::string_view mess);
// One system object: of class c when name is "$c", else of the collection
// or simple object name; attrname ("$$IADD", "$$LONO", ...) 8 characters.
void jeprat(Int unit, std::string_view name, std::string_view attrname, std::string_view mess);
// Catalogue of the objects of class letter (blank: every class).
void jeimpr(Int unit, std::string_view letter, std::string_view mess);
// Directory of a base as it stands on disk (blank letter: every class).
void jeimpd(Int unit, std::string_view letter, std::string_view mess);
// Map of the segments in memory, then jxveri.
void jeimpm(Int unit);
// Size in bytes and number of segments of an object or a collection.
void jelgdq(std::string_view name, double& bytes, Int& nseg);
// Checks the frames of every segment in memory; a damaged one is fatal.
void jxveri();

// ------------------------------------------------------------------ work arrays
// Heap work arrays counted in the store's budget, taken and given back within
// one command: v(1) .. v(size), zeros (false) or blanks.
//   JvSpan<double> w;  vb_allocate(n, w);  ...  vb_deallocate(w);
namespace jv {
void* vb_allocate_raw(Int size, JvArray array);
void vb_deallocate_raw(void* data, Int n, JvArray array);
}
template <typename T>
void vb_allocate(Int size, JvSpan<T>& v, std::string_view text = {}) {
    (void)text;
    v = JvSpan<T>{static_cast<T*>(jv::vb_allocate_raw(size, JvTypeOf<T>::arr)), size};
}
template <typename T>
void vb_deallocate(JvSpan<T>& v, std::string_view text = {}) {
    (void)text;
    jv::vb_deallocate_raw(v.data(), v.size(), JvTypeOf<T>::arr);
    v = JvSpan<T>{};
}
// 0 before a command, 1 after it (checks and releases), 2 after a fatal end.
void check_vimbo_allocate(Int init);
// Releases the register at the end of the run.
void free_slvec();
// Sets the store's limit and the run's total memory; lprint: report them.
void adjust_memlimit(bool lprint);
// Reports the memory use of the process and of the store.
void impmem();

// ------------------------------------------------------------------ marks
void jemarq();
void jedema();
void jevema(Int& level);
// A store routine holds the mark level at -1 or -2 for the time of its call.
// True while such a call is in progress (a message then takes no mark).
bool jelevel_held();
// Abandons the store call in progress, interrupted by a fatal message: the
// level goes back to the user's last level, which the message service then
// marks and closes. Nothing when no call is in progress.
void jelevel_abandon();
void jelibe(std::string_view name);
void jelibz(std::string_view cl);
void jerecu(std::string_view cl);

// ------------------------------------------------------------------ destruction
void jedetr(std::string_view name);
// Destruction of every object of a class (blank: every open class) whose name
// holds text at characters ipos .. ipos+len(text)-1.
void jedetc(std::string_view cl, std::string_view text, Int ipos);
void jedetv();

// ------------------------------------------------------------------ copies
void jedupo(std::string_view source, std::string_view targetclass, std::string_view target, bool copyborrowed);
void jedup1(std::string_view source, std::string_view targetclass, std::string_view target);
void jedupc(std::string_view scanclass, std::string_view oldtext, Int ipos, std::string_view targetclass,
            std::string_view newtext, bool copyborrowed);
void jeagco(std::string_view source, std::string_view target, Int nbocnw, Int lontnw, std::string_view targetclass);
void jeccta(std::string_view collection);
void juveca(std::string_view name, Int length);
void juvinn(std::string_view name);
void jerazo(std::string_view name, Int count, Int first);
