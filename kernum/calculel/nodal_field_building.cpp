// Builders of nodal fields: a field of zeros on chosen components of chosen
// nodes (cnocre), and a field made from a per-node description of components
// and values (affeno fills the description one node at a time, afchno makes
// the numbering and the field), and the copy of a field onto another
// numbering (chnucn) or by a rigid motion (chtpcn).
#include <string>
#include <vector>

#include "assembla/nodal_field_creation.h"
#include "assembla/numbering_creation.h"
#include "calculel/coded_components.h"
#include "calculel/field_components.h"
#include "calculel/simple_nodal_fields.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/geometry.h"
#include "utilitai/text_coding.h"

void cnocre(std::string_view maz, std::string_view nomgdz, Int nbno, JvSpan<const Int> linoeu, Int ncmp,
            const TextTable& licmp, JvSpan<const Int> cmpmsk, std::string_view basez, std::string_view nume_equaz,
            std::string_view cnoz) {
    jemarq();
    const std::string cns = "&&CNOCRE.CNS";
    Int n = ncmp;
    cnscre(maz, nomgdz, n, licmp, "V", cns);
    K8 tsca;
    dismoi("TYPE_SCA", K8(nomgdz), "GRANDEUR", {.repk = tsca.sub_out(1, 3)});
    ASSERT_T(tsca == "R" || tsca == "C", "(tsca .eq. 'R') .or. (tsca .eq. 'C')");
    JvSpan<Int> cnsd;
    JvSpan<bool> cnsl;
    Int jcnsv = 0;
    jeveuo(std::string(K19(cns).view()) + ".CNSD", "L", cnsd);
    jeveuo(std::string(K19(cns).view()) + ".CNSL", "E", cnsl);
    jeveuo(std::string(K19(cns).view()) + ".CNSV", "E", jcnsv);
    const auto set_zero = [&](Int slot) {
        cnsl(slot) = true;
        if (tsca == "R")
            zr(jcnsv + slot - 1) = 0.0;
        else
            zc(jcnsv + slot - 1) = Complex(0.0, 0.0);
    };
    if (nbno == 0) {
        for (Int k = 1; k <= cnsd(1) * ncmp; ++k) set_zero(k);
    } else if (nbno > 0) {
        for (Int i = 1; i <= nbno; ++i)
            for (Int k = 1; k <= ncmp; ++k)
                if (cmpmsk((i - 1) * ncmp + k) == 1) set_zero((linoeu(i) - 1) * ncmp + k);
    }
    K8 prol("NON");
    Int iret = 0;
    cnscno(cns, nume_equaz, prol, basez, cnoz, "F", iret);
    detrsd("CHAM_NO_S", cns);
    jedema();
}

void affeno(Int /*ioc*/, Int ino, const TextTable& nomcmp, Int n, const TextTable& nomcmp_cata, Int ncmpmx,
            JvSpan<const double> val, const TextTable& kval, JvSpan<Int> desc, JvSpan<double> valr,
            const TextTable& valk, std::string_view typval, Int nec) {
    for (Int i = 1; i <= n; ++i) {
        const K8 name(nomcmp.get(i));
        Int c = 0;
        for (Int j = 1; j <= ncmpmx && c == 0; ++j)
            if (K8(nomcmp_cata.get(j)) == name) c = j;
        if (c == 0) utmess("F", "CALCULEL5_65", {.sk = name.view()});
        setdg(&desc((ino - 1) * nec + 1), c);
        const Int at = (ino - 1) * ncmpmx + c;
        if (feq(typval, "R"))
            valr(at) = val(i);
        else
            fassign(valk(at), kval.get(i));
    }
}

