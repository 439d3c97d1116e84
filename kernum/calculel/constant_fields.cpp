// Constant fields by zone: creation, room for zones, the zone writer with its
// edit of components, and the one-zone field on the whole mesh.
#include "calculel/constant_fields.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calculel/coded_components.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/text_coding.h"

namespace {

std::string obj(std::string_view carte, std::string_view suffix) {
    return std::string(K19(carte).view()) + std::string(suffix);
}

// First 4 characters of a scalar type, for class-genre-type texts.
std::string type4(std::string_view tsca) { return std::string(trim_right(tsca.substr(0, std::min<std::size_t>(4, tsca.size())))); }

// Word of .DESC where the coded integers of zone k start (the first one).
Int dg_pos(Int ngdmx, Int nec, Int k) { return 3 + 2 * ngdmx + nec * (k - 1) + 1; }

}  // namespace

void alcart(std::string_view base, std::string_view carte, std::string_view mesh, std::string_view quantity) {
    jemarq();
    const std::string b(base.substr(0, 1));
    JvSpan<K8> noma;
    wkvect(obj(carte, ".NOMA"), b + " V K8", 1, noma);
    fassign(noma(1), mesh);
    Int gd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", quantity), gd);
    if (gd == 0) utmess("F", "CALCULEL_3", {.sk = trim_right(quantity)});
    const Int nec = nbec(gd);
    Int ncmpmx = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    const K8 tsca = scalai(gd);
    const Int ngdmx = 1;
    JvSpan<Int> desc;
    wkvect(obj(carte, ".DESC"), b + " V I", 3 + (nec + 2) * ngdmx, desc);
    jeecra(obj(carte, ".DESC"), "DOCU", "CART");
    desc(1) = gd;
    desc(2) = ngdmx;
    desc(3) = 0;
    Int a = 0;
    wkvect(obj(carte, ".VALE"), b + " V " + type4(tsca.view()), ngdmx * ncmpmx, a);
    wkvect(obj(carte, ".NOLI"), b + " V K24", ngdmx, a);
    const std::string lima = obj(carte, ".LIMA");
    jecrec(lima, b + " V I", "NU", "CONTIG", "VARIABLE", ngdmx);
    jeecra(lima, "LONT", ngdmx + 1);
    JvSpan<Int> loncum;
    jeveuo(jexatr(lima, "LONCUM"), "E", loncum);
    loncum(1) = 1;
    wkvect(obj(carte, ".NCMP"), "V V K8", ncmpmx, a);
    wkvect(obj(carte, ".VALV"), "V V " + type4(tsca.view()), ncmpmx, a);
    jedema();
}

void agcart(Int ngdmxn, std::string_view carte) {
    jemarq();
    const std::string desc_name = obj(carte, ".DESC"), copy = "&&AGCART.DESCAV";
    K8 clas;
    jelira(desc_name, "CLAS", clas);
    const std::string b(clas.view().substr(0, 1));
    jedupo(desc_name, "V", copy, false);
    JvSpan<Int> old;
    jeveuo(copy, "L", old);
    const Int gd = old(1), nec = nbec(gd), ngdmxa = old(2), nedit = old(3);
    ASSERT_T(ngdmxn > ngdmxa, "ngdmxn .gt. ngdmxa");
    jedetr(desc_name);
    JvSpan<Int> desc;
    wkvect(desc_name, b + " V I", 3 + (nec + 2) * ngdmxn, desc);
    jeecra(desc_name, "DOCU", "CART");
    desc(1) = gd;
    desc(2) = ngdmxn;
    desc(3) = nedit;
    for (Int k = 1; k <= nedit; ++k) {
        desc(3 + 2 * (k - 1) + 1) = old(3 + 2 * (k - 1) + 1);
        desc(3 + 2 * (k - 1) + 2) = old(3 + 2 * (k - 1) + 2);
        for (Int i = 0; i < nec; ++i) desc(dg_pos(ngdmxn, nec, k) + i) = old(dg_pos(ngdmxa, nec, k) + i);
    }
    jedetr(copy);
    Int ncmpmx = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    juveca(obj(carte, ".VALE"), ngdmxn * ncmpmx);
    jeecra(obj(carte, ".VALE"), "LONUTI", ngdmxn * ncmpmx);
    juveca(obj(carte, ".NOLI"), ngdmxn);
    jeecra(obj(carte, ".NOLI"), "LONUTI", ngdmxn);
    jedema();
}

