// Creation of the NUME_EQUA and NUME_EQUA_GENE data structures.
#include "assembla/numbering_creation.h"

#include <algorithm>
#include <string>

#include "calculel/coded_components.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "vb/text.h"

using dsread::nm;

namespace {

// Store attributes "<base> <genre> <type>" of an object on the caller's base.
std::string attrs(std::string_view base, std::string_view rest) {
    return std::string(base.substr(0, 1)) + " " + std::string(rest);
}

// Integer vector of maximal length max(n, 1) and used length n, all zero.
JvSpan<Int> zero_vector(const std::string& name, std::string_view base, Int n) {
    JvSpan<Int> v;
    wkvect(name, attrs(base, "V I"), std::max<Int>(n, 1), v);
    jeecra(name, "LONUTI", n);
    return v;
}

// Member k of a numbered integer collection, of maximal length max(n, 1) and
// used length n.
void add_member(const std::string& coll, Int k, Int n) {
    const FixedText<32> m = jexnum(coll, k);
    jecroc(m);
    jeecra(m, "LONMAX", std::max<Int>(n, 1));
    jeecra(m, "LONUTI", n);
}

}  // namespace

void profchno_crsd(std::string_view prof_chnoz, std::string_view base, Int nb_equa, const ProfchnoCrsdArgs& a) {
    jemarq();
    const std::string nueq = nm(prof_chnoz, 19, ".NUEQ"), deeq = nm(prof_chnoz, 19, ".DEEQ");
    const std::string lili = nm(prof_chnoz, 19, ".LILI"), prno = nm(prof_chnoz, 19, ".PRNO");
    for (const std::string& o : {deeq, lili, nueq, prno}) jedetr(o);

    const Int nb_ligr = a.nb_ligrz.value_or(1);
    Int nec = 0;
    if (a.necz) {
        nec = *a.necz;
    } else {
        ASSERT_T(a.gran_namez || a.prno_lengthz, "present(gran_namez) .or. present(prno_lengthz)");
        if (a.gran_namez) dismoi("NB_EC", *a.gran_namez, "GRANDEUR", {.repi = &nec});
    }
    Int nb_node = 0;
    if (a.meshz) {
        ASSERT_T(!a.prno_lengthz, ".not. present(prno_lengthz)");
        dismoi("NB_NO_MAILLA", *a.meshz, "MAILLAGE", {.repi = &nb_node});
        if (!dsread::parallel_mesh(*a.meshz)) ASSERT_T(nb_equa > 0, "nb_equa > 0");
    }

    JvSpan<Int> v = zero_vector(nueq, base, nb_equa);
    for (Int i = 1; i <= nb_equa; ++i) v(i) = i;
    zero_vector(deeq, base, 2 * nb_equa);

    jecreo(lili, attrs(base, "N K24"));
    jeecra(lili, "NOMMAX", nb_ligr);
    jecroc(jexnom(lili, "&MAILLA"));
    Int i_ligr_mesh = 0;
    jenonu(jexnom(lili, "&MAILLA"), i_ligr_mesh);
    ASSERT_T(i_ligr_mesh == 1, "i_ligr_mesh .eq. 1");

    const Int len = a.meshz ? (nec + 2) * nb_node : a.prno_lengthz.value_or(0);
    const bool constant = a.constant_flag.value_or(false);
    jecrec(prno, attrs(base, "V I"), "NU", "CONTIG", constant ? "CONSTANT" : "VARIABLE", nb_ligr);
    // Room for member 1 only: a caller adding members raises LONT first.
    if (!constant) jeecra(prno, "LONT", std::max<Int>(len, 1));
    add_member(prno, 1, len);
    jedema();
}

void nume_equa_crsd(std::string_view nume_equaz, std::string_view base, Int nb_equa, std::string_view meshz,
                    std::string_view gran_namez, const NumeEquaCrsdArgs& a) {
    jemarq();
    const K19 nume(nume_equaz);
    detrsd("NUME_EQUA", nume);
    if (!dsread::parallel_mesh(meshz)) ASSERT_T(nb_equa > 0, "nb_equa > 0");

    profchno_crsd(nume, base, nb_equa,
                  {.meshz = meshz, .gran_namez = gran_namez, .constant_flag = a.constant_flag});

    JvSpan<Int> nequ;
    wkvect(nm(nume, 19, ".NEQU"), attrs(base, "V I"), 2, nequ);
    nequ(1) = nb_equa;
    nequ(2) = nb_equa;

    JvSpan<K24> refn;
    wkvect(nm(nume, 19, ".REFN"), attrs(base, "V K24"), 5, refn);
    refn(1) = meshz;
    refn(2) = gran_namez;

    // A process of a distributed mesh may own no equation: .DELG keeps one
    // item of room and a used length of 0.
    zero_vector(nm(nume, 19, ".DELG"), base, nb_equa);
    jedema();
}