void afchno(std::string_view chamn, std::string_view base, std::string_view gran_name, std::string_view mesh, Int nbno,
            JvSpan<const Int> nbcm, JvSpan<const Int> desc, Int neq, std::string_view tsca, const AfchnoValues& v) {
    jemarq();
    const K19 field(chamn);
    const bool values = v.rval || v.cval || v.kval;
    const K8 type(tsca);
    if (values) {
        if (type == "R") ASSERT_T(v.rval.has_value(), "present(rval)");
        if (type == "C") ASSERT_T(v.cval.has_value(), "present(cval)");
        if (type == "K8") ASSERT_T(v.kval.has_value(), "present(kval)");
    }
    const K8 gd(gran_name);
    Int igd = 0, ncmpmx = 0, nec = 0;
    dismoi("NUM_GD", gd, "GRANDEUR", {.repi = &igd});
    dismoi("NB_CMP_MAX", gd, "GRANDEUR", {.repi = &ncmpmx});
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    K19 nume(field.sub(1, 8));
    fassign(nume.sub_out(9, 19), ".NUME_EQUA");
    crprno(nume, base, mesh, gd, neq);
    vtcreb(field, base, type.trimmed(),
           {.meshz = mesh, .nume_equaz = nume.view(), .idx_gdz = igd, .nb_equa_inz = neq});
    JvSpan<Int> prno, nueq;
    jeveuo(jexnum(std::string(nume.view()) + ".PRNO", 1), "E", prno);
    jeveuo(std::string(nume.view()) + ".NUEQ", "L", nueq);
    Int next = 1;
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int at = (ino - 1) * (nec + 2);
        prno(at + 1) = next;
        prno(at + 2) = nbcm(ino);
        for (Int i = 1; i <= nec; ++i) prno(at + 2 + i) = desc((ino - 1) * nec + i);
        next += nbcm(ino);
    }
    if (values) {
        Int jvale = 0;
        jeveuo(std::string(field.view()) + ".VALE", "E", jvale);
        for (Int ino = 1; ino <= nbno; ++ino) {
            const Int at = (ino - 1) * (nec + 2);
            Int p = prno(at + 1);
            for (Int c = 1; c <= ncmpmx; ++c) {
                if (!exisdg(&prno(at + 3), c)) continue;
                const Int ieq = nueq(p++);
                const Int from = (ino - 1) * ncmpmx + c;
                if (type == "R")
                    zr(jvale + ieq - 1) = (*v.rval)(from);
                else if (type == "C")
                    zc(jvale + ieq - 1) = (*v.cval)(from);
                else
                    zk8(jvale + ieq - 1) = K8(v.kval->get(from));
            }
        }
    }
    JvSpan<K8> names;
    JvSpan<Int> cata_to_field, field_to_cata;
    Int nb_cmp = 0;
    cmpcha(field, names, cata_to_field, field_to_cata, {.nb_cmp = &nb_cmp});
    pteequ(nume, base, neq, igd, nb_cmp, field_to_cata);
    vb_deallocate(cata_to_field);
    if (nb_cmp > 0) {
        vb_deallocate(field_to_cata);
        vb_deallocate(names);
    }
    jedema();
}

namespace {

// Member "&MAILLA" of .PRNO of the numbering nume.
JvSpan<Int> mesh_member(const K19& nume) {
    Int imesh = 0;
    jenonu(jexnom(std::string(nume.view()) + ".LILI", "&MAILLA"), imesh);
    JvSpan<Int> prno;
    jeveuo(jexnum(std::string(nume.view()) + ".PRNO", imesh), "L", prno);
    return prno;
}

// Number of the components of the coded set dg up to component c.
Int rank_in_node(const Int* dg, Int c) {
    Int r = 0;
    for (Int i = 1; i <= c; ++i)
        if (exisdg(dg, i)) ++r;
    return r;
}

}  // namespace

void chnucn(std::string_view chin, std::string_view nume_ddl, Int ncorr, const TextTable& tcorr, std::string_view base,
            std::string_view chout) {
    jemarq();
    const K19 in(chin), out(chout);
    K8 gd1, gd2, tsca;
    dismoi("NOM_GD", in, "CHAM_NO", {.repk = gd1});
    K24 r;
    dismoi("NUME_EQUA", in, "CHAM_NO", {.repk = r});
    const K19 nu1(r.sub(1, 19));
    K19 nu2(std::string_view(K24(nume_ddl).sub(1, 14)));
    fassign(nu2.sub_out(15, 19), ".NUME");
    dismoi("NOM_GD", nu2, "NUME_EQUA", {.repk = gd2});
    dismoi("TYPE_SCA", gd1, "GRANDEUR", {.repk = tsca});
    if (!(tsca == "R")) utmess("F", "CALCULEL_92", {.sk = in.view()});
    dismoi("TYPE_SCA", gd2, "GRANDEUR", {.repk = tsca});
    if (!(tsca == "R")) utmess("F", "CALCULEL_93", {.sk = nu2.view()});

    nueq_chck(nu1, {.l_subs = true});
    nueq_chck(nu2, {.l_subs = true});
    const JvSpan<Int> prno1 = mesh_member(nu1), prno2 = mesh_member(nu2);
    JvSpan<K24> refn1, refn2;
    jeveuo(std::string(nu1.view()) + ".REFN", "L", refn1);
    jeveuo(std::string(nu2.view()) + ".REFN", "L", refn2);
    ASSERT_T(refn1(1).sub(1, 8) == refn2(1).sub(1, 8), "ma .eq. repk");
    K8 ma(refn1(1).sub(1, 8));

    Int igd1 = 0, igd2 = 0, nec1 = 0, nec2 = 0, ncmp2 = 0;
    dismoi("NUM_GD", gd1, "GRANDEUR", {.repi = &igd1});
    dismoi("NUM_GD", gd2, "GRANDEUR", {.repi = &igd2});
    dismoi("NB_EC", gd1, "GRANDEUR", {.repi = &nec1});
    dismoi("NB_EC", gd2, "GRANDEUR", {.repi = &nec2});
    dismoi("NB_CMP_MAX", gd2, "GRANDEUR", {.repi = &ncmp2});
    std::vector<Int> corr(std::size_t(ncmp2 + 1), 0);
    if (ncorr == 0) {
        ASSERT_T(igd1 == igd2, "gd1 .eq. gd2");
        for (Int c = 1; c <= ncmp2; ++c) corr[std::size_t(c)] = c;
    } else {
        ASSERT_T(ncorr == 2 * (ncorr / 2), "ncorr .eq. 2*(ncorr/2)");
        JvSpan<K8> cata1, cata2;
        jeveuo(jexnum("&CATA.GD.NOMCMP", igd1), "L", cata1);
        jeveuo(jexnum("&CATA.GD.NOMCMP", igd2), "L", cata2);
        const auto position = [](const JvSpan<K8>& cata, std::string_view name) {
            for (Int i = 1; i <= cata.size(); ++i)
                if (cata(i) == K8(name)) return i;
            return Int(0);
        };
        for (Int p = 1; p <= ncorr / 2; ++p) {
            const Int c2 = position(cata2, tcorr.get(2 * p));
            if (c2 > 0) corr[std::size_t(c2)] = position(cata1, tcorr.get(2 * p - 1));
        }
    }

    // Every check is made before the target is written.
    const std::string o(out.view());
    Int iexi = 0;
    jeexin(o + ".REFE", iexi);
    if (iexi != 0) detrsd("CHAMP_GD", out);
    Int neq2 = 0;
    dismoi("NB_EQUA", nu2, "NUME_EQUA", {.repi = &neq2});
    const std::string key = std::string(base.substr(0, 1)) + " V ";
    JvSpan<K24> refe;
    wkvect(o + ".REFE", key + "K24", 4, refe);
    jeecra(o + ".REFE", "DOCU", "CHNO");
    refe(2) = K24(nu2.view());
    JvSpan<double> vale2, vale1;
    wkvect(o + ".VALE", key + "R", neq2, vale2);
    jeveuo(std::string(in.view()) + ".VALE", "L", vale1);

    Int nbno = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno});
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int at1 = (ino - 1) * (nec1 + 2), at2 = (ino - 1) * (nec2 + 2);
        if (prno1(at1 + 2) == 0 || prno2(at2 + 2) == 0) continue;
        Int j2 = 0;
        for (Int c2 = 1; c2 <= ncmp2; ++c2) {
            if (!exisdg(&prno2(at2 + 3), c2)) continue;
            ++j2;
            const Int c1 = corr[std::size_t(c2)];
            if (c1 == 0 || !exisdg(&prno1(at1 + 3), c1)) continue;
            const Int j1 = rank_in_node(&prno1(at1 + 3), c1);
            vale2(prno2(at2 + 1) - 1 + j2) = vale1(prno1(at1 + 1) - 1 + j1);
        }
    }
    jedema();
}

