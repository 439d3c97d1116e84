// Questions on result containers (RESULTAT), dynamic results through their
// reference list (RESU_DYNA) and dynamic interfaces (INTERF_DYNA).
#include <string>

#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {



// The value common to every storage index of a parameter.
Answer common_value(const std::string& r, std::string_view para) {
    const auto values = result_parameter(r, para);
    ASSERT_T(!values.empty(), "nbStore .ge. 1");
    Answer rep;
    Int count = 0;
    for (const std::string& v : values) {
        if (v.empty() || rep == std::string_view(v)) continue;
        rep = v;
        ++count;
    }
    if (count == 0) rep = "#AUCUN";
    if (count > 1) rep = "#PLUSIEURS";
    return rep;
}

// Rank of a storage index in a result container, 0 when it is not stored.
Int rank_of_index(const std::string& r, Int index) {
    const std::string ordr = r + ".ORDR";
    const Int nuti = ilira(ordr, "LONUTI");
    const auto v = ints(ordr);
    for (Int k = 1; k <= nuti; ++k)
        if (v[static_cast<std::size_t>(k - 1)] == index) return k;
    return 0;
}

// The field stored under a symbolic name at a storage index: code 0 when it
// exists, 100 when it is not computed, 101 for a symbolic name the result
// does not hold, 110 for an index not stored.
Int stored_field(const std::string& r, std::string_view sym, Int index, std::string& field) {
    field.clear();
    if (!exists(r + ".DESC") || genre(r + ".DESC").trimmed() != "N") return 101;
    const Int slot = numero(r + ".DESC", K16(sym));
    if (slot == 0) return 101;
    const Int rank = rank_of_index(r, index);
    if (rank == 0) return 110;
    const K24 name = texts<24>(jexnum(r + ".TACH", slot))[static_cast<std::size_t>(rank - 1)];
    if (trim_right(name.view()).empty()) return 100;
    field = nm(name.view(), 19);
    Int iret = 0;
    exisd("CHAMP", field, iret);
    return iret == 1 ? 0 : 100;
}

// Whether a real parameter of a storage index holds the undefined real.
bool undefined_real(const std::string& r, Int index, std::string_view para) {
    const Int ipar = numero(r + ".NOVA", K16(para));
    const Int rank = rank_of_index(r, index);
    if (ipar == 0 || rank == 0) return false;
    const auto tava = texts<8>(jexnum(r + ".TAVA", ipar));
    Int pos = 0, blk = 0;
    ASSERT_T(read_int(tava[1], pos) && read_int(tava[2], blk), ".false.");
    JvSpan<double> v;
    jeveuo(r + std::string(tava[0].view().substr(0, 5)), "L", v);
    return v((rank - 1) * blk + pos) == r8vide();
}

// Kind of a modal basis: blank, "RITZ", "CLASSIQUE" or "CYCLIQUE".
void type_base(std::string_view nomobz, const std::string& d, Int& repi, Answer& rep, Int& ier) {
    std::string depl;
    const Int code = stored_field(d, "DEPL", 1, depl);
    if (code == 100) return;
    if (code == 0) {
        K8 gd;
        dismoi("NOM_GD", depl, "CHAMP", {.repk = gd});
        if (gd.view().substr(0, 6) == "DEPL_C") return;
    }
    const Int m = ilira(d + ".REFD", "NUTIOC");
    Int u = 0, e = 0;
    dismoi("NB_CHAMP_UTI", d, "RESULTAT", {.repi = &u, .arret = "C", .ier = &e});
    if (m == 0 || u == 0) {
        ier = 1;
        return;
    }
    if (m == 1) {
        Int er = 0;
        dismoi("REF_RIGI_PREM", nomobz, "RESU_DYNA", {.arret = "C", .ier = &er});
        if (er == 0 && !(undefined_real(d, 1, "FACT_PARTICI_DX") && undefined_real(d, 1, "FACT_PARTICI_DY") &&
                         undefined_real(d, 1, "FACT_PARTICI_DZ")))
            return;
        rep = "RITZ";
        return;
    }
    rep = "RITZ";
    if (m == 2) {
        K24 intf;
        Int ei = 0;
        dismoi("REF_INTD_PREM", nomobz, "RESU_DYNA", {.repk = intf, .arret = "C", .ier = &ei});
        if (ei == 0) {
            rep = "CLASSIQUE";
            K8 cycl;
            dismoi("NOM_MODE_CYCL", intf, "INTERF_DYNA", {.repk = cycl});
            if (!trim_right(cycl.view()).empty()) rep = "CYCLIQUE";
        }
    }
    repi = 0;
}

}  // namespace

