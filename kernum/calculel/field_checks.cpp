// Checks of component names against a quantity (verigd, vericp) and of a
// field's type and quantity (chpver, chpve2).
#include <string>
#include <vector>

#include "calculel/field_components.h"
#include "calculel/list_searches.h"
#include "jeveux/jeveux.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/lexical_scanner.h"

namespace {

// Largest list of names verigd accepts.
constexpr Int kMaxNames = 3000;

// True when name reads as "V" followed by an integer in characters 2 to 8.
// Whether name is "V" followed by an integer, read into num.
bool read_internal_variable(const K8& name, Int& num) {
    if (name[0] != 'V') return false;
    Int ier = 0;
    lxliis(name.sub(2, 8), num, ier);
    return ier == 0;
}

bool internal_variable_name(const K8& name) {
    Int num = 0;
    return read_internal_variable(name, num);
}

// Type of field answered by the store ("TYPE_CHAMP", 4 characters) matches the
// expected one: two characters when it ends in "XX", else four.
bool type_matches(std::string_view expected4, std::string_view actual4) {
    const std::size_t n = expected4.substr(2, 2) == "XX" ? 2 : 4;
    return expected4.substr(0, n) == actual4.substr(0, n);
}

// Question q of field champ on type "CHAMP": the answer cut to width, and
// whether it was answered (stop mode arret).
bool ask_field(std::string_view q, const K19& champ, std::string_view arret, TextOut answer) {
    Int ier = 0;
    K32 rep;
    dismoi(q, champ, "CHAMP", {.repk = rep, .arret = arret, .ier = &ier});
    fassign(answer, rep.view());
    return ier == 0;
}

}  // namespace

Int vari_rank(std::string_view name) {
    Int k = 0;
    return read_internal_variable(K8(name), k) && k > 0 ? k : 0;
}

void verigd(std::string_view nomgd, const TextTable& lnocmp, Int ncmp, Int& iret) {
    iret = 0;
    if (ncmp == 1 && lxlgut_len(lnocmp.get(1)) == 0) return;
    jemarq();
    const K8 gd(nomgd);
    Int igd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", gd), igd);
    if (igd == 0) {
        utmess("A", "POSTRELE_57", {.sk = gd.view()});
        iret = 1;
        jedema();
        return;
    }
    if (ncmp > kMaxNames) utmess("F", "POSTRELE_13");
    std::vector<K8> names;
    names.reserve(std::size_t(std::max<Int>(ncmp, 0)));
    for (Int k = 1; k <= ncmp; ++k) names.emplace_back(lnocmp.get(k));
    const TextTable list = TextTable::of(names.data(), names.size());
    Int i = 0;
    kndoub(8, list, ncmp, i);
    if (i > 0) {
        utmess("A", "POSTRELE_55", {.sk = names[std::size_t(i - 1)].view()});
        iret = 2;
        jedema();
        return;
    }
    if (gd.sub(1, 5) == "VARI_") {
        for (const K8& n : names) {
            if (!internal_variable_name(n)) {
                utmess("A", "POSTRELE_56", {.valk = {n.view(), gd.view()}});
                iret = 3;
                break;
            }
        }
    } else {
        JvSpan<K8> cata;
        jeveuo(jexnum("&CATA.GD.NOMCMP", igd), "L", cata);
        knincl(8, list, ncmp, TextTable::of(cata.data(), std::size_t(cata.size())), cata.size(), i);
        if (i > 0) {
            utmess("A", "POSTRELE_56", {.valk = {names[std::size_t(i - 1)].view(), gd.view()}});
            iret = 3;
        }
    }
    jedema();
}

void verigd_wrap(std::string_view nomgd, const char* lnocmp, Int ncmp, Int& iret) {
    const TextTable t{const_cast<char*>(lnocmp), 8, std::size_t(std::max<Int>(ncmp, 0))};
    verigd(nomgd, t, ncmp, iret);
}

Int vericp(const TextTable& lnocmp, std::string_view nomcmp, Int n, Int& iret) {
    const K8 name(nomcmp);
    iret = 1;
    for (Int k = 1; k <= n; ++k) {
        if (K8(lnocmp.get(k)) == name) {
            iret = 0;
            break;
        }
    }
    return iret;
}

void utcmp1(std::string_view nomgd, std::string_view mcfac, Int iocc, TextOut nomcmp, Int& nvar, TextOut nomvari) {
    fblank(nomvari);
    Int n2 = 0;
    if (!feq(nomgd, "VARI_R")) {
        getvtx(mcfac, "NOM_CMP", {.iocc = iocc, .scal = nomcmp, .nbret = &n2});
        ASSERT_T(n2 == 1, "n2 .eq. 1");
        nvar = 0;
        return;
    }
    getvtx(mcfac, "NOM_CMP", {.iocc = iocc, .scal = nomcmp, .nbret = &n2});
    ASSERT_T(n2 == 1 || n2 == 0, "n2 .eq. 1 .or. n2 .eq. 0");
    if (n2 == 1) {
        const K8 name(std::string_view(nomcmp.data(), nomcmp.size()));
        Int ier = 0;
        lxliis(name.sub(2, 8), nvar, ier);
        if (name[0] == 'V' && ier == 0) return;
        utmess("F", "CALCULEL6_49", {.valk = {name.view(), "VARI_R"}});
    }
    getvtx(mcfac, "NOM_VARI", {.iocc = iocc, .scal = nomvari, .nbret = &n2});
    ASSERT_T(n2 == 1, "n2 .eq. 1");
    nvar = -1;
}

