// Copy of data structures by type keyword (copisd) and of fields (copich),
// with the copies of tables, lists of tables, results and mesh groups that
// they need.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "command_bridge.h"
#include "modelisa/group_utilities.h"
#include "modelisa/unique_names.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/tables.h"

using namespace dsread;

namespace {

struct Dups {
    std::string_view keyword;
    std::size_t base;
    std::vector<std::string_view> suffixes;
};

const std::vector<Dups>& dup_rows() {
    static const std::vector<Dups> tab = {
        {"SOLVEUR", 19, {".SLVK", ".SLVI", ".SLVR", ".SLVO"}},
        {"LISTE_RELA", 19, {".RLBE", ".RLSU", ".RLTC", ".RLNO", ".RLCO", ".RLNT", ".RLPO", ".RLNR", ".RLTV", ".RLDD"}},
        {"FONCTION", 19, {".PARA", ".PROL", ".VALE"}},
        {"LISTR8", 19, {".LPAS", ".NBPA", ".BINT", ".VALE"}},
        {"LISTIS", 19, {".LPAS", ".NBPA", ".BINT", ".VALE"}},
        {"CORRESP_2_MAILLA", 16, {".PJXX_K1", ".PJEF_NU", ".PJEF_NB", ".PJEF_CF", ".PJEF_M1", ".PJEF_TR", ".PJEF_CO",
                                  ".PJEF_MP", ".PJEF_EL", ".PJNG_I1", ".PJNG_I2"}},
        {"CHAM_NO_S", 19, {".CNSD", ".CNSK", ".CNSC", ".CNSL", ".CNSV"}},
        {"CHAM_ELEM_S", 19, {".CESD", ".CESK", ".CESC", ".CESL", ".CESV"}},
        {"NUME_EQUA", 19, {".DEEQ", ".NUEQ", ".PRNO", ".LILI", ".NEQU", ".REFN", ".DELG", ".NULG", ".PDDL"}},
        {"DOMJOINTS", 19, {".DOMJ", ".SEND", ".RECV", ".GCOM", ".PGID"}},
        {"STOCKAGE", 19, {".SCBL", ".SCDI", ".SCDE", ".SCHC", ".SCIB", ".M2LC", ".LC2M", ".SMDI", ".SMDE", ".SMHC"}},
        {"MATR_ASSE_GENE", 19, {".CCID", ".CCII", ".CCLL", ".CCVA", ".CONL", ".DESC", ".DIGS", ".REFA", ".PERM", ".UALF",
                                ".VALF", ".WALF", ".VALM"}},
        {"MATR_ASSE", 19, {".CCID", ".CCII", ".CCLL", ".CCVA", ".CONL", ".DESC", ".DIGS", ".REFA", ".PERM", ".UALF",
                           ".VALF", ".WALF", ".VALM"}},
        {"VOISINAGE", 12, {".PTVOIS", ".ELVOIS"}},
        {"LIGREL", 19, {".LGNS", ".LIEL", ".NEMA", ".LGRF", ".NBNO", ".NVGE", ".PRNM", ".PRNS", ".REPE", ".SSSA", ".TYFE"}},
        {"PARTITION", 8, {".PRTI", ".PRTK", ".NUPR", ".FDIM", ".FREF", ".FETA"}},
        {"MATR_ELEM", 19, {".RELR", ".RERR", ".RELC", ".TITR"}},
        {"VECT_ELEM", 19, {".RELR", ".RERR", ".RELC", ".TITR"}},
        {"LISTE_CHARGES", 19, {".INFC", ".LCHA", ".FCHA"}},
    };
    return tab;
}

void dup(std::string_view base, std::string_view src, std::string_view dst, std::size_t n,
         std::initializer_list<std::string_view> sfx) {
    for (std::string_view s : sfx) jedup1(nm(src, n, s), base, nm(dst, n, s));
}

// Owner of the names made for a field copied on the global base: the result of
// the current command, or without one the copy's own first 8 characters.
K8 copy_owner(const std::string& d) {
    K8 result;
    K16 type, command;
    getres(result, type, command);
    if (trim_right(result.view()).empty()) result = K8(d.substr(0, 8));
    return result;
}

// Copies the structure from, of the given type, under a new name of owner
// (pattern with its characters first..last made unique), and writes that
// name at position pos of the text vector ref.
void copy_renamed(std::string_view base, std::string_view type, std::string_view from, const K8& owner,
                  std::string_view pattern, Int first, Int last, const std::string& ref, Int pos) {
    K24 name(pattern);
    gnomsd(owner, name, first, last);
    const std::string name19(name.view().substr(0, 19));
    copis2(type, base, from, name19);
    JvSpan<K24> v;
    jeveuo(ref, "E", v);
    v(pos) = K24(name19);
}

// A result container: its objects, and each stored field copied under the
// destination's first 8 characters.
void copy_result(std::string_view base, std::string_view src, std::string_view dst) {
    const std::string s = nm(src, 19), d = nm(dst, 19);
    dup(base, s, d, 19, {".DESC", ".ORDR", ".TACH", ".NOVA", ".TAVA", ".REFD", ".INDI", ".RSPR", ".RSPC", ".RSPI",
                         ".RSP8", ".RS16", ".RS24", ".RS32", ".RS80"});
    const std::string tach = d + ".TACH";
    if (!exists(tach)) return;
    const Int nslot = ilira(tach, "NMAXOC");
    for (Int k = 1; k <= nslot; ++k) {
        if (!exists(jexnum(tach, k))) continue;
        JvSpan<K24> f;
        jeveuo(jexnum(tach, k), "E", f);
        for (Int r = 1; r <= f.size(); ++r) {
            if (trim_right(f(r).view()).empty()) continue;
            const std::string from = nm(f(r).view(), 19);
            const std::string to = nm(d.substr(0, 8) + from.substr(8), 19);
            if (from != to) copich(base, from, to);
            f(r) = K24(to);
        }
    }
}

}  // namespace