void editgd(Int ncmp, Int k, Int* dg, Int ncmpmx, std::string_view ctype, Int jnocmp, Int jncmp, Int jvalv,
            Int jvale) {
    const Int nec = nec_for(ncmpmx);
    for (Int i = 0; i < nec; ++i) dg[i] = 0;
    Int c1 = 0;
    for (Int p = 1; p <= ncmp; ++p)
        if (!trim_right(zk8(jncmp + p - 1).view()).empty()) ++c1;
    Int c2 = 0;
    const K8 type(ctype);
    for (Int j = 1; j <= ncmpmx; ++j) {
        const K8& name = zk8(jnocmp + j - 1);
        Int p = 0;
        for (Int q = 1; q <= ncmp && p == 0; ++q)
            if (zk8(jncmp + q - 1) == name) p = q;
        if (p == 0) continue;
        setdg(dg, j);
        ++c2;
        jacopo(1, type.view(), jvalv + p - 1, jvale + (k - 1) * ncmpmx + c2 - 1);
    }
    if (c1 != c2) {
        utmess("F+", "CALCULEL6_68");
        for (Int j = 1; j <= ncmpmx; ++j) utmess("F+", "CALCULEL6_69", {.sk = zk8(jnocmp + j - 1).view()});
        utmess("F+", "CALCULEL6_70");
        for (Int p = 1; p <= ncmp; ++p) utmess("F+", "CALCULEL6_71", {.sk = zk8(jncmp + p - 1).view()});
        utmess("F", "VIDE_1");
    }
}

