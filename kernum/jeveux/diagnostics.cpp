// Diagnostic printing and verification of the store: attributes and values
// of an object (jeimpa, jeimpo, jjimpo), one system object (jeprat), the
// catalogue of a class (jeimpr), the directory of a base (jeimpd), the map of
// the segments in memory (jeimpm), the size of an object (jelgdq) and the
// check of the segment frames (jxveri).
//
// The listings keep fixed column layouts (the fixed-format conventions of the
// store's printed output): integers right-aligned in their width (stars when
// they do not fit), texts of a given width cut or right-aligned, reals with
// one digit before the point and a two- or three-digit exponent.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

// ------------------------------------------------------------ fixed formats
// Integer right-aligned in w characters (w stars when it does not fit).
std::string fi(Int v, int w) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(v));
    if (n > w) return std::string(static_cast<std::size_t>(w), '*');
    return buf;
}

// Text in a field of w characters: its first w characters, or right-aligned.
std::string fa(std::string_view t, std::size_t w) {
    if (t.size() >= w) return std::string(t.substr(0, w));
    return std::string(w - t.size(), ' ') + std::string(t);
}

// Real with a scale of one digit before the point, d decimals, exponent
// letter e (two-digit exponent after the letter, three digits without it),
// right-aligned in w characters.
std::string fexp(double v, int w, int d, char e) {
    std::string s;
    if (std::isnan(v)) {
        s = "NaN";
    } else if (std::isinf(v)) {
        s = v < 0 ? "-Infinity" : "Infinity";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", d, v);
        std::string m(buf);
        const std::size_t p = m.find('E');
        const int ex = std::atoi(m.c_str() + p + 1);
        const std::string mant = m.substr(0, p);
        char eb[16];
        const int ax = std::abs(ex);
        if (ax <= 99) std::snprintf(eb, sizeof eb, "%c%c%02d", e, ex < 0 ? '-' : '+', ax);
        else std::snprintf(eb, sizeof eb, "%c%03d", ex < 0 ? '-' : '+', ax);
        s = mant + eb;
    }
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Element e (0-based) of values of type T starting at v (any alignment).
template <typename T>
T element(const char* v, Int e) {
    T x;
    std::memcpy(&x, v + e * static_cast<Int>(sizeof(T)), sizeof x);
    return x;
}

std::string dashes(std::size_t n) { return std::string(n, '-'); }

std::string head(std::string_view t, std::size_t n) { return std::string(t.substr(0, std::min(n, t.size()))); }

// Output on a logical unit, line by line.
struct Out {
    std::FILE* f;
    explicit Out(Int unit) : f(ulfile(unit)) {}
    void line(const std::string& s) const {
        std::fputs(s.c_str(), f);
        std::fputc('\n', f);
    }
    void empty() const { std::fputc('\n', f); }
    // Free-format line of a text (the channel's leading blank), optionally a number.
    void free(std::string_view t) const { line(" " + std::string(t)); }
    void free(std::string_view t, Int v) const { line(" " + std::string(t) + fi(v, 12)); }
    void free(std::string_view t, std::string_view v) const { line(" " + std::string(t) + std::string(v)); }
    ~Out() { std::fflush(f); }
};

// Saves the current mark level and sets the store's own level -2.
struct StoreLevel {
    Int saved;
    StoreLevel() : saved(jvs().mk.ipgc) { jvs().mk.ipgc = -2; }
    void restore() const { jvs().mk.ipgc = saved; }
};

constexpr char kStatus[] = "XUAD";

// Letter of a status code (word / 2^60) of a segment frame.
char status_letter(Int code) { return code >= 1 && code <= 4 ? kStatus[code - 1] : '?'; }

// Name (32 characters) of a collection member for the listings: the first
// 24 characters of the collection's name followed by k in 8 characters.
std::string member_label(std::string_view coll, Int k) { return head(coll, 24) + fi(k, 8); }

// Kind of the object named nom (0 unknown, 1 simple object, 2 collection or
// member); the search leaves the object in the registers.
Int search(const FixedText<32>& nom) {
    Int result = 0;
    jjvern(nom, 0, result);
    return result;
}

// Releases the simple object id of class ic, loaded for a listing under acc.
void release_object(Int ic, Int id, std::string_view acc) {
    Registers& r = jvs().reg;
    r.osclass = ic;
    r.osid = id;
    jjlide("JEIMPO", acc, 1);
}

// Releases collection coid of class ic, loaded for a listing under acc.
void release_collection(std::string_view caller, Int ic, Int coid, std::string_view acc) {
    Registers& r = jvs().reg;
    r.coclass = ic;
    r.coid = coid;
    jjlide(caller, acc, 2);
}

// Attributes printed by jeimpa (chars: characters of a text, 0 an integer).
struct Attr {
    const char* name;
    int chars;
};
constexpr Attr nao[15] = {{"CLAS", 1},   {"GENR", 1},   {"TYPE", 1},   {"LTYP", 0},   {"DOCU", 4},
                          {"DATE", 0},   {"LONMAX", 0}, {"NOMMAX", 0}, {"LONUTI", 0}, {"NOMUTI", 0},
                          {"LONO", 0},   {"IADM", 0},   {"IADD", 0},   {"LADD", 0},   {"USAGE", 3}};
// Collection attributes (LONT for a contiguous collection only).
constexpr Attr nac[6] = {{"ACCES", 33}, {"STOCKAGE", 8}, {"MODELONG", 33},
                         {"NMAXOC", 0}, {"NUTIOC", 0},   {"LONT", 0}};
// Lengths (group 1: LONMAX, LONUTI) or name counts (group 2: NOMMAX, NOMUTI)
// by genre E, V, N.
constexpr bool tab3[2][3] = {{true, true, false}, {false, false, true}};
// Attributes LONO .. USAGE by collection kind (1 contiguous constant, 2
// dispersed constant, 3 contiguous variable, 4 dispersed variable): for a
// whole collection (tab2) and for a member (tab1).
constexpr bool tab2[4][5] = {{true, true, true, true, true},
                             {false, false, false, false, false},
                             {true, true, true, true, true},
                             {false, false, false, false, false}};
constexpr bool tab1[4][5] = {{false, false, false, false, false},
                             {true, true, true, true, true},
                             {false, false, false, false, false},
                             {true, true, true, true, true}};

}  // namespace

