// From a simple cell field to a cell field: cescel lays the values of the
// simple field out as the catalogue's local modes of a parameter of an option
// ask, on the elements of a LIGREL. The completion mode says what becomes of
// elements and values that the simple field does not provide.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calculel/cell_fields.h"
#include "calculel/coded_components.h"
#include "calculel/field_components.h"
#include "calculel/simple_cell_fields.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/text_coding.h"

using namespace dsread;

namespace {

// What a completion mode allows, and how the target's values start.
struct Completion {
    bool skip_absent = false;   // late elements and absent cells are skipped
    bool missing_ok = false;    // values the simple field lacks are left as they are
    enum class Fill { zero, undefined, real_value } fill = Fill::zero;
    double value = 0.0;
};

Completion completion(std::string_view prol0, const proj_champ_module::Prolongation* prol) {
    if (prol != nullptr) {
        if (!(prol->prol_vale_r == "OUI")) return {};
        return {true, true, Completion::Fill::real_value, prol->vale_r};
    }
    const std::string_view m = trim_right(prol0);
    if (m == "NON") return {};
    if (m == "OUI") return {true, true, Completion::Fill::zero};
    if (m == "NAN") return {true, true, Completion::Fill::undefined};
    if (m == "CHL") return {true, false, Completion::Fill::zero};
    ASSERT_T(false, ".false.");
    return {};
}

// A failure of the conversion: its message and arguments.
struct Failure {
    std::string key;
    std::vector<std::string> valk;
    std::vector<Int> vali;
};

K8 vari_name(Int k) {
    K8 v("V");
    codent(k, "G", v.sub_out(2, 8));
    return v;
}

void prefill(const std::string& cel, std::string_view tsca, const K8& nomgd, const Completion& c) {
    Int jv = 0, n = 0;
    jeveuo(cel + ".CELV", "E", jv);
    jelira(cel + ".CELV", "LONMAX", n);
    const std::string t(trim_right(tsca));
    if (c.fill == Completion::Fill::real_value) {
        ASSERT_T(t == "R", "tsca .eq. 'R'");
        for (Int i = 0; i < n; ++i) zr(jv + i) = c.value;
        return;
    }
    if (c.fill == Completion::Fill::undefined) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        if (t == "R") {
            for (Int i = 0; i < n; ++i) zr(jv + i) = nan;
        } else if (t == "C") {
            for (Int i = 0; i < n; ++i) zc(jv + i) = Complex(nan, nan);
        } else if (t == "I") {
            for (Int i = 0; i < n; ++i) zi(jv + i) = std::numeric_limits<Int>::max();
        } else if (t == "K8") {
            for (Int i = 0; i < n; ++i) zk8(jv + i) = K8("???");
        } else if (t == "K24") {
            for (Int i = 0; i < n; ++i) zk24(jv + i) = K24("???");
        } else {
            ASSERT_T(false, ".false.");
        }
        return;
    }
    if (nomgd == "NEUT_F" && c.skip_absent && c.missing_ok) {
        ASSERT_T(t == "K8", "tsca .eq. 'K8'");
        for (Int i = 0; i < n; ++i) zk8(jv + i) = K8("&FOZERO");
        return;
    }
    // Zero: the allocation gives zeros; texts are made blank.
    if (t == "K8") {
        for (Int i = 0; i < n; ++i) zk8(jv + i) = K8();
    } else if (t == "K16") {
        for (Int i = 0; i < n; ++i) zk16(jv + i) = K16();
    } else if (t == "K24") {
        for (Int i = 0; i < n; ++i) zk24(jv + i) = K24();
    }
}

struct Conversion {
    std::string ces, cel, ligrel;
    K16 option;
    K8 param;
    std::string_view base;
    Completion comp;
    Int nncp = 0;
};

