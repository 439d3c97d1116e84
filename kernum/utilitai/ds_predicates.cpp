// Read-only predicates over data structures and objects: existence by type
// keyword, identity, zero values, components present at nodes, X-FEM and
// THM presence in a model, and whether an option is computable on a LIGREL.
#include <cstring>
#include <string>
#include <vector>

#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/text_coding.h"

using namespace dsread;

namespace {

struct Probe {
    std::string_view keyword;
    std::size_t base;
    std::vector<std::string_view> suffixes;
};

const std::vector<Probe>& probes() {
    static const std::vector<Probe> tab = {
        // The coordinates of a mesh are the field .COORDO: its values are probed.
        {"MAILLAGE", 8, {".DIME", ".COORDO    .VALE"}},
        {"MODELE", 8, {".MODELE    .LIEL"}},
        {"PARTITION", 8, {".PRTI", ".PRTK"}},
        {"CARTE", 19, {".NOMA", ".DESC", ".VALE"}},
        {"CHAM_NO", 19, {".REFE", ".VALE"}},
        {"CHAM_GEOM", 19, {".VALE"}},
        {"CHAM_ELEM", 19, {".CELD", ".CELV"}},
        {"RESUELEM", 19, {".DESC", ".RESL", ".NOLI"}},
        {"CHAM_NO_S", 19, {".CNSD", ".CNSV", ".CNSL"}},
        {"CHAM_ELEM_S", 19, {".CESD", ".CESV", ".CESL"}},
        {"TABLE", 19, {".TBBA", ".TBNP", ".TBLP"}},
        {"RESULTAT", 19, {".DESC", ".NOVA", ".TAVA", ".ORDR", ".TACH"}},
        {"LIGREL", 19, {".LGRF", ".NBNO"}},
        {"FONCTION", 19, {".PROL"}},
        {"MATR_ASSE", 19, {".REFA", ".VALM"}},
        {"NUME_DDL", 14, {".NUME.DEEQ", ".NUME.DELG", ".NUME.LILI", ".NUME.NUEQ"}},
        {"NUME_EQUA", 19, {".PRNO", ".DEEQ", ".LILI", ".NUEQ", ".REFN"}},
        {"DOMJOINTS", 19, {".DOMJ", ".SEND", ".RECV", ".GCOM", ".PGID"}},
    };
    return tab;
}

bool all_exist(std::string_view name, std::size_t base, std::initializer_list<std::string_view> sfx) {
    for (std::string_view s : sfx)
        if (!exists(nm(name, base, s))) return false;
    return true;
}

// Type letter of an object with its text width: "R", "I", "K24" ...
std::string scalar_type(std::string_view obj) {
    K8 t;
    jelira(obj, "TYPE", t);
    std::string s(t.trimmed());
    if (s == "K") s += std::to_string(ilira(obj, "LTYP"));
    return s;
}

bool same_values(std::string_view o1, std::string_view o2, const std::string& typ, Int n) {
    if (n <= 0) return true;
    void* p1 = nullptr;
    void* p2 = nullptr;
    jeveuoc(o1, "L", p1);
    jeveuoc(o2, "L", p2);
    if (typ == "R") {
        const auto* a = static_cast<const double*>(p1);
        const auto* b = static_cast<const double*>(p2);
        for (Int i = 0; i < n; ++i)
            if (!(a[i] == b[i])) return false;
    } else if (typ == "I") {
        const auto* a = static_cast<const Int*>(p1);
        const auto* b = static_cast<const Int*>(p2);
        for (Int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
    } else if (typ == "C") {
        const auto* a = static_cast<const Complex*>(p1);
        const auto* b = static_cast<const Complex*>(p2);
        for (Int i = 0; i < n; ++i)
            if (!(a[i].real() == b[i].real()) || !(a[i].imag() == b[i].imag())) return false;
    } else if (typ == "L") {
        const auto* a = static_cast<const bool*>(p1);
        const auto* b = static_cast<const bool*>(p2);
        for (Int i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
    } else if (typ == "K8" || typ == "K16" || typ == "K24" || typ == "K32" || typ == "K80") {
        const std::size_t w = std::stoul(typ.substr(1));
        return std::memcmp(p1, p2, w * static_cast<std::size_t>(n)) == 0;
    } else {
        ASSERT_T(false, ".false.");
    }
    return true;
}

bool all_zero(std::string_view obj, const std::string& typ) {
    const Int n = ilira(obj, "LONMAX");
    if (n <= 0) return true;
    void* p = nullptr;
    jeveuoc(obj, "L", p);
    if (typ == "R") {
        const auto* a = static_cast<const double*>(p);
        for (Int i = 0; i < n; ++i)
            if (!(a[i] == 0.0)) return false;
    } else {
        const auto* a = static_cast<const Complex*>(p);
        for (Int i = 0; i < n; ++i)
            if (!(a[i].real() == 0.0) || !(a[i].imag() == 0.0)) return false;
    }
    return true;
}

}  // namespace

void exisd(std::string_view typesd, std::string_view nomsd, Int& iret) {
    jemarq();
    iret = 0;
    const K16 type(typesd);
    if (type == "CHAMP" || type == "CHAMP_GD") {
        if (all_exist(nomsd, 19, {".CELD", ".CELV"}) || all_exist(nomsd, 19, {".VALE"}) ||
            all_exist(nomsd, 19, {".DESC", ".RESL", ".NOLI"}))
            iret = 1;
        jedema();
        return;
    }
    for (const Probe& p : probes()) {
        if (!(type == p.keyword)) continue;
        bool all = true;
        for (std::string_view s : p.suffixes) all = all && exists(nm(nomsd, p.base, s));
        iret = all ? 1 : 0;
        jedema();
        return;
    }
    utmess("F", "UTILITAI_47", {.sk = type.view()});
}

bool idenob(std::string_view obj1, std::string_view obj2) {
    const K24 o1(obj1), o2(obj2);
    if (o1 == o2) return true;
    jemarq();
    bool same = false;
    const bool e1 = exists(o1), e2 = exists(o2);
    if (!e1 || !e2) {
        same = !e1 && !e2;
    } else {
        const std::string t1 = scalar_type(o1), t2 = scalar_type(o2);
        K8 x1, x2, g1, g2;
        jelira(o1, "XOUS", x1);
        jelira(o2, "XOUS", x2);
        jelira(o1, "GENR", g1);
        jelira(o2, "GENR", g2);
        if (t1 == t2 && x1 == x2 && g1 == g2) {
            if (x1.trimmed() == "S") {
                ASSERT_T(g1.trimmed() == "V" || g1.trimmed() == "N", "(genr .eq. 'V') .or. (genr .eq. 'N')");
                if (g1.trimmed() == "V") {
                    const Int m1 = ilira(o1, "LONMAX"), u1 = ilira(o1, "LONUTI");
                    same = m1 == ilira(o2, "LONMAX") && u1 == ilira(o2, "LONUTI") && same_values(o1, o2, t1, u1);
                } else {
                    const Int nu = ilira(o1, "NOMUTI");
                    same = ilira(o1, "NOMMAX") == ilira(o2, "NOMMAX") && nu == ilira(o2, "NOMUTI");
                    for (Int k = 1; same && k <= nu; ++k) same = K24(nom(o1, k).view()) == K24(nom(o2, k).view());
                }
            } else {
                ASSERT_T(g1.trimmed() == "V", ".false.");
                const Int nu = ilira(o1, "NUTIOC");
                same = ilira(o1, "NMAXOC") == ilira(o2, "NMAXOC") && nu == ilira(o2, "NUTIOC");
                for (Int k = 1; same && k <= nu; ++k) {
                    const auto m1 = jexnum(o1, k), m2 = jexnum(o2, k);
                    const Int u1 = ilira(m1, "LONUTI");
                    same = ilira(m1, "LONMAX") == ilira(m2, "LONMAX") && u1 == ilira(m2, "LONUTI") &&
                           same_values(m1, m2, t1, u1);
                }
            }
        }
    }
    jedema();
    return same;
}

bool idensd(std::string_view typesd, std::string_view sd1, std::string_view sd2) {
    if (sd1 == sd2) return true;
    std::vector<std::string_view> sfx;
    if (feq(typesd, "NUME_EQUA"))
        sfx = {".LILI", ".PRNO", ".DEEQ", ".NUEQ", ".NEQU", ".DELG", ".REFN"};
    else if (feq(typesd, "LIGREL"))
        sfx = {".LGRF", ".NBNO", ".PRNM", ".LIEL", ".REPE", ".NVGE", ".SSSA", ".NEMA", ".PRNS", ".LGNS"};
    else
        ASSERT_T(false, "VIMBO_FALSE");
    for (std::string_view s : sfx)
        if (!idenob(nm(sd1, 19, s), nm(sd2, 19, s))) return false;
    return true;
}

bool zerobj(std::string_view obj) {
    jemarq();
    K8 t, g, x;
    jelira(obj, "TYPE", t);
    jelira(obj, "GENR", g);
    jelira(obj, "XOUS", x);
    const std::string typ(t.trimmed());
    ASSERT_T(typ == "R" || typ == "C", "typsca .eq. 'R' .or. typsca .eq. 'C'");
    ASSERT_T(g.trimmed() == "V", "genr .eq. 'V'");
    bool zero = true;
    if (x.trimmed() == "S") {
        zero = all_zero(obj, typ);
    } else {
        const Int nmax = ilira(obj, "NMAXOC");
        for (Int k = 1; zero && k <= nmax; ++k) {
            const auto m = jexnum(obj, k);
            // Only members with values in memory or on disk are read.
            if (!exists(m) || !has_values(m)) continue;
            zero = all_zero(m, typ);
        }
    }
    jedema();
    return zero;
}

bool zerosd(std::string_view typesd, std::string_view sd) {
    const K16 type(typesd);
    std::string_view sfx;
    if (type == "RESUELEM")
        sfx = ".RESL";
    else if (type == "CHAM_NO" || type == "CARTE")
        sfx = ".VALE";
    else if (type == "CHAM_ELEM")
        sfx = ".CELV";
    else
        utmess("F", "UTILITAI_47", {.sk = type.view()});
    return zerobj(nm(sd, 19, sfx));
}

void exixfe(std::string_view model, Int& iret) {
    jemarq();
    iret = exists(nm(model, 8, ".FISS")) ? 1 : 0;
    jedema();
}

void exithm(std::string_view model, bool& with_thm, bool& steady_thm) {
    Txt<5> rep;
    dismoi("EXI_THM", model, "MODELE", {.repk = rep});
    if (rep == "OUI") {
        with_thm = true;
        steady_thm = false;
    } else if (rep == "OUI_P") {
        with_thm = true;
        steady_thm = true;
    } else if (rep == "NON") {
        with_thm = false;
    } else {
        utmess("F", "UTILITAI_75", {.sk = rep.view()});
    }
}

void exiscp(std::string_view cmp, std::string_view load, std::string_view model, Int nbnd, std::string_view mode,
            const K8* names, const Int* numbers, Int* answers) {
    jemarq();
    K16 phen;
    K8 gd;
    Int nbec = 0;
    dismoi("PHENOMENE", model, "MODELE", {.repk = phen});
    dismoi("NOM_GD", phen, "PHENOMENE", {.repk = gd});
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nbec});
    ASSERT_T(nbec <= 11, "nbec .le. 11");
    const auto member = jexnom("&CATA.GD.NOMCMP", gd);
    if (!exists(member)) utmess("F", "UTILITAI_73");
    const Int nbcmp = ilira(member, "LONMAX") - 1;
    ASSERT_T(nbcmp <= 320, "nbcmp .le. nmocl");
    JvSpan<K8> cmps;
    jeveuo(member, "L", cmps);
    Int icmp = 0;
    for (Int k = 1; k <= nbcmp; ++k)
        if (cmps(k) == K8(cmp)) {
            icmp = k;
            break;
        }
    if (icmp == 0) utmess("F", "UTILITAI_74");
    K8 mo(model);
    if (!trim_right(load).empty()) dismoi("NOM_MODELE", load, "CHARGE", {.repk = mo});
    K24 lig;
    dismoi("NOM_LIGREL", mo, "MODELE", {.repk = lig});
    JvSpan<Int> prnm;
    jeveuo(nm(lig, 19, ".PRNM"), "L", prnm);
    for (Int i = 1; i <= nbnd; ++i) {
        Int node = 0;
        if (feq(mode, "NUM"))
            node = numbers[i - 1];
        else if (feq(mode, "NOM"))
            node = char8_to_int(names[i - 1]);
        else
            ASSERT_T(false, ".false.");
        if (node == 0) continue;
        answers[i - 1] = has_component(&prnm((node - 1) * nbec + 1), icmp) ? 1 : 0;
    }
    jedema();
}