void jjimpo(Int unit, Int pos, Int offset, Int nature, char genre, char type, Int eltlen, Int bytes,
            std::string_view mess) {
    if (unit <= 0) return;
    JvStore& s = jvs();
    const Int objnum = seg_objnum(pos);
    const Int shift = seg_shift(pos);
    if (objnum == 0) utmess("F", "JEVEUX1_49");
    const Int colnum = seg_colnum(pos);
    const Int ic = seg_class(pos);
    if (ic < 1 || ic > nslots) utmess("F", "JEVEUX1_50", {.si = ic});
    const char letter = s.classe[ic - 1];
    if (letter == ' ' || letter == '$') utmess("F", "JEVEUX1_51", {.valk = {std::string_view(&letter, 1)}});
    JvClass& c = cl(ic);
    const Out o(unit);
    if (nature == 0) {
        o.empty();
        o.line(" IMPRESSION SEGMENT DE VALEURS >" + std::string(c.RNOM(objnum)) + "<");
    } else if (nature == -1) {
        o.empty();
        o.line(" IMPRESSION COLLECTION ENTIERE >" + head(c.RNOM(objnum), 24) + "<");
    } else if (colnum > 0) {
        o.empty();
        o.line(" IMPRESSION OBJET DE COLLECTION >" + head(c.RNOM(colnum), 24) + "<  OC : " + fi(objnum, 6));
    } else if (colnum == 0) {
        o.empty();
        o.line(" IMPRESSION OBJET DE COLLECTION CONTIGUE>" + head(c.RNOM(objnum), 24) + "<  OC : " + fi(nature, 6));
    }
    o.line(" >>>>> " + head(mess, 50));

    const char* v = reinterpret_cast<const char*>(spos_ptr(pos)) + shift + offset;
    // Text elements: p per line, each between '>' and '<'.
    auto texts = [&](const char* first, Int count, Int len) {
        const Int p = std::max<Int>(65, std::min<Int>(81, len + 1)) / (len + 1);
        for (Int i = 0; i < count; i += p) {
            std::string l = fi(i + 1, 7) + " - ";
            for (Int e = i; e < std::min(count, i + p); ++e)
                l += ">" + std::string(first + e * len, static_cast<std::size_t>(len)) + "<";
            o.line(l);
        }
    };
    if (genre == 'N') {
        const Int* h = reinterpret_cast<const Int*>(v);
        const Int count = h[4] != 0 ? h[4] : h[3];
        texts(v + h[1], count, eltlen);
        return;
    }
    if (type == 'K') {
        texts(v, bytes / eltlen, eltlen);
        return;
    }
    Int size = 0, per = 0;
    std::function<std::string(Int)> value;
    switch (type) {
        case 'I':
            size = lint;
            per = 5;
            value = [&](Int e) { return fi(element<Int>(v, e), 20) + " "; };
            break;
        case 'S':
            size = lreal / 2;
            per = 5;
            value = [&](Int e) { return fi(element<Int4>(v, e), 12) + " "; };
            break;
        case 'R':
            size = lreal;
            per = 5;
            value = [&](Int e) { return fexp(element<double>(v, e), 12, 5, 'D') + " "; };
            break;
        case 'C':
            size = lcplx;
            per = 2;
            value = [&](Int e) {
                const Complex x = element<Complex>(v, e);
                return "(" + fexp(x.real(), 12, 5, 'D') + "," + fexp(x.imag(), 12, 5, 'D') + ")";
            };
            break;
        case 'L':
            size = llog;
            per = 20;
            value = [&](Int e) { return std::string(v[e] != 0 ? "T" : "F") + " "; };
            break;
        default:
            utmess("F", "JEVEUX1_43", {.valk = {std::string_view(&type, 1)}});
            return;
    }
    const Int q = bytes / (per * size);
    const Int rest = (bytes % (per * size)) / size;
    // A line ends at its last value: the separator after it is not written.
    auto print_line = [&](Int first, Int count) {
        std::string l = fi(first + 1, 7) + " - ";
        for (Int e = first; e < first + count; ++e) l += value(e);
        if (type != 'C') l.pop_back();
        o.line(l);
    };
    if (q == 0) o.empty();
    for (Int i = 0; i < q; ++i) print_line(i * per, per);
    if (rest > 0) print_line(q * per, rest);
}

}  // namespace jv