std::optional<Failure> convert(Conversion& cv, std::string_view prol0, const proj_champ_module::Prolongation* prol,
                               std::string_view optini, std::string_view nompaz) {
    const std::string& ces = cv.ces;
    const std::string& cel = cv.cel;
    const K8 mesh(text_item(ces + ".CESK", 1).view().substr(0, 8));
    K8 nomgd(text_item(ces + ".CESK", 2).view().substr(0, 8));
    const K8 loc(text_item(ces + ".CESK", 3).view().substr(0, 8));
    if (nomgd == "VAR2_R") nomgd = K8("VARI_R");
    const bool vari = nomgd == "VARI_R";
    Int nec = 0, ncmpmx = 0, gd = 0;
    K8 tsca;
    dismoi("NB_EC", nomgd, "GRANDEUR", {.repi = &nec});
    dismoi("TYPE_SCA", nomgd, "GRANDEUR", {.repk = tsca});
    dismoi("NB_CMP_MAX", nomgd, "GRANDEUR", {.repi = &ncmpmx});
    dismoi("NUM_GD", nomgd, "GRANDEUR", {.repi = &gd});
    cv.comp = completion(prol0, prol);
    const Completion& comp = cv.comp;

    Int jcesd = 0, jcesl = 0, jcesv = 0;
    jeveuo(ces + ".CESD", "L", jcesd);
    jeveuo(ces + ".CESL", "L", jcesl);
    jeveuo(ces + ".CESV", "L", jcesv);
    JvSpan<K8> cesc;
    jeveuo(ces + ".CESC", "L", cesc);
    const Int nbma = zi(jcesd), ncmp = zi(jcesd + 1);
    const auto ces_count = [&](Int ima, Int k) { return zi(jcesd + 5 + 4 * (ima - 1) + k - 1); };
    const std::string target(K19(cel).view());
    const auto fail = [&](std::string key, std::vector<std::string> valk, std::vector<Int> vali = {}) {
        valk.resize(std::max<std::size_t>(valk.size(), 4));
        valk[3] = target;
        return Failure{std::move(key), std::move(valk), std::move(vali)};
    };

    // Ranks: nucm1 (simple field -> catalogue or variable number), nucm2 (the reverse).
    std::vector<Int> nucm1(std::size_t(std::max<Int>(1, ncmp)), 0), nucm2;
    if (vari) {
        Int nmax = 0;
        for (Int i = 1; i <= ncmp; ++i) {
            nucm1[std::size_t(i - 1)] = vari_rank(cesc(i).view());
            nmax = std::max(nmax, nucm1[std::size_t(i - 1)]);
        }
        ASSERT_T(nmax > 0, "ncmpmx .gt. 0");
        nucm2.assign(std::size_t(nmax), 0);
    } else {
        nucm2.assign(std::size_t(ncmpmx), 0);
        JvSpan<K8> cata;
        jeveuo(jexnum("&CATA.GD.NOMCMP", gd), "L", cata);
        for (Int i = 1; i <= ncmp; ++i) {
            Int k = 1;
            while (k <= cata.size() && !(cata(k) == cesc(i))) ++k;
            if (k > cata.size())
                return fail("CALCULEL_52", {std::string(cesc(i).view()), std::string(nomgd.view()), target});
            nucm1[std::size_t(i - 1)] = k;
        }
    }
    for (Int i = 1; i <= ncmp; ++i)
        if (nucm1[std::size_t(i - 1)] > 0) nucm2[std::size_t(nucm1[std::size_t(i - 1)] - 1)] = i;

    // Option and parameter.
    K16 option(optini);
    if (trim_right(option.view()).empty()) {
        const std::string_view l = trim_right(loc.view());
        ASSERT_T(l == "ELEM" || l == "ELNO" || l == "ELGA", ".false.");
        option = K16("TOU_INI_" + std::string(l));
    }
    if (numero("&CATA.OP.NOMOPT", option) == 0) return fail("CALCULEL_53", {std::string(K16(optini).view())});
    K8 param(nompaz);
    if (trim_right(param.view()).empty()) nopar2(option, nomgd, "INOUT", param);
    cv.option = option;
    cv.param = param;

    // Sub-points and internal variables of the target elements of each cell.
    const K19 dcel("&&CESCEL.DCEL");
    K8 dnames[2] = {K8("NPG_DYN"), K8("NCMP_DYN")};
    const Int m1 = -1, m2 = -2;
    cescre("V", dcel, "ELEM", mesh, "DCEL_I", 2, TextTable::of(dnames, 2), {&m1, 1}, {&m1, 1}, {&m2, 1});
    Int jdcesd = 0, jdcesl = 0, jdcesv = 0;
    jeveuo(std::string(dcel.view()) + ".CESD", "L", jdcesd);
    jeveuo(std::string(dcel.view()) + ".CESL", "E", jdcesl);
    jeveuo(std::string(dcel.view()) + ".CESV", "E", jdcesv);
    for (Int ima = 1; ima <= nbma; ++ima) {
        Int nvari = 0;
        if (vari)
            for (Int i = 1; i <= ces_count(ima, 3); ++i)
                for (Int ipt = 1; ipt <= ces_count(ima, 1); ++ipt)
                    for (Int isp = 1; isp <= ces_count(ima, 2); ++isp) {
                        Int iad = 0;
                        cesexi("C", jcesd, jcesl, ima, ipt, isp, i, iad);
                        if (iad > 0) nvari = std::max(nvari, nucm1[std::size_t(i - 1)]);
                    }
        const Int vals[2] = {ces_count(ima, 2), nvari};
        for (Int k = 1; k <= 2; ++k) {
            Int iad = 0;
            cesexi("C", jdcesd, jdcesl, ima, 1, 1, k, iad);
            ASSERT_T(iad < 0, "iad .lt. 0");
            zl(jdcesl - iad - 1) = true;
            zi(jdcesv - iad - 1) = vals[k - 1];
        }
    }

    Int ret = 0;
    alchml(cv.ligrel, option, param, cv.base, cel, ret, dcel);
    if (ret != 0)
        return fail("CALCULEL_54", {std::string(param.view()), std::string(option.view()), cv.ligrel});
    prefill(cel, tsca.view(), nomgd, comp);

    const std::string_view tt = trim_right(tsca.view());
    if (vari) {
        ASSERT_T(tt == "R" || tt == "I" || tt == "C" || tt == "L" || tt == "K8", ".false.");
    } else {
        ASSERT_T(tt == "R" || tt == "I" || tt == "C" || tt == "L" || tt == "K8" || tt == "K16" || tt == "K24",
                 ".false.");
    }
    JvSpan<Int> celd;
    jeveuo(cel + ".CELD", "L", celd);
    Int jcelv = 0;
    jeveuo(cel + ".CELV", "E", jcelv);
    const Int nbslot = ilira(ces + ".CESL", "LONMAX");
    std::vector<char> copied(std::size_t(nbslot), 0);
    const auto copy = [&](Int iad, Int pos) {
        jacopo(1, tt, jcesv + iad - 1, jcelv + pos - 1);
        copied[std::size_t(iad - 1)] = 1;
    };
    const std::string liel = cv.ligrel + ".LIEL";
    const auto cell_name = [](Int ima) { return std::string(int_to_char8(ima).view()); };
    // The failure of an element whose cell has another point count in the simple field.
    const auto points_differ = [&](Int ima, Int np) {
        return fail("CALCULEL_57", {cell_name(ima), std::string(nomgd.view()), "", target, ces},
                    {np, ces_count(ima, 1)});
    };

    for (Int g = 1; g <= celd(2); ++g) {
        const Int s = celd(4 + g), mode = celd(s + 2);
        if (mode == 0) continue;
        JvSpan<Int> molo;
        jeveuo(jexnum("&CATA.TE.MODELOC", mode), "L", molo);
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        const Int nbel = celd(s + 1);
        if (vari) {
            ASSERT_T(molo(4) < 10000, ".not. diff");
            const Int np = molo(4);
            ASSERT_T(celd(s + 3) == np, "nbpt .eq. lgcata");
            for (Int e = 1; e <= nbel; ++e) {
                const Int ima = m(e);
                if (ima < 0) {
                    if (comp.skip_absent) continue;
                    return fail("CALCULEL_56", {});
                }
                if (ces_count(ima, 1) != np) {
                    if (ces_count(ima, 1) == 0 && comp.skip_absent) continue;
                    return points_differ(ima, np);
                }
                const Int at = s + 4 + 4 * (e - 1);
                const Int nbsp = std::max<Int>(1, celd(at + 1)), ncdyn = celd(at + 2), adr = celd(at + 4);
                for (Int ipt = 1; ipt <= np; ++ipt)
                    for (Int isp = 1; isp <= nbsp; ++isp)
                        for (Int k = 1; k <= ncdyn; ++k) {
                            const Int icmp = k <= Int(nucm2.size()) ? nucm2[std::size_t(k - 1)] : 0;
                            if (icmp == 0) continue;
                            Int iad = 0;
                            cesexi("C", jcesd, jcesl, ima, ipt, isp, icmp, iad);
                            if (iad <= 0) {
                                if (comp.missing_ok) continue;
                                return fail("CALCULEL_58", {std::string(vari_name(k).view()), cell_name(ima)});
                            }
                            copy(iad, adr - 1 + ((ipt - 1) * nbsp + isp - 1) * ncdyn + k);
                        }
            }
            continue;
        }
        const Int np = molo(4) % 10000;
        const Int off_step = molo(4) > 10000 ? nec : 0;
        const auto present = [&](Int ipt, Int k) { return exisdg(&molo(5 + (ipt - 1) * off_step), k); };
        std::vector<Int> npres(std::size_t(np), 0), cum(std::size_t(np), 0);
        for (Int ipt = 1; ipt <= np; ++ipt) {
            for (Int k = 1; k <= ncmpmx; ++k)
                if (present(ipt, k)) ++npres[std::size_t(ipt - 1)];
            if (ipt > 1) cum[std::size_t(ipt - 1)] = cum[std::size_t(ipt - 2)] + npres[std::size_t(ipt - 2)];
        }
        for (Int ipt = 1; ipt <= np; ++ipt) {
            Int r = 0;
            for (Int k = 1; k <= ncmpmx; ++k) {
                if (!present(ipt, k)) continue;
                ++r;
                const Int icmp = nucm2[std::size_t(k - 1)];
                if (icmp == 0) {
                    if (comp.missing_ok) continue;
                    return fail("CALCULEL_55", {std::string(text_item(jexnum("&CATA.GD.NOMCMP", gd), k).view())});
                }
                for (Int e = 1; e <= nbel; ++e) {
                    const Int ima = m(e);
                    if (ima < 0) {
                        if (comp.skip_absent) continue;
                        return fail("CALCULEL_56", {});
                    }
                    const Int nbpt = ces_count(ima, 1);
                    if (nbpt != np) {
                        if (nbpt == 0 && comp.skip_absent) continue;
                        if (nbpt > np || !comp.missing_ok) return points_differ(ima, np);
                        if (ipt > nbpt) continue;
                    }
                    const Int at = s + 4 + 4 * (e - 1);
                    const Int nbsp = std::max<Int>(1, celd(at + 1)), adr = celd(at + 4);
                    for (Int isp = 1; isp <= nbsp; ++isp) {
                        Int iad = 0;
                        cesexi("C", jcesd, jcesl, ima, ipt, isp, icmp, iad);
                        if (iad <= 0) {
                            if (comp.missing_ok) continue;
                            return fail("CALCULEL_58", {std::string(cesc(icmp).view()), cell_name(ima)});
                        }
                        copy(iad, adr - 1 + nbsp * cum[std::size_t(ipt - 1)] + (isp - 1) * npres[std::size_t(ipt - 1)] + r);
                    }
                }
            }
        }
    }
    Int flagged = 0, taken = 0;
    for (Int k = 1; k <= nbslot; ++k) {
        if (zl(jcesl + k - 1)) ++flagged;
        taken += copied[std::size_t(k - 1)];
    }
    cv.nncp = flagged - taken;
    return std::nullopt;
}

}  // namespace