Int parameter_mode(Int iopt, Int nute, std::string_view param) {
    if (iopt <= 0) return 0;
    const Int nbopt = ilira("&CATA.OP.NOMOPT", "NOMMAX");
    const Int pair = int_item("&CATA.TE.OPTTE", (nute - 1) * nbopt + iopt);
    if (pair <= 0) return 0;
    JvSpan<Int> om;
    jeveuo(jexnum("&CATA.TE.OPTMOD", pair), "L", om);
    JvSpan<K8> on;
    jeveuo(jexnum("&CATA.TE.OPTNOM", pair), "L", on);
    for (Int k = 1; k <= om(2) + om(3); ++k)
        if (on(k) == K8(param)) return om(3 + k);
    return 0;
}

void isoptionpossible(std::string_view ligrel, std::string_view option, std::string_view param,
                      const OptionPossible& out) {
    const Int iopt = numero("&CATA.OP.NOMOPT", K16(option));
    const std::string liel = nm(ligrel, 19, ".LIEL");
    const Int nbgrel = exists(liel) ? ilira(liel, "NUTIOC") : 0;
    bool on_all = true, on_some = false;
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        const Int nute = m(m.size());
        const Int mode = parameter_mode(iopt, nute, param);
        const K16 te = element_type_name(nute);
        K16 dmod, dmai;
        if (!te_attr(te, "DIM_TOPO_MODELI", dmod))
            utmess("F", "CALCUL_28", {.valk = {"DIM_TOPO_MODELI", te.view()}});
        if (!te_attr(te, "DIM_TOPO_MAILLE", dmai))
            utmess("F", "CALCUL_28", {.valk = {"DIM_TOPO_MAILLE", te.view()}});
        if (!(dmod == dmai)) continue;
        if (mode != 0)
            on_some = true;
        else
            on_all = false;
    }
    if (out.on_all) *out.on_all = on_all;
    if (out.on_some) *out.on_some = on_some;
}