void chtpcn(std::string_view chin, JvSpan<const double> trans, double dist_refe, double crit, double prec,
            std::string_view base, std::string_view chout) {
    jemarq();
    const K19 in(chin), out(chout);
    copisd("CHAMP_GD", base, in, out);
    K24 r;
    dismoi("NUME_EQUA", in, "CHAM_NO", {.repk = r});
    const K19 nu1(r.sub(1, 19));
    dismoi("NUME_EQUA", out, "CHAM_NO", {.repk = r});
    const K19 nu2(r.sub(1, 19));
    nueq_chck(nu1, {.l_subs = true});
    nueq_chck(nu2, {.l_subs = true});
    K8 ma, gd;
    dismoi("NOM_MAILLA", in, "CHAM_NO", {.repk = ma});
    dismoi("NOM_GD", in, "CHAM_NO", {.repk = gd});
    Int nbno = 0, nec = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno});
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    const JvSpan<Int> prno = mesh_member(nu1);
    JvSpan<double> v1, v2;
    jeveuo(std::string(in.view()) + ".VALE", "L", v1);
    jeveuo(std::string(out.view()) + ".VALE", "E", v2);
    const auto first_equation = [&](Int ino) { return prno((ino - 1) * (nec + 2) + 2) == 0 ? 0 : prno((ino - 1) * (nec + 2) + 1); };
    Int n1 = 0, n2 = 0;
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int e = first_equation(ino);
        if (e > 0 && std::abs(v1(e)) > crit) ++n1;
    }
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int e = first_equation(ino);
        if (e == 0) continue;
        Int nbant = 0, ante = 0;
        antece(ino, ma, trans, dist_refe, prec, nbant, ante);
        if (nbant > 1) utmess("F", "CALCULEL2_7");
        // An antecedent that carries no equation has no value to give.
        const Int ea = nbant == 1 ? first_equation(ante) : 0;
        const double v = ea > 0 ? v1(ea) : 0.0;
        if (std::abs(v) <= crit) {
            v2(e) = 0.0;
        } else {
            v2(e) = v;
            ++n2;
        }
    }
    if (n2 < n1 && n2 > n1 / 2) {
        K8 lost, total;
        codent(n1 - n2, "D0", lost);
        codent(n1, "D0", total);
        utmess("A", "CALCULEL2_8", {.valk = {lost.view(), total.view()}});
    } else if (n2 < n1 / 2) {
        utmess("A", "CALCULEL2_9");
    } else if (n2 > n1) {
        utmess("F", "CALCULEL2_10");
    }
    jedema();
}
