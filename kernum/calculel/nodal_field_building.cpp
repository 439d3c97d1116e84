// Builders of nodal fields: a field of zeros on chosen components of chosen
// nodes (cnocre), and a field made from a per-node description of components
// and values (affeno fills the description one node at a time, afchno makes
// the numbering and the field).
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