using namespace jv;

void jeimpa(Int unit, std::string_view name, std::string_view mess) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const StoreLevel lvl;
    const FixedText<32> nom(name);
    const Int result = search(nom);
    if (result == 0) utmess("F", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
    Int ic = 0, id = 0, descpos = 0, kind = 0;
    bool member = false;
    const std::string_view suffix = nom.sub(25, 32);
    if (result == 1) {
        ic = r.osclass;
        id = r.osid;
    } else {
        ic = r.coclass;
        jjallc(ic, r.coid, 'L', descpos);
        const bool dispersed = desc_word(descpos, 3) != 0;
        const bool variable = desc_word(descpos, 8) != 0;
        kind = 1 + (dispersed ? 1 : 0) + (variable ? 2 : 0);
        id = desc_word(descpos, 2);
        if (lxlgut_len(suffix) != 0) {
            jjcroc(suffix, 0);
            if (r.ocnum <= 0) utmess("F", "JEVEUX_30", {.valk = {nom.sub(1, 24)}});
            member = true;
        }
    }
    const char g = cl(ic).GENR(id);
    const Int gcode = g == 'E' ? 2 : g == 'V' ? 4 : g == 'N' ? 6 : 0;
    const bool collection = result == 2;
    const bool whole = collection && !member;
    const bool constant = kind == 1 || kind == 2;
    const bool contig = kind == 1 || kind == 3;
    {
        const Out o(unit);
        o.line("JEIMPA  IMPRESSION DES ATTRIBUTS DE >" + std::string(nom.sub(1, 24)) + "<");
        o.line(" " + fa(mess, 72));
        if (member) {
            if (suffix == "$$XNOM  ") o.line("NOM OC" + std::string(r.ocname.view().substr(0, 8)));
            else o.line("NUM OC" + fi(r.ocnum, 12));
        }
        auto print_int = [&](std::string_view at, std::string_view key) {
            Int v = 0;
            jelira(key, at, v);
            o.line(std::string(K8(at).view()) + fi(v, 12));
        };
        auto print_text = [&](std::string_view at, std::string_view key, std::size_t n) {
            FixedText<33> t;
            jelira(key, at, t);
            o.line(std::string(K8(at).view()) + std::string(t.view().substr(0, n)));
        };
        const std::string_view coll = nom.sub(1, 24);
        if (whole) {
            for (const Attr& at : nac) {
                if (std::string_view(at.name) == "LONT" && !contig) continue;
                if (at.chars == 0) print_int(at.name, coll);
                else print_text(at.name, coll, static_cast<std::size_t>(at.chars));
            }
        }
        const std::string key = whole ? std::string(coll) : std::string(nom.view());
        for (int a = 1; a <= 15; ++a) {
            bool show = a <= 6;
            if (a >= 7 && a <= 10) {
                const int group = (a == 7 || a == 9) ? 0 : 1;
                show = (!collection || member || constant) && gcode > 0 && tab3[group][gcode / 2 - 1];
            } else if (a >= 11) {
                show = !collection || (member ? tab1[kind - 1][a - 11] : tab2[kind - 1][a - 11]);
            }
            if (!show) continue;
            if (nao[a - 1].chars == 0) print_int(nao[a - 1].name, key);
            else print_text(nao[a - 1].name, key, static_cast<std::size_t>(nao[a - 1].chars));
        }
    }
    if (collection) {
        r.coclass = ic;
        jjlide("JEIMPA", FixedText<32>(nom.sub(1, 24)), 2);
    }
    lvl.restore();
}

