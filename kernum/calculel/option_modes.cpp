// Catalogue queries on the parameters of an option and their local modes.
#include "calculel/option_modes.h"

#include <cstdlib>
#include <string>

#include "calcul/calcul_state.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

Int modatt(Int opt, Int te, std::string_view statut, Int ipar) {
    const CalculState& s = calcul_state();
    const Int pair = zi(s.ca_iaoptt + (te - 1) * s.ca_lgco + opt - 1);
    ASSERT_T(pair > 0, "optmod .gt. 0");
    const Int start = s.ca_iaopmo + zi(s.ca_ilopmo + pair - 1) - 1;
    const auto item = [&](Int k) { return zi(start + k - 1); };
    if (feq(statut, "IN")) return item(3 + ipar);
    ASSERT_T(feq(statut, "OUT"), "statut .eq. 'OUT'");
    return item(3 + item(2) + ipar);
}

Int modat2(Int opt, Int te, std::string_view nompar) {
    jemarq();
    const Int nbopt = int_item("&CATA.TE.NBLIGCOL", 1);
    const Int pair = int_item("&CATA.TE.OPTTE", (te - 1) * nbopt + opt);
    Int mode = 0;
    if (pair > 0) {
        JvSpan<Int> om;
        jeveuo(jexnum("&CATA.TE.OPTMOD", pair), "L", om);
        if (om(1) > 0) {
            JvSpan<K8> on;
            jeveuo(jexnum("&CATA.TE.OPTNOM", pair), "L", on);
            const K8 name(nompar);
            for (Int k = 1; k <= om(2) + om(3); ++k)
                if (on(k) == name) mode = om(3 + k);
        }
    }
    jedema();
    return mode;
}

void nopar2(std::string_view nomopt, std::string_view nomgd, std::string_view statut, TextOut nompar,
            const Nopar2Opt& opt) {
    ASSERT_T(opt.istop == 1 || opt.iret != nullptr, "istop .eq. 1 .or. present(iret)");
    jemarq();
    const K16 option(nomopt);
    const K8 gdname(nomgd);
    const bool blank = trim_right(nomgd).empty();
    const Int iopt = numero("&CATA.OP.NOMOPT", option);
    ASSERT_T(iopt > 0, "iopt .gt. 0");
    const Int igd = blank ? 0 : numero("&CATA.GD.NOMGD", gdname);
    JvSpan<Int> desc;
    jeveuo(jexnum("&CATA.OP.DESCOPT", iopt), "L", desc);
    JvSpan<K8> para;
    jeveuo(jexnum("&CATA.OP.OPTPARA", iopt), "L", para);
    const Int nbin = desc(2), nbout = desc(3);

    // Parameters first + 1 .. first + n whose quantity is the one asked:
    // their count and the position of the last.
    Int found = 0;
    const auto count = [&](Int first, Int n) {
        Int c = 0;
        for (Int p = first + 1; p <= first + n; ++p)
            if (desc(4 + p) == igd) {
                ++c;
                found = p;
            }
        return c;
    };
    const std::string dir(trim_right(statut));
    Int nb = 0;
    if (dir == "OUT") {
        if (blank) {
            ASSERT_T(nbout == 1, "nbout .eq. 1");
            found = nbin + 1;
            nb = 1;
        } else {
            nb = count(nbin, nbout);
        }
    } else if (dir == "IN") {
        nb = count(0, nbin);
    } else {
        ASSERT_T(dir == "INOUT", "statut .eq. 'INOUT'");
        nb = count(nbin, nbout);
        if (nb == 0) nb = count(0, nbin);
    }

    if (opt.iret) *opt.iret = nb == 1 ? 0 : 1;
    if (nb == 1) {
        fassign(nompar, para(found).view());
    } else if (opt.istop == 1) {
        utmess("F", nb == 0 ? "CALCULEL3_84" : "CALCULEL3_85",
               {.valk = {dir, gdname.view(), option.view()}});
    }
    jedema();
}

Int nbno(Int mode) {
    jemarq();
    const auto molo = [](Int m) {
        JvSpan<Int> v;
        jeveuo(jexnum("&CATA.TE.MODELOC", m), "L", v);
        return v;
    };
    // Node count of a by-node mode: above 10000 it stands for the same
    // components on every node.
    const auto nodes = [](Int n) { return n > 10000 ? n - 10000 : n; };
    const JvSpan<Int> m = molo(mode);
    Int n = 0;
    switch (m(1)) {
        case 2: n = nodes(m(4)); break;
        case 4: n = nodes(std::abs(molo(m(4))(4))); break;
        case 5: {
            n = nodes(std::abs(molo(m(4))(4)));
            if (nodes(std::abs(molo(m(5))(4))) != n) utmess("F", "CALCULEL3_82");
            break;
        }
        default: utmess("F", "CALCULEL3_81");
    }
    jedema();
    return n;
}