void cescel(std::string_view ces, std::string_view ligrel, std::string_view option, std::string_view nompar,
            std::string_view prol0, Int& nncp, std::string_view base, std::string_view cel, std::string_view kstop,
            Int& iret, const CescelOpt& opt) {
    jemarq();
    Conversion cv;
    cv.ces = std::string(K19(ces).view());
    cv.cel = std::string(K19(cel).view());
    cv.ligrel = std::string(K19(ligrel).view());
    cv.base = base;
    detrsd("CHAM_ELEM", cv.cel);
    const std::optional<Failure> failure = convert(cv, prol0, opt.prol, option, nompar);
    detrsd("CHAM_ELEM_S", "&&CESCEL.DCEL");
    if (!failure) {
        nncp = cv.nncp;
        iret = 0;
        jedema();
        return;
    }
    iret = 1;
    const std::string_view stop = kstop.empty() ? std::string_view(" ") : kstop.substr(0, 1);
    ASSERT_T(stop == "F" || stop == "A" || stop == " ", "kstop .eq. 'F' .or. kstop .eq. 'A' .or. kstop .eq. ' '");
    detrsd("CHAMP", cv.cel);
    jedema();
    if (stop != " ") {
        std::vector<std::string_view> valk(failure->valk.begin(), failure->valk.end());
        utmess(stop, failure->key, {.valk = valk, .vali = failure->vali});
    }
}

void cescel_wrap(std::string_view ces, std::string_view ligrel, std::string_view option, std::string_view nompar,
                 std::string_view prol0, Int& nncp, std::string_view base, std::string_view cel,
                 std::string_view kstop, Int& iret) {
    cescel(ces, ligrel, option, nompar, prol0, nncp, base, cel, kstop, iret);
}