void jeimpo(Int unit, std::string_view name, std::string_view mess) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const StoreLevel lvl;
    const FixedText<32> nom(name);
    const Int result = search(nom);
    if (result == 0) {
        utmess("A", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
        lvl.restore();
        return;
    }
    if (result == 1) {
        const Int ic = r.osclass, id = r.osid;
        JvClass& c = cl(ic);
        const Int ltyp = c.LTYP(id);
        const Int size = ltyp * c.LONO(id);
        if (c.IADM1(id) != 0) {
            jjimpo(unit, c.IADM1(id), 0, 0, c.GENR(id), c.TYPE(id), ltyp, size, mess);
        } else if (c.IADD1(id) == 0) {
            utmess("A", "JEVEUX_27", {.valk = {nom.sub(1, 24)}});
        } else {
            Int index = 0;
            jjalty(c.TYPE(id), ltyp, 'L', 1, index);
            jjimpo(unit, c.IADM1(id), 0, 0, c.GENR(id), c.TYPE(id), ltyp, size, mess);
            release_object(ic, id, nom);
        }
        lvl.restore();
        return;
    }
    const Int ic = r.coclass, coid = r.coid;
    JvClass& c = cl(ic);
    Int descpos = 0;
    jjallc(ic, coid, 'L', descpos);
    const Int ideso = desc_word(descpos, 2);
    const char genre = c.GENR(ideso), type = c.TYPE(ideso);
    const Int ltyp = c.LTYP(ideso);
    const Int m = desc_word(descpos, 1);
    const bool dispersed = desc_word(descpos, 3) != 0;
    const Int ixlono = desc_word(descpos, 9);
    const std::string_view suffix = nom.sub(25, 32);
    auto member_len = [&](Int k) { return ixlono != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso); };
    auto member_pos = [&](Int k) { return obj_ints(ic, desc_word(descpos, 4))[2 * k - 2]; };
    auto member_rec = [&](Int k) { return obj_ints(ic, desc_word(descpos, 3))[2 * k - 2]; };
    if (lxlgut_len(suffix) != 0) {
        jjcroc(suffix, 0);
        const Int k = r.ocnum;
        if (k <= 0) {
            utmess("A", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
        } else if (dispersed) {
            const Int size = ltyp * member_len(k);
            if (member_pos(k) != 0) {
                jjimpo(unit, member_pos(k), 0, k, genre, type, ltyp, size, mess);
            } else if (member_rec(k) == 0) {
                utmess("A", "JEVEUX_29", {.valk = {nom.sub(1, 24)}, .si = k});
            } else {
                Int index = 0;
                jjalty(type, ltyp, 'L', 3, index);
                jjimpo(unit, member_pos(k), 0, k, genre, type, ltyp, size, mess);
                release_collection("JEIMPO", ic, coid, nom);
            }
        } else {
            bool ok = true;
            if (c.IADM1(ideso) == 0) {
                if (c.IADD1(ideso) == 0) {
                    utmess("A", "JEVEUX_29", {.valk = {nom.sub(1, 24)}, .si = k});
                    ok = false;
                } else {
                    Int index = 0;
                    jjalty(type, ltyp, 'L', 2, index);
                }
            }
            if (ok) {
                Int offset = 0, size = 0;
                if (desc_word(descpos, 8) != 0) {
                    const Int* cum = obj_ints(ic, ixlono);
                    offset = ltyp * (cum[k - 1] - 1);
                    size = ltyp * (cum[k] - cum[k - 1]);
                } else {
                    size = ltyp * (c.LONO(ideso) / m);
                    offset = size * (k - 1);
                }
                jjimpo(unit, c.IADM1(ideso), offset, k, genre, type, ltyp, size, mess);
            }
        }
    } else if (dispersed) {
        for (Int k = 1; k <= m; ++k) {
            if (member_pos(k) == 0) {
                if (member_rec(k) == 0) continue;
                r.ocnum = k;
                Int index = 0;
                jjalty(type, ltyp, 'L', 3, index);
            }
            jjimpo(unit, member_pos(k), 0, k, genre, type, ltyp, ltyp * member_len(k), mess);
            r.reqnum = k;
            FixedText<32> acc(nom.sub(1, 24));
            std::memcpy(acc.data() + 24, "$$XNUM  ", 8);
            release_collection("JEIMPO", ic, coid, acc);
        }
    } else {
        const Int size = ltyp * c.LONO(ideso);
        if (c.IADM1(ideso) != 0) {
            jjimpo(unit, c.IADM1(ideso), 0, -1, genre, type, ltyp, size, mess);
        } else if (c.IADD1(ideso) != 0) {
            Int index = 0;
            jjalty(type, ltyp, 'L', 2, index);
            jjimpo(unit, c.IADM1(ideso), 0, -1, genre, type, ltyp, size, mess);
        } else {
            utmess("A", "JEVEUX_28", {.valk = {nom.sub(1, 24)}});
        }
    }
    release_collection("JEIMPO", ic, coid, FixedText<32>(nom.sub(1, 24)));
    lvl.restore();
}