void copisd(std::string_view type, std::string_view base, std::string_view source, std::string_view destination) {
    copis2(type, base, source, destination);
}

void copis2(std::string_view type, std::string_view base, std::string_view source, std::string_view destination) {
    jemarq();
    ASSERT_T(!(K24(source) == K24(destination)), "x1 .ne. x2");
    detrsd(type, destination);
    const std::string_view k = trim_right(type);
    const std::string s8 = nm(source, 8), d8 = nm(destination, 8);
    const std::string s14 = nm(source, 14), d14 = nm(destination, 14);
    const std::string s19 = nm(source, 19), d19 = nm(destination, 19);
    if (k.empty()) {
        jedupc(" ", source, 1, base, destination, true);
    } else if (k == "CHAMP" || k == "CHAMP_GD") {
        copich(base, s19, d19);
    } else if (k == "VARI_COM") {
        for (std::string_view sfx : {".TEMP", ".HYDR", ".SECH", ".PHAS", ".EPAN", ".INST", ".TOUT"}) {
            Int iret = 0;
            exisd("CHAMP", s14 + std::string(sfx), iret);
            if (iret == 1) copich(base, s14 + std::string(sfx), d14 + std::string(sfx));
        }
    } else if (k == "NUME_DDL") {
        for (std::string_view sfx : {".NUME", ".SLCS", ".SMOS"})
            copis2(sfx == ".NUME" ? "NUME_EQUA" : "STOCKAGE", base, s14 + std::string(sfx), d14 + std::string(sfx));
    } else if (k == "TABLE" || k == "RESULTAT") {
        Int iret = 0;
        exisd(k, s19, iret);
        if (iret == 0) utmess("F", "UTILITAI_40", {.sk = s19});
        if (k == "TABLE")
            tbcopi(base, s19, d19);
        else
            copy_result(base, s19, d19);
    } else if (k == "CABL_PRECONT") {
        copich(base, s8 + ".CHME.SIGIN", d8 + ".CHME.SIGIN");
        copis2("LISTE_RELA", base, s8 + ".LIRELA", d8 + ".LIRELA");
        copis2("L_TABLE", base, s8, d8);
    } else if (k == "SQUELETTE") {
        copis2("MAILLAGE", base, s8, d8);
        dup(base, s8, d8, 8, {".CORRES", ".INV.SKELETON", "         .NOMSST", ".ANGL_NAUT", ".TRANS"});
    } else if (k == "L_TABLE") {
        if (exists(s19 + ".LTNT")) {
            dup(base, s19, d19, 19, {".LTNS", ".LTNT"});
            const Int n = ilira(s19 + ".LTNT", "LONUTI");
            const auto names = texts<24>(s19 + ".LTNS");
            for (Int i = 1; i <= n; ++i) {
                const std::string t = nm(names[i - 1].view(), 19);
                Int iret = 0;
                exisd("TABLE", t, iret);
                if (iret == 0) utmess("F", "UTILITAI_41", {.sk = t});
                const std::string copy = d19.substr(0, 8) + t.substr(8, 11);
                tbcopi(base, t, copy);
                JvSpan<K24> ltns;
                jeveuo(d19 + ".LTNS", "E", ltns);
                ltns(i) = K24(copy);
            }
        }
    } else if (k == "MAILLAGE") {
        copich(base, s8 + ".COORDO", d8 + ".COORDO");
        copich(base, s8 + ".ABSC_CURV", d8 + ".ABSC_CURV");
        if (exists(d8 + ".ABSC_CURV .NOMA")) {
            JvSpan<K8> noma;
            jeveuo(d8 + ".ABSC_CURV .NOMA", "E", noma);
            noma(1) = K8(d8);
        }
        dup(base, s8, d8, 8, {".ADAPTATION", ".DIME"});
        if (exists(s8 + ".NOMNOE")) dup(base, s8, d8, 8, {".NOMNOE"});
        cpclma(s8, d8, "GROUPENO", base);
        if (exists(s8 + ".NOMMAI")) dup(base, s8, d8, 8, {".NOMMAI"});
        dup(base, s8, d8, 8, {".TYPMAIL", ".CONNEX"});
        cpclma(s8, d8, "GROUPEMA", base);
        dup(base, s8, d8, 8, {".NOMACR", ".PARA_R", ".SUPMAIL", ".TYPL", ".TITR"});
        copis2("DOMJOINTS", base, s8 + ".JOIN", d8 + ".JOIN");
        copis2("L_TABLE", base, s8, d8);
        dup(base, s8, d8, 8, {"           .TITR"});
    } else if (k == "MODELE") {
        copis2("LIGREL", base, s8 + ".MODELE", d8 + ".MODELE");
        copis2("L_TABLE", base, s8, d8);
    } else {
        const Dups* row = nullptr;
        for (const Dups& r : dup_rows())
            if (r.keyword == k) row = &r;
        ASSERT_T(row != nullptr, ".false.");
        for (std::string_view sfx : row->suffixes)
            jedup1(nm(source, row->base, sfx), base, nm(destination, row->base, sfx));
    }
    jedema();
}