namespace {

// The zone writer; fast: the caller's addresses are used and updated.
void write_zone(std::string_view carte, Int code, Int ncmp, const NocartOpt& opt, bool allow_fast) {
    jemarq();
    const bool fast = allow_fast && opt.rapide && feq(*opt.rapide, "OUI");
    const std::string desc_name = obj(carte, ".DESC"), noli_name = obj(carte, ".NOLI"),
                      vale_name = obj(carte, ".VALE"), lima = obj(carte, ".LIMA");
    Int jdesc = 0, jnoma = 0, jncmp = 0, jnoli = 0, jvale = 0, jvalv = 0, jnocmp = 0, ncmpmx = 0, nec = 0;
    Int jlima0 = 0, jlimac = 0, lontav = 0;
    K8 ctype;
    if (fast) {
        ASSERT_T(opt.jdesc, "present(jdesc)");
        ASSERT_T(opt.jnoma, "present(jnoma)");
        ASSERT_T(opt.jncmp, "present(jncmp)");
        ASSERT_T(opt.jnoli, "present(jnoli)");
        ASSERT_T(opt.jvale, "present(jvale)");
        ASSERT_T(opt.jvalv, "present(jvalv)");
        ASSERT_T(opt.ctype.has_value(), "present(ctype)");
        ASSERT_T(opt.lontav, "present(lontav)");
        ASSERT_T(opt.jnocmp, "present(jnocmp)");
        ASSERT_T(opt.ncmpmx.has_value(), "present(ncmpmx)");
        ASSERT_T(opt.nec.has_value(), "present(nec)");
        ASSERT_T(opt.jlima0, "present(jlima0)");
        ASSERT_T(opt.jlimac, "present(jlimac)");
        jdesc = *opt.jdesc;
        jnoma = *opt.jnoma;
        jncmp = *opt.jncmp;
        jnoli = *opt.jnoli;
        jvale = *opt.jvale;
        jvalv = *opt.jvalv;
        jnocmp = *opt.jnocmp;
        ncmpmx = *opt.ncmpmx;
        nec = *opt.nec;
        ctype = K8(*opt.ctype);
        jlima0 = *opt.jlima0;
        jlimac = *opt.jlimac;
        lontav = *opt.lontav;
    } else {
        jeveuo(desc_name, "E", jdesc);
        jeveuo(obj(carte, ".NOMA"), "E", jnoma);
        jeveuo(obj(carte, ".NCMP"), "E", jncmp);
        jeveuo(noli_name, "E", jnoli);
        jeveuo(vale_name, "E", jvale);
        jeveuo(obj(carte, ".VALV"), "E", jvalv);
        jelira(obj(carte, ".VALV"), "TYPELONG", ctype);
        jeveuo(lima, "E", jlima0);
        jeveuo(jexatr(lima, "LONCUM"), "E", jlimac);
        jelira(lima, "LONT", lontav);
        const Int gd = zi(jdesc);
        nec = nbec(gd);
        jeveuo(jexnum("&CATA.GD.NOMCMP", gd), "L", jnocmp);
        jelira(jexnum("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    }
    // Arguments of the code.
    bool by_name = false;
    Int nma = 0;
    if (code == 1) {
    } else if (code == 2) {
        ASSERT_T(opt.groupma.has_value(), "present(groupma)");
    } else if (code == 3) {
        ASSERT_T(opt.mode.has_value(), "present(mode)");
        ASSERT_T(feq(*opt.mode, "NUM") || feq(*opt.mode, "NOM"), "mode .eq. 'NUM' .or. mode .eq. 'NOM'");
        ASSERT_T(opt.nma.has_value(), "present(nma)");
        nma = *opt.nma;
        ASSERT_T(nma > 0, "nma .gt. 0");
        by_name = feq(*opt.mode, "NOM");
        if (by_name)
            ASSERT_T(opt.limano.has_value(), "present(limano)");
        else
            ASSERT_T(opt.limanu.has_value(), "present(limanu)");
    } else if (code == -3) {
        ASSERT_T(opt.ligrel.has_value(), "present(ligrel)");
        ASSERT_T(opt.nma.has_value(), "present(nma)");
        nma = *opt.nma;
        ASSERT_T(nma > 0, "nma .gt. 0");
        ASSERT_T(opt.limanu.has_value(), "present(limanu)");
    } else if (code == -1) {
        ASSERT_T(opt.ligrel.has_value(), "present(ligrel)");
    } else {
        ASSERT_T(false, ".false.");
    }

    const Int k = zi(jdesc + 2) + 1;
    if (fast && k == 1) zi(jlimac) = 1;
    Int ngdmx = zi(jdesc + 1);
    bool zones_grew = false;
    if (k > ngdmx) {
        agcart(2 * ngdmx, carte);
        ngdmx = 2 * ngdmx;
        zones_grew = true;
        jeveuo(desc_name, "E", jdesc);
        jeveuo(noli_name, "E", jnoli);
        jeveuo(vale_name, "E", jvale);
        if (opt.jdesc) *opt.jdesc = jdesc;
        if (opt.jnoli) *opt.jnoli = jnoli;
        if (opt.jvale) *opt.jvale = jvale;
    }
    zi(jdesc + 2) = k;
    if (code == -1 || code == -3) {
        const K19 lig(*opt.ligrel);
        ASSERT_T(!trim_right(lig.view().substr(0, 8)).empty(), "nomlig(1:8) .ne. ' '");
        fassign(zk24(jnoli + k - 1), lig.view());
    }
    Int* dg = &zi(jdesc + dg_pos(ngdmx, nec, k) - 1);
    editgd(ncmp, k, dg, ncmpmx, ctype.view(), jnocmp, jncmp, jvalv, jvale);

    Int entity = 9999;
    if (code == 2) {
        K8 mesh(zk8(jnoma).view());
        jenonu(jexnom(std::string(mesh.view()) + ".GROUPEMA", *opt.groupma), entity);
    } else if (code == 3 || code == -3) {
        entity = k;
    }
    zi(jdesc + 3 + 2 * (k - 1)) = code;
    zi(jdesc + 3 + 2 * (k - 1) + 1) = entity;

    // Member k of .LIMA, the collection rebuilt when short of room or when
    // the zones grew.
    const Int len = std::max<Int>(code == 3 || code == -3 ? nma : 1, 1);
    const Int need = zi(jlimac + k - 1) + len;
    if (lontav < need || zones_grew) {
        const Int lont = lontav < need ? std::max(2 * lontav, need) : need;
        K8 clas;
        jelira(lima, "CLAS", clas);
        const std::string trav = obj(carte, ".TRAV");
        jeagco(lima, trav, ngdmx, lont, "V");
        jedetr(lima);
        jeagco(trav, lima, ngdmx, lont, clas.view().substr(0, 1));
        jedetr(trav);
        jeveuo(lima, "E", jlima0);
        jeveuo(jexatr(lima, "LONCUM"), "E", jlimac);
        lontav = lont;
        if (opt.jlima0) *opt.jlima0 = jlima0;
        if (opt.jlimac) *opt.jlimac = jlimac;
        if (opt.lontav) *opt.lontav = lontav;
    }
    Int first = 0;
    if (fast) {
        zi(jlimac + k) = zi(jlimac + k - 1) + len;
        first = jlima0 + zi(jlimac + k - 1) - 1;
    } else {
        jeecra(jexnum(lima, k), "LONMAX", len);
        jecroc(jexnum(lima, k));
        jeveuo(jexnum(lima, k), "E", first);
    }
    if (code == 3 || code == -3) {
        for (Int i = 1; i <= nma; ++i) {
            if (by_name)
                zi(first + i - 1) = char8_to_int(K8(opt.limano->get(i)).view());
            else
                zi(first + i - 1) = (*opt.limanu)(i);
        }
    }
    jedema();
}

}  // namespace

void nocart(std::string_view carte, Int code, Int ncmp, const NocartOpt& opt) {
    write_zone(carte, code, ncmp, opt, true);
}

void nocart_c(std::string_view carte, Int code, Int ncmp, const NocartOpt& opt) {
    write_zone(carte, code, ncmp, opt, false);
}

void mecact(std::string_view base, std::string_view carte, std::string_view support_kind, std::string_view support,
            std::string_view quantity, Int ncmp, std::string_view licmp, const MecactOpt& opt) {
    jemarq();
    ASSERT_T(!(opt.si && opt.vi), "EXCLUS2(si, vi)");
    ASSERT_T(!(opt.sr && opt.vr), "EXCLUS2(sr, vr)");
    ASSERT_T(!(opt.sc && opt.vc), "EXCLUS2(sc, vc)");
    ASSERT_T(!(opt.sk && opt.vk), "EXCLUS2(sk, vk)");
    const bool is_i = opt.si || opt.vi, is_r = opt.sr || opt.vr, is_c = opt.sc || opt.vc;
    if (!is_i && !is_r && !is_c) ASSERT_T(opt.sk || opt.vk, "UN_PARMI2(sk, vk)");
    const bool single = ncmp <= 1;
    if (single) {
        ASSERT_T((opt.si ? 1 : 0) + (opt.sr ? 1 : 0) + (opt.sc ? 1 : 0) + (opt.sk ? 1 : 0) == 1,
                 "UN_PARMI4(si, sr, sc, sk)");
    } else {
        ASSERT_T((opt.vi ? 1 : 0) + (opt.vr ? 1 : 0) + (opt.vc ? 1 : 0) + (opt.vk ? 1 : 0) == 1,
                 "UN_PARMI4(vi, vr, vc, vk)");
        ASSERT_T(opt.licmp_list.has_value(), "present(licmp)");
    }
    K8 mesh;
    const std::string_view kind = support_kind.substr(0, std::min<std::size_t>(6, support_kind.size()));
    if (kind == "MAILLA") {
        mesh = K8(support.substr(0, std::min<std::size_t>(8, support.size())));
    } else if (kind == "MODELE") {
        dismoi("NOM_MAILLA", support, "MODELE", {.repk = mesh});
    } else if (kind == "LIGREL") {
        dismoi("NOM_MAILLA", support, "LIGREL", {.repk = mesh});
    } else {
        ASSERT_T(false, ".false.");
    }
    for (const char* s : {".NOMA", ".NOLI", ".DESC", ".LIMA", ".VALE", ".NCMP", ".VALV"}) {
        Int iret = 0;
        jeexin(obj(carte, s), iret);
        if (iret != 0) jedetr(obj(carte, s));
    }
    alcart(base, carte, mesh.view(), quantity);
    JvSpan<K8> ncmp_buf;
    jeveuo(obj(carte, ".NCMP"), "E", ncmp_buf);
    K8 tval;
    jelira(obj(carte, ".VALV"), "TYPELONG", tval);
    Int jvalv = 0;
    jeveuo(obj(carte, ".VALV"), "E", jvalv);
    const Int n = single ? 1 : ncmp;
    for (Int i = 1; i <= n; ++i) {
        fassign(ncmp_buf(i), single ? licmp : opt.licmp_list->get(i));
        const Int a = jvalv + i - 1;
        if (tval == "R") {
            ASSERT(is_r);
            zr(a) = single ? *opt.sr : (*opt.vr)(i);
        } else if (tval == "C") {
            ASSERT(is_c);
            zc(a) = single ? *opt.sc : (*opt.vc)(i);
        } else if (tval == "I") {
            ASSERT(is_i);
            zi(a) = single ? *opt.si : (*opt.vi)(i);
        } else {
            ASSERT(!is_i && !is_r && !is_c);
            const std::string_view v = single ? *opt.sk : opt.vk->get(i);
            if (tval == "K8")
                fassign(zk8(a), v);
            else if (tval == "K16")
                fassign(zk16(a), v);
            else if (tval == "K24")
                fassign(zk24(a), v);
            else
                ASSERT_T(false, ".false.");
        }
    }
    nocart(carte, 1, ncmp);
    jedetr(obj(carte, ".VALV"));
    jedetr(obj(carte, ".NCMP"));
    jedema();
}