void jeprat(Int unit, std::string_view name, std::string_view attrname, std::string_view mess) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const StoreLevel lvl;
    const FixedText<32> nom(name);
    const K8 attr(attrname);
    static constexpr const char* cidbas[nsysobj] = {"$$CARA", "$$IADD", "$$GENR", "$$TYPE", "$$DOCU",
                                                    "$$ORIG", "$$RNOM", "$$LTYP", "$$LONG", "$$LONO",
                                                    "$$DATE", "$$LUTI", "$$HCOD", "$$USADI", "$$ACCE",
                                                    "$$MARQ", "$$XXXX", "$$TLEC", "$$TECR", "$$IADM"};
    static constexpr const char* cidnom[10] = {"$$DESO", "$$IADD", "$$IADM", "$$MARQ", "$$NOM",
                                               "$$XXXX", "$$LONG", "$$LONO", "$$LUTI", "$$NUM"};
    static constexpr const char* cidpar[3] = {"&&LONO", "&&LUTI", "&&PART"};
    auto rank = [&](const char* const* table, int n) {
        for (int k = 0; k < n; ++k)
            if (attr == K8(table[k])) return k + 1;
        return 0;
    };
    // Prints object j of class ic from its memory position.
    auto print_obj = [&](Int ic, Int j) {
        JvClass& c = cl(ic);
        const Int pos = c.IADM1(j);
        if (pos == 0) utmess("F", "JEVEUX1_19", {.valk = {attr.view()}});
        jjimpo(unit, pos, 0, 0, c.GENR(j), c.TYPE(j), c.LTYP(j), c.LTYP(j) * c.LONO(j), mess);
    };
    if (nom[0] == '$') {
        const Int ic = class_slot(nom[1]);
        if (ic == 0) utmess("F", "JEVEUX1_15", {.valk = {nom.sub(2, 2)}});
        const int j = rank(cidbas, nsysobj);
        if (j == 0) utmess("F", "JEVEUX1_16", {.valk = {attr.view()}});
        print_obj(ic, j);
        lvl.restore();
        return;
    }
    const Int result = search(nom);
    if (result == 2) {
        const Int ic = r.coclass, coid = r.coid;
        Int descpos = 0;
        jjallc(ic, coid, 'L', descpos);
        const int j = rank(cidnom, 10);
        if (j == 0) utmess("F", "JEVEUX1_17", {.valk = {attr.view()}});
        const Int obj = desc_word(descpos, j + 1);
        if (obj > 0) print_obj(ic, obj);
        release_collection("JEIMPO", ic, coid, FixedText<32>(nom.sub(1, 24)));
    } else if (result == 1 && attr.view().substr(0, 2) == "&&") {
        if (rank(cidpar, 3) == 0) utmess("F", "JEVEUX1_17", {.valk = {attr.view()}});
        FixedText<32> part(nom.sub(1, 24));
        std::memcpy(part.data() + 24, attr.data(), 8);
        Int res = 0;
        jjcren(part, 0, res);
        if (res == 0) utmess("F", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
        const Int ic = r.osclass, id = r.osid;
        JvClass& c = cl(ic);
        if (c.IADM1(id) != 0) {
            print_obj(ic, id);
        } else {
            Int index = 0;
            jjalty(c.TYPE(id), c.LTYP(id), 'L', 1, index);
            print_obj(ic, id);
            release_object(ic, id, part);
        }
    } else {
        utmess("F", "JEVEUX1_18", {.valk = {FixedText<32>(attr.view()).view(), nom.view()}});
    }
    lvl.restore();
}