void copich(std::string_view base, std::string_view source, std::string_view destination) {
    jemarq();
    const std::string s = nm(source, 19), d = nm(destination, 19);
    Txt<4> tag;
    Int ier = 0;
    dismoi("DOCU", s, "CHAMP", {.repk = tag, .arret = "C", .ier = &ier});
    if (ier != 0) {
        jedema();
        return;
    }
    const bool global = base.substr(0, 1) == "G";
    if (tag == "CHNO") {
        dup(base, s, d, 19, {".REFE", ".VALE"});
        if (global) {
            const K8 owner = copy_owner(d);
            K24 q;
            dismoi("NUME_EQUA", d, "CHAM_NO", {.repk = q});
            if (!trim_right(q.view()).empty() && q.view().substr(0, 8) != owner.view())
                copy_renamed(base, "NUME_EQUA", q.view().substr(0, 19), owner, "12345678.NUMEQ00000.PRNO", 15, 19,
                             d + ".REFE", 2);
        }
    } else if (tag == "CHGO") {
        dup(base, s, d, 19, {".DESC", ".VALE"});
    } else if (tag == "CART") {
        dup(base, s, d, 19, {".DESC", ".LIMA", ".NOLI", ".NOMA", ".VALE"});
    } else if (tag == "CHML") {
        dup(base, s, d, 19, {".CELD", ".CELK", ".CELV"});
        if (global) {
            const K8 owner = copy_owner(d);
            K24 l;
            dismoi("NOM_LIGREL", d, "CHAM_ELEM", {.repk = l});
            if (l.view().substr(0, 8) != owner.view() && l.view().substr(8, 7) != ".MODELE")
                copy_renamed(base, "LIGREL", l.view().substr(0, 19), owner, "12345678.LIGR000000.LIEL", 14, 19,
                             d + ".CELK", 1);
        }
    } else if (tag == "RESL") {
        dup(base, s, d, 19, {".DESC", ".NOLI", ".RESL"});
    } else {
        std::FILE* out = ulfile(6);
        std::fprintf(out, " %s, %.4s\n", s.c_str(), tag.data());
        std::fflush(out);
        utmess("F", "CALCULEL_17");
    }
    jedema();
}