void dismrc(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    ier = 0;
    fassign(repk, "");
    const std::string r = nm(nomobz, 19);
    if (feq(questi, "NB_CHAMP_MAX"))
        repi = ilira(jexnum(r + ".TACH", 1), "LONMAX");
    else if (feq(questi, "NB_CHAMP_UTI"))
        repi = ilira(r + ".ORDR", "LONUTI");
    else
        ier = 1;
}

void dismrs(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& r, std::string_view q, Answer& rep) {
        const bool is_container = exists(r + ".DESC") && genre(r + ".DESC").trimmed() == "N";
        if (q == "TYPE_RESU") {
            std::string obj = r + ".DESC";
            if (!exists(obj)) obj = exists(r + ".REFE") ? r + ".REFE" : r + ".CELD";
            if (genre(obj).trimmed() == "N") {
                const K24 tag = docu(obj);
                K16 t;
                if (!result_type(tag.view(), t)) utmess("F", "UTILITAI_68", {.valk = {tag.view(), K24(r).view()}});
                rep = t;
            } else {
                rep = "CHAMP";
            }
        } else if (q == "NOM_MODELE" || q == "MODELE") {
            rep = common_value(r, "MODELE");
        } else if (q == "CARA_ELEM") {
            rep = common_value(r, "CARAELEM");
        } else if (q == "CHAM_MATER") {
            rep = common_value(r, "CHAMPMAT");
        } else if (q == "NOM_MAILLA") {
            const std::string tach = r + ".TACH";
            const Int nslot = ilira(tach, "NMAXOC");
            bool found = false;
            for (Int k = 1; k <= nslot && !found; ++k) {
                if (!exists(jexnum(tach, k))) continue;
                const auto f = texts<24>(jexnum(tach, k));
                for (const K24& name : f)
                    if (!trim_right(name.view()).empty()) {
                        dismcp(questi, name.view().substr(0, 19), repi, rep, ier);
                        found = true;
                        break;
                    }
            }
            if (!found) ier = 1;
        } else if (q == "NB_CHAMP_MAX" || q == "NB_CHAMP_UTI") {
            if (is_container)
                dismrc(questi, r, repi, rep, ier);
            else
                repi = 1;
        } else if (q == "NB_MODES_TOT" || q == "NB_MODES_STA" || q == "NB_MODES_DYN") {
            const Int nstore = ilira(r + ".ORDR", "LONUTI");
            if (q == "NB_MODES_TOT") {
                repi = nstore;
            } else {
                for (const std::string& t : result_parameter(r, "TYPE_MODE")) {
                    const std::string p = t + std::string(16, ' ');
                    if (q == "NB_MODES_STA" && p.substr(0, 8) == "MODE_STA") ++repi;
                    if (q == "NB_MODES_DYN" && p.substr(0, 8) == "MODE_DYN" && p[8] == ' ') ++repi;
                }
            }
            rep = "NON";
        } else {
            ier = 1;
        }
    });
}