void jeimpr(Int unit, std::string_view letter, std::string_view mess) {
    if (unit <= 0) return;
    JvStore& s = jvs();
    const Out o(unit);
    for (const Int ic : classes_of(letter)) {
        const char l = s.classe[ic - 1];
        if (l == ' ') continue;
        JvClass& c = cl(ic);
        o.line(dashes(84));
        o.line("------     CATALOGUE CLASSE " + std::string(1, l));
        o.line("------    " + head(mess, 72));
        o.line(dashes(84));
        for (Int i = 1; i <= c.nobjused; ++i) {
            if (c.RNOM(i)[0] == '?') continue;
            if (i % 25 == 1) {
                o.empty();
                o.line("--- NUM  -------------- NOM ---------------- G T L- --LONG"
                       "--- -LOTY- -IADD- --------KADM------- --------KDYN-------");
                o.empty();
            }
            o.line(fi(i, 8) + "  " + std::string(c.RNOM(i)) + "  -" + std::string(1, c.GENR(i)) + "-" +
                   std::string(1, c.TYPE(i)) + "-" + fi(c.LTYP(i), 2) + " " + fi(c.LONG(i), 8) + " " +
                   fi(c.LONO(i), 7) + fi(c.IADD1(i), 7) + fi(c.IADM1(i), 20) + fi(c.IADM2(i), 20));
        }
        o.empty();
        o.empty();
    }
}

void jeimpd(Int unit, std::string_view letter, std::string_view mess) {
    if (unit <= 0) return;
    JvStore& s = jvs();
    const StoreLevel lvl;
    {
        const Out o(unit);
        for (const Int ic : classes_of(letter)) {
            const char l = s.classe[ic - 1];
            if (l == ' ') continue;
            JvClass& c = cl(ic);
            o.line("1" + dashes(80));
            o.free(std::string(34, ' '));
            o.line(" " + std::string("       CONTENU DE LA BASE ") + std::string(1, l));
            o.line(" " + std::string(8, ' ') + head(mess, 72));
            o.free(" NOM DE LA BASE               : ", c.basename.view());
            o.free(" NB D'ENREGISTREMENTS MAXIMUM : ", c.nblmax);
            o.free(" LONGUEUR D'ENREGISTREMENT (OCTETS): ", c.reclen * lint * 1024);
            o.free(std::string(34, ' '));
            o.line(" " + dashes(80));
            Int count = 1;
            bool printed = true;
            auto entry = [&](bool members, const std::string& nm, char g, char t, Int ltyp, Int lono, Int rec,
                             Int off) {
                if (count % 25 == 1 && printed) {
                    o.empty();
                    o.line(std::string(members ? "---- NUM ------------- NOM -------------- E G T -L-"
                                               : "---- NUM ------------- NOM ---------------- G T -L-") +
                           " -LOTY- -IADD- --LIADD- NB AC");
                    o.empty();
                    printed = false;
                }
                o.line(nm + "  -" + std::string(1, g) + "-" + std::string(1, t) + "-" + fi(ltyp, 3) +
                       fi(lono, 7) + fi(rec, 7) + fi(off, 9) + fi(c.ACCE(rec), 6));
                printed = true;
                ++count;
            };
            for (Int i = 1; i <= c.nobjused; ++i) {
                const std::string_view nm = c.RNOM(i);
                if (nm[0] == '?') continue;
                if (c.IADD1(i) != 0)
                    entry(false, fi(i, 8) + " " + std::string(nm), c.GENR(i), c.TYPE(i), c.LTYP(i), c.LONO(i),
                          c.IADD1(i), c.IADD2(i));
                if (c.GENR(i) != 'X') continue;
                const FixedText<32> coll(nm.substr(0, 24));
                search(coll);
                Int descpos = 0;
                jjallc(ic, i, 'L', descpos);
                if (desc_word(descpos, 3) != 0) {
                    const Int ideso = desc_word(descpos, 2);
                    const Int ixlono = desc_word(descpos, 9);
                    const Int* vadd = obj_ints(ic, desc_word(descpos, 3));
                    for (Int k = 1; k <= desc_word(descpos, 1); ++k) {
                        if (vadd[2 * k - 2] == 0) continue;
                        const Int lono = ixlono != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso);
                        entry(true, fi(i, 8) + " " + member_label(nm, k), c.GENR(ideso), c.TYPE(ideso),
                              c.LTYP(ideso), lono, vadd[2 * k - 2], vadd[2 * k - 1]);
                    }
                }
                release_collection("JEIMPO", ic, i, coll);
            }
            o.empty();
            o.empty();
        }
    }
    lvl.restore();
}

