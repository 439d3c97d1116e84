// Lists of elementary results of elementary matrices and vectors.
#include "calcul/elementary_results.h"

#include <string>

#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"

void reajre(std::string_view matvec, std::string_view resuel, std::string_view base) {
    jemarq();
    const std::string relr = std::string(K19(matvec).view()) + ".RELR";
    Int e = 0;
    jeexin(relr, e);
    if (e == 0) {
        Int a = 0;
        wkvect(relr, std::string(base.substr(0, 1)) + " V K24", 10, a);
        jeecra(relr, "LONUTI", 0);
    }
    const K19 r(resuel);
    if (trim_right(r.view()).empty()) {
        jedema();
        return;
    }
    Int is_resu = 0, is_cham = 0;
    exisd("RESUELEM", r.view(), is_resu);
    exisd("CHAM_NO", r.view(), is_cham);
    if (is_resu == 0 && is_cham == 0) {
        jedema();
        return;
    }
    Int lonmax = 0, lonuti = 0;
    jelira(relr, "LONMAX", lonmax);
    jelira(relr, "LONUTI", lonuti);
    if (lonmax == lonuti) juveca(relr, lonmax + 10);
    JvSpan<K24> list;
    jeveuo(relr, "E", list);
    fassign(list(lonuti + 1), r.view());
    jeecra(relr, "LONUTI", lonuti + 1);
    jedema();
}

void maveElemCreate(std::string_view base, std::string_view vectElem, std::string_view model) {
    const K19 v(vectElem);
    detrsd("VECT_ELEM", v.view());
    vemare(base, v.view(), model);
    reajre(v.view(), " ", base);
}

void multResuElem(std::string_view resuel, double coef) {
    jemarq();
    const std::string r(K19(resuel).view());
    Int iret = 0;
    jeexin(r + ".DESC", iret);
    ASSERT_T(iret != 0, "iret .ne. 0");
    JvSpan<Int> desc;
    jeveuo(r + ".DESC", "L", desc);
    const Int nbgrel = desc(2);
    for (Int g = 1; g <= nbgrel; ++g) {
        const FixedText<32> member = jexnum(r + ".RESL", g);
        jaexin(member, iret);
        if (iret == 0) continue;
        JvSpan<double> v;
        jeveuo(member, "E", v);
        for (double& x : v) x *= coef;
    }
    jedema();
}

// Elementary vector vect names its model in .RERR (recreated on base).
void vemare(std::string_view base, std::string_view vect, std::string_view model) {
    const K8 m(model);
    ASSERT_T(!trim_right(m.view()).empty(), "model .ne. ' '");
    const std::string rerr = std::string(K19(vect).view()) + ".RERR";
    Int e = 0;
    jeexin(rerr, e);
    if (e != 0) jedetr(rerr);
    JvSpan<K24> v;
    wkvect(rerr, std::string(base.substr(0, 1)) + " V K24", 1, v);
    fassign(v(1), m.view());
}