void utcmp2(std::string_view nomgd, std::string_view mcfac, Int iocc, Int dim, const TextTable& nomcmp,
            JvSpan<Int> numcmp, Int& nbcmp) {
    Int n = 0;
    getvtx(mcfac, "NOM_CMP", {.iocc = iocc, .nbval = 0, .nbret = &n});
    nbcmp = -n;
    ASSERT_T(dim >= nbcmp, "dim .ge. nbcmp");
    getvtx(mcfac, "NOM_CMP", {.iocc = iocc, .nbval = nbcmp, .vect = nomcmp, .nbret = &n});
    const K8 gd(nomgd);
    if (gd.sub(1, 6) == "VARI_R") {
        for (Int k = 1; k <= nbcmp; ++k) {
            const K8 name(nomcmp.get(k));
            ASSERT_T(name[0] == 'V', "nocmp(1:1) .eq. 'V'");
            Int ier = 0;
            lxliis(name.sub(2, 8), numcmp(k), ier);
            ASSERT_T(ier == 0, "iret .eq. 0");
        }
        return;
    }
    jemarq();
    Int igd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", gd), igd);
    JvSpan<K8> cata;
    jeveuo(jexnum("&CATA.GD.NOMCMP", igd), "L", cata);
    std::vector<K8> names;
    for (Int k = 1; k <= nbcmp; ++k) names.emplace_back(nomcmp.get(k));
    Int missing = 0;
    knincl(8, TextTable::of(names.data(), names.size()), nbcmp, TextTable::of(cata.data(), std::size_t(cata.size())),
           cata.size(), missing);
    if (missing > 0) utmess("F", "CALCULEL5_6", {.sk = gd.view()});
    jedema();
}

void chpver(std::string_view arret, std::string_view champ, std::string_view typch, std::string_view nomgd,
            Int& ier) {
    jemarq();
    const K19 ch(champ);
    const std::string_view mode = arret.substr(0, std::min<std::size_t>(1, arret.size()));
    ASSERT_T(mode == "F" || mode == "C", "arret .eq. 'F' .or. arret .eq. 'C'");
    ier = 1;
    Int ie_type = 0, ie_gd = 0;
    const K8 expected_type(typch.substr(0, std::min<std::size_t>(4, typch.size())));
    if (expected_type[0] != '*') {
        K8 actual;
        if (!ask_field("TYPE_CHAMP", ch, mode, actual.sub_out(1, 4))) ie_type = 1;
        if (!type_matches(expected_type.sub(1, 4), actual.sub(1, 4))) {
            ie_type = 1;
            if (mode == "F")
                utmess("F", "ELEMENTS_10", {.valk = {ch.view(), expected_type.sub(1, 4), actual.sub(1, 4)}});
        }
    }
    const K8 expected_gd(nomgd);
    if (expected_gd[0] == '*') {
        if (ie_type == 0 && ie_gd == 0) ier = 0;
        jedema();
        return;
    }
    K8 actual_gd;
    if (!ask_field("NOM_GD", ch, mode, actual_gd)) ie_gd = 1;
    if (!(actual_gd == expected_gd)) {
        ie_gd = 1;
        if (mode == "C") {
            ier = 1;
            jedema();
            return;
        }
        utmess("F", "ELEMENTS_37", {.valk = {ch.view(), expected_gd.view(), actual_gd.view()}});
    }
    if (ie_type == 0 && ie_gd == 0) ier = 0;
    jedema();
}

void chpve2(std::string_view champ, Int nbtyp, const TextTable& tabtyp, Int& ier) {
    jemarq();
    const K19 ch(champ);
    ier = 1;
    K8 type, gd;
    for (Int i = 1; i <= nbtyp; ++i) {
        ASSERT_T(tabtyp.width >= 11, "lc .ge. 11");
        const std::string_view pair = tabtyp.get(i).substr(0, 11);
        const std::size_t hash = pair.find('#');
        const std::string_view t = pair.substr(0, hash == std::string_view::npos ? pair.size() : hash);
        const std::string_view q = hash == std::string_view::npos ? std::string_view{} : pair.substr(hash + 1);
        const K8 expected_type(t.substr(0, std::min<std::size_t>(4, t.size())));
        const K8 expected_gd(q);
        ask_field("TYPE_CHAMP", ch, "F", type.sub_out(1, 4));
        ask_field("NOM_GD", ch, "F", gd);
        if (type_matches(expected_type.sub(1, 4), type.sub(1, 4)) && expected_gd.sub(1, 6) == gd.sub(1, 6)) {
            ier = 0;
            jedema();
            return;
        }
    }
    const std::string text = std::string(type.sub(1, 4)) + "_" + std::string(gd.view());
    utmess("F", "UTILITAI5_97", {.sk = trim_right(text)});
    jedema();
}