void jeimpm(Int unit) {
    if (unit < 1) return;
    JvStore& s = jvs();
    {
        const Out o(unit);
        o.line(dashes(80));
        o.line("OBJETS ALLOUES DYNAMIQUEMENT ");
        o.line(dashes(80));
        o.empty();
        o.line(" CL-  --NUM-- -MA-  ---------IADY--------- -U- - LON UA -  -S- ------------- NOM --------------");
        o.empty();
        double used = 0, unloadable = 0;
        auto seg_line = [&](char l, Int j, Int k, Int level, Int h, Int a, Int isd, Int isf, const std::string& nm) {
            o.line("|" + std::string(1, l) + "|" + fi(j, 4) + "|" + fi(k, 8) + "|" + fi(level, 4) + "|" + fi(h, 20) +
                   "|" + std::string(1, status_letter(isd)) + "|" +
                   fi(seg_nextpos(a) - 8 - (a - 4), 11) + "| " +
                   std::string(1, status_letter(isf)) + "| " + nm);
            const double size = double(seg_nextpos(a) - (a - 4) + 1);
            (isd == 2 ? used : unloadable) += size;
        };
        for (Int ic = 1; ic <= nslots && s.classe[ic - 1] != '$'; ++ic) {
            JvClass& c = cl(ic);
            const char l = s.classe[ic - 1];
            for (Int j = 1; j <= c.nobjused; ++j) {
                const std::string_view nm = c.RNOM(j);
                if (lxlgut_len(nm) == 0 || (nm[0] == '?' && lxlgut_len(nm) == 1)) continue;
                const Int a = c.IADM1(j), h = c.IADM2(j);
                if (h != 0) {
                    const Int isd = seg_head(a) >> 60, isf = seg_trail(a) >> 60;
                    ASSERT_T(isd > 0 && isd < 5, "(isd .gt. 0) .and. (isd .lt. 5)");
                    ASSERT_T(isf > 0 && isf < 5, "(isf .gt. 0) .and. (isf .lt. 5)");
                    seg_line(l, 0, j, c.MARQ1(j), h, a, isd, isf, std::string(nm));
                }
                if (c.GENR(j) != 'X' || a == 0) continue;
                const Int m = desc_word(a, 1);
                const Int ixiadm = desc_word(a, 4), ixmarq = desc_word(a, 5);
                if (ixiadm <= 0 || c.IADM1(ixiadm) == 0) continue;
                const Int* viadm = obj_ints(ic, ixiadm);
                const Int* vmarq = ixmarq > 0 && c.IADM1(ixmarq) != 0 ? obj_ints(ic, ixmarq) : nullptr;
                for (Int k = 1; k <= m; ++k) {
                    const Int mh = viadm[2 * k - 1];
                    if (mh == 0) continue;
                    const Int b = viadm[2 * k - 2];
                    seg_line(l, j, k, vmarq ? vmarq[2 * k - 2] : 0, mh, b, seg_head(b) >> 60, seg_trail(b) >> 60,
                             member_label(nm, k));
                }
            }
        }
        const double mb = 1024.0 * 1024.0;
        auto alloc = [&](const char* label, double v, bool total) {
            std::string l = std::string(label) + fexp(v * lint / mb, 12, 2, 'E') + " Mo";
            if (total) l += fexp(v * lint, 12, 2, 'E') + " o ";
            o.line(l);
        };
        auto block = [&](const char* title, double words) {
            o.free("  ");
            o.free(title);
            o.line(" ALLOCATION STATIQUE  :" + fexp(0.0, 12, 2, 'E') + " Mo");
            alloc(" ALLOCATION DYNAMIQUE :", words, false);
            alloc(" ALLOCATION TOTALE    :", words, true);
        };
        block(" CUMUL DES LONGUEURS DES SEGMENTS UTILISES UA/UD", used);
        block(" CUMUL DES LONGUEURS DES SEGMENTS DECHARGEABLES XA/XD", unloadable);
        o.free("  ");
        alloc(" ESPACE MEMOIRE JEVEUX OCCUPE    :", used + unloadable, true);
    }
    jxveri();
}