void nume_equa_gene_crsd(std::string_view nume_equaz, std::string_view base, Int nb_equa, Int nb_sstr, Int nb_link,
                         const NumeEquaGeneCrsdArgs& a) {
    jemarq();
    const K19 nume(nume_equaz);
    detrsd("NUME_EQUA_GENE", nume);

    JvSpan<Int> nueq, deeq;
    wkvect(nm(nume, 19, ".NUEQ"), attrs(base, "V I"), nb_equa, nueq);
    wkvect(nm(nume, 19, ".DEEQ"), attrs(base, "V I"), 2 * nb_equa, deeq);
    for (Int i = 1; i <= nb_equa; ++i) {
        nueq(i) = i;
        deeq(2 * i - 1) = i;
        deeq(2 * i) = 1;
    }

    const Int nb_ligr = Int(nb_sstr > 0) + Int(nb_link > 0);
    ASSERT_T(nb_ligr <= 2, "nb_ligr .le. 2");
    const std::string lili = nm(nume, 19, ".LILI");
    jecreo(lili, attrs(base, "N K8"));
    jeecra(lili, "NOMMAX", nb_ligr);
    Int i_ligr_sstr = 0, i_ligr_link = 0;
    if (nb_sstr > 0) {
        jecroc(jexnom(lili, "&SOUSSTR"));
        jenonu(jexnom(lili, "&SOUSSTR"), i_ligr_sstr);
        ASSERT_T(i_ligr_sstr == 1, "i_ligr_sstr .eq. 1");
    }
    if (nb_link > 0) {
        jecroc(jexnom(lili, "LIAISONS"));
        jenonu(jexnom(lili, "LIAISONS"), i_ligr_link);
    }

    // Two integers per substructure or link in .PRNO, one in .ORIG; the
    // member index of an entry is its index in .LILI.
    const std::string prno = nm(nume, 19, ".PRNO"), orig = nm(nume, 19, ".ORIG");
    jecrec(prno, attrs(base, "V I"), "NU", "DISPERSE", "VARIABLE", nb_ligr);
    jecrec(orig, attrs(base, "V I"), "NU", "DISPERSE", "VARIABLE", 2);
    const auto entry = [&](Int k, Int count) {
        jecroc(jexnum(prno, k));
        jeecra(jexnum(prno, k), "LONMAX", 2 * count);
        jecroc(jexnum(orig, k));
        jeecra(jexnum(orig, k), "LONMAX", count);
    };
    if (nb_sstr > 0) entry(i_ligr_sstr, nb_sstr);
    if (nb_link > 0) entry(i_ligr_link, nb_link);

    JvSpan<Int> nequ, desc, delg;
    wkvect(nm(nume, 19, ".NEQU"), attrs(base, "V I"), 1, nequ);
    nequ(1) = nb_equa;
    wkvect(nm(nume, 19, ".DESC"), attrs(base, "V I"), 1, desc);
    desc(1) = 2;
    JvSpan<K24> refn;
    wkvect(nm(nume, 19, ".REFN"), attrs(base, "V K24"), 4, refn);
    if (a.modelgenez) refn(1) = *a.modelgenez;
    if (a.gran_namez) refn(2) = *a.gran_namez;
    wkvect(nm(nume, 19, ".DELG"), attrs(base, "V I"), nb_equa, delg);
    jedema();
}

void pteequ(std::string_view nume, std::string_view base, Int neq, Int igd, Int ncmp, JvSpan<const Int> corr2) {
    jemarq();
    Int nbcmp_gd = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", igd), "LONMAX", nbcmp_gd);
    ASSERT_T(nbcmp_gd > 0, "ncmpmx .gt. 0");
    JvSpan<Int> descrigd;
    jeveuo(jexnum("&CATA.GD.DESCRIGD", igd), "L", descrigd);
    const Int nec = descrigd(3);
    ASSERT_T(nec > 0, "nec .gt. 0");
    const std::string prno = nm(nume, 19, ".PRNO"), deeq_name = nm(nume, 19, ".DEEQ");
    Int nbmemb = 0;
    jelira(prno, "NMAXOC", nbmemb);
    ASSERT_T(nbmemb == 1, "nlili .eq. 1");
    Int len = 0;
    jelira(jexnum(prno, 1), "LONMAX", len);
    ASSERT_T(len > 0, "lonprno .gt. 0");
    const Int nbno = len / (nec + 2);
    jedetr(deeq_name);
    JvSpan<Int> deeq = zero_vector(deeq_name, base, 2 * neq);
    JvSpan<Int> p, nueq;
    jeveuo(jexnum(prno, 1), "L", p);
    jeveuo(nm(nume, 19, ".NUEQ"), "L", nueq);
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int at = (ino - 1) * (nec + 2);
        if (p(at + 2) == 0) continue;
        Int j = 0;
        for (Int k = 1; k <= ncmp; ++k) {
            const Int c = corr2(k);
            if (!exisdg(&p(at + 3), c)) continue;
            ++j;
            const Int ieq = nueq(p(at + 1) - 1 + j);
            deeq(2 * ieq - 1) = ino;
            deeq(2 * ieq) = c;
        }
    }
    jedema();
}

void nueq_chck(std::string_view nume_equaz, const NueqChckArgs& a) {
    const std::string nueq_name = nm(nume_equaz, 19, ".NUEQ");
    Int n = 0, ndeeq = 0;
    jelira(nueq_name, "LONMAX", n);
    jelira(nm(nume_equaz, 19, ".DEEQ"), "LONMAX", ndeeq);
    if (ndeeq != 2 * n) {
        if (a.l_error) utmess("F", "CHAMPS_20");
        ASSERT_T(false, ".false.");
    }
    if (a.nb_equaz) *a.nb_equaz = n;
    if (a.l_subs) {
        JvSpan<Int> nueq;
        jeveuo(nueq_name, "L", nueq);
        for (Int i = 1; i <= n; ++i) ASSERT_T(nueq(i) == i, "p_nueq(i_equa) .eq. i_equa");
    }
}
