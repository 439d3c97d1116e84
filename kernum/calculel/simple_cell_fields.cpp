// Simple cell fields: creation of an empty field (cescre) and the index of a
// value slot (cesexi) through which every reader and writer reaches a value.
#include "calculel/field_components.h"
#include "calculel/simple_cell_fields.h"

#include <string>
#include <vector>

#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/text_coding.h"

namespace {

// Count of cell ima from a per-cell array whose negative first value gives
// minus that count to every cell.
Int per_cell(JvSpan<const Int> counts, Int ima) { return counts(1) < 0 ? -counts(1) : counts(ima); }

K8 right_justified(Int v) {
    K8 t;
    codent(v, "D", t);
    return t;
}

}  // namespace

void cescre(std::string_view base, std::string_view ces, std::string_view typces, std::string_view ma,
            std::string_view nomgd, Int ncmpg, TextTable licmp, JvSpan<const Int> npg, JvSpan<const Int> nspt,
            JvSpan<const Int> ncmp, const CescreOpt& opt) {
    jemarq();
    const K19 f(ces);
    const K8 mesh(ma), gd(nomgd);
    const K8 loc(typces.substr(0, std::min<std::size_t>(4, typces.size())));
    const char b = base.empty() ? ' ' : base[0];
    Int nbma = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    // The quantity is looked up before its type is asked, so that an unknown
    // quantity is reported as such.
    Int numgd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", gd), numgd);
    if (numgd == 0) utmess("F", "CALCULEL_67", {.sk = gd.view()});
    K8 tsca;
    dismoi("TYPE_SCA", gd, "GRANDEUR", {.repk = tsca});
    detrsd("CHAM_ELEM_S", f);

    JvSpan<const Int> loncum;
    if (loc == "ELNO") {
        JvSpan<Int> lc;
        jeveuo(jexatr(std::string(mesh.view()) + ".CONNEX", "LONCUM"), "L", lc);
        loncum = lc;
    } else if (!(loc == "ELEM") && !(loc == "ELGA")) {
        ASSERT_T(false, ".false.");
    }

    JvSpan<K8> cata;
    jeveuo(jexnum("&CATA.GD.NOMCMP", numgd), "L", cata);
    const bool vari = gd.view().substr(0, 5) == "VARI_";

    std::vector<K8> names;
    if (ncmpg == 0) {
        ASSERT_T(!vari, "nomgd(1:5) .ne. 'VARI_'");
        names.assign(cata.begin(), cata.end());
    } else if (ncmpg < 0) {
        ASSERT_T(vari, "nomgd(1:5) .eq. 'VARI_'");
        for (Int k = 1; k <= -ncmpg; ++k) {
            K8 v("V");
            codent(k, "G", v.sub_out(2, 8));
            names.push_back(v);
        }
    } else {
        Int iret = 0;
        verigd(gd, licmp, ncmpg, iret);
        ASSERT_T(iret <= 0, "iret .le. 0");
        for (Int k = 1; k <= ncmpg; ++k) names.emplace_back(licmp.get(k));
    }
    if (!(names.size() == 1 && names[0].trimmed().empty())) {
        for (const K8& n : names) {
            bool known = false;
            if (vari) {
                known = n[0] == 'V';
            } else {
                for (Int k = 1; k <= cata.size() && !known; ++k) known = cata(k) == n;
            }
            if (!known) utmess("F", "CALCULEL_52", {.valk = {n.view(), gd.view()}});
        }
    }

    const std::string n19(f.view());
    const std::string key = std::string(1, b) + " V ";
    JvSpan<K8> cesc;
    wkvect(n19 + ".CESC", key + "K8", Int(names.size()), cesc);
    for (Int k = 1; k <= cesc.size(); ++k) cesc(k) = names[std::size_t(k - 1)];
    JvSpan<K8> cesk;
    wkvect(n19 + ".CESK", key + "K8", 3, cesk);
    cesk(1) = mesh;
    cesk(2) = gd;
    cesk(3) = loc;

    JvSpan<Int> cesd;
    wkvect(n19 + ".CESD", key + "I", 5 + 4 * nbma, cesd);
    cesd(1) = nbma;
    cesd(2) = (names.size() == 1 && names[0].trimmed().empty()) ? 0 : Int(names.size());
    cesd(3) = cesd(4) = cesd(5) = 0;
    Int total = 0;
    for (Int ima = 1; ima <= nbma; ++ima) {
        Int nbpt = 1;
        if (loc == "ELNO") nbpt = loncum(ima + 1) - loncum(ima);
        if (loc == "ELGA") nbpt = per_cell(npg, ima);
        const Int nbsp = per_cell(nspt, ima);
        const Int nbcmp = per_cell(ncmp, ima);
        const Int at = 5 + 4 * (ima - 1);
        cesd(at + 1) = nbpt;
        cesd(at + 2) = nbsp;
        cesd(at + 3) = nbcmp;
        cesd(at + 4) = total;
        total += nbpt * nbsp * nbcmp;
        cesd(3) = std::max(cesd(3), nbpt);
        cesd(4) = std::max(cesd(4), nbsp);
        cesd(5) = std::max(cesd(5), nbcmp);
    }
    total = std::max<Int>(1, total);
    Int a = 0;
    wkvect(n19 + ".CESL", key + "L", total, a);
    jeundf(n19 + ".CESL");
    wkvect(n19 + ".CESV", key + std::string(tsca.view().substr(0, 3)), total, a);
    jeundf(n19 + ".CESV", {.zero = opt.zero.value_or(false)});
    jedema();
}