void jelgdq(std::string_view name, double& bytes, Int& nseg) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const StoreLevel lvl;
    bytes = 0;
    nseg = 0;
    const FixedText<32> nom(name);
    const Int result = search(nom);
    if (result == 0) utmess("F", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
    if (result == 1) {
        JvClass& c = cl(r.osclass);
        nseg = 1;
        bytes = double(c.LONO(r.osid) * c.LTYP(r.osid));
        lvl.restore();
        return;
    }
    const Int ic = r.coclass, coid = r.coid;
    JvClass& c = cl(ic);
    Int descpos = 0;
    jjallc(ic, coid, 'L', descpos);
    const Int ideso = desc_word(descpos, 2);
    nseg = 1;
    bytes = 10.0 * double(c.LTYP(ideso));
    for (Int w = 2; w <= 11; ++w) {
        const Int j = desc_word(descpos, w);
        if (j < 1) continue;
        nseg += 1;
        bytes += double(c.LONO(j) * c.LTYP(j));
    }
    if (desc_word(descpos, 3) != 0) {
        const Int m = desc_word(descpos, 1);
        if (desc_word(descpos, 8) != 0) {
            const Int* lono = obj_ints(ic, desc_word(descpos, 9));
            for (Int k = 1; k <= m; ++k) bytes += double(lono[k - 1] * c.LTYP(ideso));
            nseg += m;
        } else {
            bytes += double(m * c.LONO(ideso) * c.LTYP(ideso));
            nseg += 1;
        }
    }
    release_collection("JEIMPA", ic, coid, FixedText<32>(nom.sub(1, 24)));
    lvl.restore();
}

namespace {

// Checks the frame of the segment at zone position b.
void check_frame(Int b) {
    const Int isd = seg_head(b) >> 60;
    ASSERT_T(isd == 1 || isd == 2, "isd .eq. 1 .or. isd .eq. 2");
    const Int isf = seg_trail(b) >> 60;
    ASSERT_T(isf == 3 || isf == 4, "isf .eq. 3 .or. isf .eq. 4");
    ASSERT_T(b - 4 < seg_nextpos(b) - 8, "il .gt. 0");
}

}  // namespace

void jxveri() {
    JvStore& s = jvs();
    if (s.mem.dynmode != 1 && s.mem.dynmode != 2) return;
    Int last = 0;
    while (last < nslots && s.classe[last] != '$') ++last;
    for (Int ic = last; ic >= 1; --ic) {
        JvClass& c = cl(ic);
        for (Int j = 1; j <= c.nobjused; ++j) {
            const Int a = c.IADM1(j);
            if (a == 0 || c.IADM2(j) == 0) continue;
            const Int isdc = seg_head(a) >> 60;
            ASSERT_T(isdc == 1 || isdc == 2, "isdc .eq. 1 .or. isdc .eq. 2");
            if (isdc == 2 && c.GENR(j) == 'X') {
                const FixedText<32> nom(c.RNOM(j).substr(0, 24));
                search(nom);
                Int descpos = 0;
                jjallc(ic, j, 'L', descpos);
                const Int m = desc_word(descpos, 1);
                const Int ixiadm = desc_word(descpos, 4);
                if (ixiadm > 0 && c.IADM1(ixiadm) != 0) {
                    const Int* viadm = obj_ints(ic, ixiadm);
                    for (Int k = 1; k <= m; ++k)
                        if (viadm[2 * k - 1] != 0) check_frame(viadm[2 * k - 2]);
                }
                release_collection("JEIMPO", ic, j, nom);
            } else {
                check_frame(a);
            }
        }
    }
}