void dismdy(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const std::string d = n + std::string(11, ' ');
        const std::string refd = d + ".REFD", indi = d + ".INDI";
        const K24 q24(questi);
        const std::string_view q = q24.view();
        const auto fail = [&] {
            ier = 1;
            repi = 0;
            rep = "";
        };
        const auto member = [&](Int i, Int v) { return texts<24>(jexnum(refd, i))[static_cast<std::size_t>(v - 1)]; };
        if (!exists(refd)) {
            fail();
        } else if (q.starts_with("TYPE_COOR")) {
            K24 nu;
            dismoi("NUME_DDL", nomobz, "RESU_DYNA", {.repk = nu});
            rep = concept_type(nu.view().substr(0, 19)).view().substr(0, 13) == "NUME_DDL_GENE" ? "GENE" : "PHYS";
        } else if (q.starts_with("BASE_MODALE")) {
            K24 nu;
            Int e = 0;
            dismoi("NUME_DDL", nomobz, "RESU_DYNA", {.repk = nu, .arret = "C", .ier = &e});
            if (!trim_right(nu.view()).empty()) {
                if (e == 0)
                    rep = text_item(nm(nu.view(), 14, ".NUME.REFN"), 1);
                else
                    ier = 1;
            } else {
                Int e2 = 0;
                dismoi("REF_MESU_PREM", nomobz, "RESU_DYNA", {.repk = rep, .arret = "C", .ier = &e2});
            }
        } else if (q.starts_with("REF")) {
            const std::string_view kind = q.substr(4, 4), sel = q.substr(9, 4);
            std::string_view mkind;
            Int value = 3;
            if (kind == "RIGI") mkind = "DYNAMIQUE";
            else if (kind == "MASS") { mkind = "DYNAMIQUE"; value = 4; }
            else if (kind == "AMOR") { mkind = "DYNAMIQUE"; value = 5; }
            else if (kind == "INTD") mkind = "INTERF_DYNA";
            else if (kind == "INTS") mkind = "INTERF_STAT";
            else if (kind == "MESU") mkind = "MESURE";
            if (mkind.empty()) {
                fail();
            } else {
                const Int m = ilira(refd, "NUTIOC");
                const auto of_kind = [&](Int i) { return member(i, 1) == mkind; };
                if (sel == "NOMB") {
                    for (Int i = 1; i <= m; ++i) repi += of_kind(i) ? 1 : 0;
                } else {
                    Int found = 0;
                    if (sel == "PREM") {
                        for (Int i = 1; i <= m && !found; ++i) if (of_kind(i)) found = i;
                    } else if (sel == "DERN") {
                        for (Int i = m; i >= 1 && !found; --i) if (of_kind(i)) found = i;
                    } else {
                        Int rank = 0;
                        if (read_int(sel, rank) && rank >= 1 && rank <= m) {
                            Int c = 0;
                            for (Int i = 1; i <= m && !found; ++i)
                                if (of_kind(i) && ++c == rank) found = i;
                        }
                    }
                    if (found == 0) {
                        fail();
                    } else {
                        repi = found;
                        rep = member(found, value);
                    }
                }
            }
        } else if (q.starts_with("NUME_CHAM")) {
            Int n = 0;
            const bool number = read_int(q.substr(10, 8), n);
            const auto v = ints(indi);
            const Int nuti = ilira(indi, "LONUTI");
            Int i = 0;
            for (Int k = 1; k <= nuti && i == 0; ++k)
                if (v[k - 1] >= n) i = k;
            if (i == 0 && v[0] == -1) i = 1;
            if (i == 0 || !number)
                ier = 1;
            else
                rep = member(i, 2);
        } else if (q.starts_with("NUME_DDL")) {
            const Int m = ilira(refd, "NUTIOC");
            if (m == 0) {
                ier = 1;
            } else {
                rep = member(1, 2);
                repi = 1;
                for (Int i = 2; i <= m; ++i)
                    if (!(member(i, 2) == member(1, 2))) ++repi;
            }
        } else if (q.starts_with("NB_CHAMPS")) {
            if (exists(d + ".ORDR"))
                repi = ilira(d + ".ORDR", "LONMAX");
            else
                ier = 1;
        } else if (q.starts_with("PROJ_SIMPLE")) {
            K24 base;
            dismoi("BASE_MODALE", nomobz, "RESU_DYNA", {.repk = base});
            rep = "OUI";
            if (!trim_right(base.view()).empty() && concept_type(base.view().substr(0, 19)).view().substr(0, 9) != "MODE_MECA")
                rep = "NON";
        } else if (q.starts_with("CORR_STAT")) {
            rep = int_item(d + ".DESC", 5) == 1 ? "OUI" : "NON";
        } else if (q.starts_with("MULT_APPUI")) {
            rep = int_item(d + ".DESC", 6) == 1 ? "OUI" : "NON";
        } else if (q.starts_with("TYPE_BASE")) {
            type_base(nomobz, d, repi, rep, ier);
        } else {
            fail();
        }
    });
}

void dismli(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& i, std::string_view, Answer& rep) {
        const K24 q24(questi);
        const std::string_view q = q24.view();
        if (q.starts_with("NOM_MAILLA")) rep = text_item(i + ".IDC_REFE", 1).view().substr(0, 8);
        else if (q.starts_with("NOM_NUME_DDL")) rep = text_item(i + ".IDC_REFE", 2).view().substr(0, 19);
        else if (feq(q, "NOM_MODE_CYCL")) rep = text_item(i + ".IDC_REFE", 3).view().substr(0, 8);
        else if (q.starts_with("NB_EC")) repi = int_item(i + ".IDC_DESC", 2);
        else if (q.starts_with("NB_CMP_MAX")) repi = int_item(i + ".IDC_DESC", 3);
        else if (q.starts_with("NUM_GD")) repi = int_item(i + ".IDC_DESC", 4);
        else ier = 1;
    });
}