void cescre_wrap(std::string_view base, std::string_view ces, std::string_view typces, std::string_view ma,
                 std::string_view nomgd, Int ncmpg, TextTable licmp, JvSpan<const Int> npg, Int nspt, Int ncmp,
                 const CescreOpt& opt) {
    ASSERT(nspt >= 1 && ncmp >= 1);
    const Int sp = -nspt, cp = -ncmp;
    cescre(base, ces, typces, ma, nomgd, ncmpg, licmp, npg, {&sp, 1}, {&cp, 1}, opt);
}

void check_copied_type(std::string_view tsca) {
    const std::string_view t = trim_right(tsca);
    const bool known = t == "R" || t == "C" || t == "I" || t == "L" || t == "K8" || t == "K16" || t == "K24" ||
                       t == "K32" || t == "K80";
    ASSERT_T(known, ".false.");
}

void cesexi(std::string_view stop, Int jcesd, Int jcesl, Int ima, Int ipt, Int isp, Int icmp, Int& iad) {
    const Int nbma = zi(jcesd);
    const bool cell_ok = ima >= 1 && ima <= nbma;
    const Int at = jcesd + 5 + 4 * (ima - 1);
    const Int nbpt = cell_ok ? zi(at) : 0, nbsp = cell_ok ? zi(at + 1) : 0, nbcmp = cell_ok ? zi(at + 2) : 0;
    const bool pt_ok = cell_ok && ipt >= 1 && ipt <= nbpt;
    const bool sp_ok = pt_ok && isp >= 1 && isp <= nbsp;
    const bool cmp_ok = sp_ok && icmp >= 1 && icmp <= nbcmp;
    if (cmp_ok) {
        const Int k = zi(at + 3) + ((ipt - 1) * nbsp + (isp - 1)) * nbcmp + icmp;
        iad = zl(jcesl + k - 1) ? k : -k;
        return;
    }
    const char mode = stop.empty() ? ' ' : stop[0];
    if (mode == 'C') {
        iad = 0;
        return;
    }
    ASSERT_T(mode == 'S', ".false.");
    if (!cell_ok) utmess("F", "CALCULEL_68", {.sk = right_justified(ima).view()});
    const K8 tima = right_justified(ima), tipt = right_justified(ipt);
    if (!pt_ok) utmess("F", "CALCULEL_69", {.valk = {tipt.view(), tima.view()}});
    const K8 tisp = right_justified(isp);
    if (!sp_ok) utmess("F", "CALCULEL_70", {.valk = {tisp.view(), tima.view(), tipt.view()}});
    utmess("F", "CALCULEL_71", {.valk = {right_justified(icmp).view(), tima.view(), tipt.view(), tisp.view()}});
}
