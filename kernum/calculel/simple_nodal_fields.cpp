// Simple nodal fields: creation (cnscre) and the conversions between nodal
// fields and simple nodal fields (cnocns, cnscno).
#include "calculel/simple_nodal_fields.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assembla/nodal_field_creation.h"
#include "assembla/numbering_creation.h"
#include "calculel/coded_components.h"
#include "calculel/field_components.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "modelisa/unique_names.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/data_structures.h"
#include "utilitai/text_coding.h"

namespace {

char first_char(std::string_view s) { return s.empty() ? ' ' : s[0]; }

std::string obj(const K19& name, std::string_view suffix) { return std::string(name.view()) + std::string(suffix); }

// Scalar types whose values the nodal conversions copy.
void check_nodal_type(const K8& tsca) {
    const bool known = tsca == "R" || tsca == "C" || tsca == "I" || tsca == "L" || tsca == "K8";
    ASSERT_T(known, ".false.");
}

// The zero of type tsca at address addr of its value area.
void put_zero(const K8& tsca, Int addr) {
    if (tsca == "R")
        zr(addr) = 0.0;
    else if (tsca == "C")
        zc(addr) = Complex(0.0, 0.0);
    else if (tsca == "I")
        zi(addr) = 0;
    else if (tsca == "L")
        zl(addr) = false;
    else if (tsca == "K8")
        zk8(addr) = K8();
    else
        ASSERT_T(false, ".false.");
}

// The filling of a missing value: the record's value (real), (0, 0)
// (complex), or the zero of the type without a record.
void put_fill(const K8& tsca, Int addr, const Completion* prol) {
    if (prol && tsca == "R")
        zr(addr) = prol->value;
    else
        put_zero(tsca, addr);
}

// Generated numbering name: base "G" a counter under the current result's
// name, then the field's first 8 characters; base "V" a unique name.
K19 generated_numbering(char base, const K19& cno) {
    if (base == 'G') {
        K24 name("12345678.NUME000000.PRNO");
        gnomsd(" ", name, 14, 19);
        std::copy_n(cno.data(), 8, name.data());
        return K19(name.sub(1, 19));
    }
    K19 name;
    gcncon(".", name);
    return name;
}

// Refusal of a conversion: the nodal field is destroyed and the message, if
// any, issued with the stop mode as severity.
void refuse(std::string_view kstop, const K19& cno, std::string_view key, const std::vector<std::string>& args,
            Int& iret) {
    ASSERT_T(kstop == "F" || kstop == "A" || kstop == " ", "kstop .eq. 'F' .or. kstop .eq. 'A' .or. kstop .eq. ' '");
    iret = 1;
    detrsd("CHAMP", cno);
    if (kstop != " ") {
        std::vector<std::string_view> valk(args.begin(), args.end());
        utmess(kstop, key, {.valk = valk});
    }
}

}  // namespace

void cnscre(std::string_view maz, std::string_view nomgdz, Int& ncmp, const TextTable& licmp, std::string_view basez,
            std::string_view cnsz, const CnscreOpt& opt) {
    jemarq();
    const K19 cns(cnsz);
    const char base = first_char(basez);
    const K8 gd(nomgdz), ma(maz);
    const bool zero = opt.zero.value_or(false);
    Int nbno = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno});
    K8 tsca;
    dismoi("TYPE_SCA", gd, "GRANDEUR", {.repk = tsca.sub_out(1, 3)});
    const bool parallel = isParallelMesh(ma);
    detrsd("CHAM_NO_S", cns);
    Int iret = 0;
    verigd(gd, licmp, ncmp, iret);
    ASSERT_T(iret <= 0, "iret .le. 0");

    const std::string key = std::string(1, base) + " V ";
    JvSpan<K8> cnsk;
    wkvect(obj(cns, ".CNSK"), key + "K8", 3, cnsk);
    cnsk(1) = ma;
    cnsk(2) = gd;
    cnsk(3) = std::string_view("NOEU");
    JvSpan<Int> cnsd;
    wkvect(obj(cns, ".CNSD"), key + "I", 2, cnsd);
    cnsd(1) = nbno;
    cnsd(2) = ncmp;
    JvSpan<K8> cnsc;
    if (ncmp == 0 && parallel) {
        ncmp = 1;
        wkvect(obj(cns, ".CNSC"), key + "K8", 1, cnsc);
    } else {
        wkvect(obj(cns, ".CNSC"), key + "K8", ncmp, cnsc);
        for (Int k = 1; k <= ncmp; ++k) cnsc(k) = K8(licmp.get(k));
    }
    const Int n = ncmp * nbno;
    Int a = 0;
    wkvect(obj(cns, ".CNSL"), key + "L", std::max<Int>(1, n), a);
    jeecra(obj(cns, ".CNSL"), "LONUTI", n);
    jeundf(obj(cns, ".CNSL"));
    wkvect(obj(cns, ".CNSV"), key + std::string(tsca.trimmed()), std::max<Int>(1, n), a);
    jeecra(obj(cns, ".CNSV"), "LONUTI", n);
    jeundf(obj(cns, ".CNSV"), {.zero = zero});
    jedema();
}

void cnscre_wrap(std::string_view maz, std::string_view nomgdz, Int& ncmp, const char* licmp, std::string_view basez,
                 std::string_view cnsz, bool zero) {
    const TextTable names{const_cast<char*>(licmp), 8, std::size_t(std::max<Int>(ncmp, 0))};
    cnscre(maz, nomgdz, ncmp, names, basez, cnsz, {.zero = zero});
}

void cnocns(std::string_view cnoz, std::string_view basez, std::string_view cnsz, const CnocnsOpt& opt) {
    jemarq();
    const K19 cno(cnoz), cns(cnsz);
    detrsd("CHAM_NO_S", cns);
    K8 ma, gd, tsca;
    dismoi("NOM_MAILLA", cno, "CHAM_NO", {.repk = ma});
    dismoi("NOM_GD", cno, "CHAM_NO", {.repk = gd});
    Int nbno = 0, nec = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno});
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    dismoi("TYPE_SCA", gd, "GRANDEUR", {.repk = tsca.sub_out(1, 3)});
    Int jvale = 0;
    jeveuo(obj(cno, ".VALE"), "L", jvale);

    JvSpan<K8> names;
    JvSpan<Int> cata_to_field, field_to_cata;
    Int ncmp = 0;
    cmpcha(cno, names, cata_to_field, field_to_cata, {.nb_cmp = &ncmp});
    cnscre(ma, gd, ncmp, TextTable::of(names.data(), std::size_t(names.size())), basez, cns,
           {.zero = opt.zero.value_or(false)});
    ncmp = field_to_cata.size();  // 0 for the empty form on a distributed mesh

    Int jcnsl = 0, jcnsv = 0;
    jeveuo(obj(cns, ".CNSL"), "E", jcnsl);
    jeveuo(obj(cns, ".CNSV"), "E", jcnsv);
    K24 nume;
    dismoi("NUME_EQUA", cno, "CHAM_NO", {.repk = nume});
    JvSpan<Int> prno, nueq;
    jeveuo(jexnum(std::string(nume.sub(1, 19)) + ".PRNO", 1), "L", prno);
    jeveuo(std::string(nume.sub(1, 19)) + ".NUEQ", "L", nueq);
    if (ncmp > 0) check_nodal_type(tsca);
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int at = (ino - 1) * (nec + 2);
        if (prno(at + 2) == 0) continue;
        Int j = 0;
        for (Int k = 1; k <= ncmp; ++k) {
            if (!exisdg(&prno(at + 3), field_to_cata(k))) continue;
            ++j;
            const Int ieq = nueq(prno(at + 1) - 1 + j);
            const Int slot = (ino - 1) * ncmp + k;
            zl(jcnsl + slot - 1) = true;
            jacopo(1, tsca, jvale + ieq - 1, jcnsv + slot - 1);
        }
    }
    vb_deallocate(cata_to_field);
    if (field_to_cata.size() > 0) {
        vb_deallocate(field_to_cata);
        vb_deallocate(names);
    }
    jedema();
}

void cnocns_wrap(std::string_view cnoz, std::string_view basez, std::string_view cnsz) {
    cnocns(cnoz, basez, cnsz, {.zero = true});
}

void cnscno(std::string_view cnsz, std::string_view nume_equaz, TextOut prol0, std::string_view basez,
            std::string_view cnoz, std::string_view kstop, Int& iret, const CnscnoOpt& opt) {
    jemarq();
    const K19 cns(cnsz), cno(cnoz);
    const std::string_view stop = kstop.substr(0, std::min<std::size_t>(1, kstop.size()));
    ASSERT_T(opt.nbz.has_value() == opt.vchamz.has_value(), ".false.");
    if (opt.nbz) ASSERT_T(*opt.nbz >= 2, "nbz .ge. 2");
    const char base = first_char(basez);
    ASSERT_T(base == 'G' || base == 'V', "(base .eq. 'G') .or. (base .eq. 'V')");
    JvSpan<K8> cnsk, cnsc;
    JvSpan<Int> cnsd;
    jeveuo(obj(cns, ".CNSK"), "L", cnsk);
    jeveuo(obj(cns, ".CNSD"), "L", cnsd);
    jeveuo(obj(cns, ".CNSC"), "L", cnsc);
    Int jcnsv = 0, jcnsl = 0;
    // Completion with "OUI" writes into the simple field.
    jeveuo(obj(cns, ".CNSV"), "E", jcnsv);
    jeveuo(obj(cns, ".CNSL"), "E", jcnsl);
    const K8 ma = cnsk(1), gd = cnsk(2);
    const Int nbno = cnsd(1), ncmp = cnsd(2);
    // A field whose sizes disagree with its mesh or with each other would be
    // read and written past its slots.
    Int nbno_mesh = 0, lenv = 0, lenl = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno_mesh});
    jelira(obj(cns, ".CNSV"), "LONMAX", lenv);
    jelira(obj(cns, ".CNSL"), "LONMAX", lenl);
    ASSERT_T(nbno == nbno_mesh, "nbno .eq. nbno_mesh");
    ASSERT_T(cnsc.size() >= ncmp && lenv >= nbno * ncmp && lenl >= nbno * ncmp, "lonmax .ge. nbno*ncmp");
    const bool parallel = isParallelMesh(ma);
    Int nec = 0, ncmpmx = 0, igd = 0;
    K8 tsca;
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    dismoi("TYPE_SCA", gd, "GRANDEUR", {.repk = tsca.sub_out(1, 3)});
    dismoi("NB_CMP_MAX", gd, "GRANDEUR", {.repi = &ncmpmx});
    dismoi("NUM_GD", gd, "GRANDEUR", {.repi = &igd});

    K8 prol(prol0.empty() ? std::string_view{} : std::string_view(prol0.data(), prol0.size()));
    if (opt.prol) {
        prol = opt.prol->mode;
        if (prol == "OUI") ASSERT_T(tsca == "R" || tsca == "C", "(tsca .eq. 'R') .or. (tsca .eq. 'C')");
        fassign(prol0, "???");
    }
    const Completion* record = opt.prol;
    detrsd("CHAM_NO", cno);

    K19 nume(nume_equaz);
    const bool given = lxlgut_len(nume.view()) != 0;
    if (!given) nume = generated_numbering(base, cno);
    Int iexi = 0;
    jeexin(obj(nume, ".PRNO"), iexi);
    const bool existing = iexi != 0;

    JvSpan<K8> cata;
    jeveuo(jexnum("&CATA.GD.NOMCMP", igd), "L", cata);
    std::vector<Int> corr1(std::size_t(ncmpmx + 1), 0), corr2(std::size_t(ncmp + 1), 0);
    for (Int k = 1; k <= ncmp; ++k) {
        Int icmp = 0;
        for (Int i = 1; i <= ncmpmx && icmp == 0; ++i)
            if (cata(i) == cnsc(k)) icmp = i;
        ASSERT_T(icmp > 0, "icmp .gt. 0");
        corr2[std::size_t(k)] = icmp;
        corr1[std::size_t(icmp)] = k;
    }

    bool built = false;
    if (given && existing) {
        JvSpan<K24> refn;
        jeveuo(obj(nume, ".REFN"), "L", refn);
        const K8 nmesh(refn(1).sub(1, 8)), ngd(refn(2).sub(1, 8));
        if (!(nmesh == ma) || !(ngd == gd)) {
            if (nmesh == ma && ngd.sub(1, 5) == gd.sub(1, 5)) {
                const K19 copy = generated_numbering(base, cno);
                copisd("NUME_EQUA", std::string_view(&base, 1), nume, copy);
                JvSpan<K24> crefn;
                jeveuo(obj(copy, ".REFN"), "E", crefn);
                crefn(2) = K24(gd.view());
                nume = copy;
            } else {
                utmess("F", "CALCULEL4_6", {.valk = {cno.view(), nume.view()}});
            }
        }
    } else if (!existing) {
        // One equation per slot holding a value, after completion.
        Int count = 0;
        for (Int k = 1; k <= nbno * ncmp; ++k) {
            if (!zl(jcnsl + k - 1) && ((record && record->mode == "OUI") || (!record && prol == "OUI"))) {
                zl(jcnsl + k - 1) = true;
                put_fill(tsca, jcnsv + k - 1, record);
            }
            if (zl(jcnsl + k - 1)) ++count;
        }
        Int total = count;
        if (parallel) vbmpi_comm_vect("MPI_SUM", "I", {.nbval = 1, .sci = &total});
        if (total == 0) {
            refuse(stop, cno, "CALCULEL2_12", {std::string(cns.view()), std::string(cno.view())}, iret);
            jedema();
            return;
        }
        nume_equa_crsd(nume, std::string_view(&base, 1), count, ma, gd, {.constant_flag = opt.l_csize.value_or(true)});
        JvSpan<Int> prno;
        jeveuo(jexnum(obj(nume, ".PRNO"), 1), "E", prno);
        for (Int ino = 1; ino <= nbno; ++ino) {
            const Int at = (ino - 1) * (nec + 2);
            for (Int k = 1; k <= ncmp; ++k) {
                if (!zl(jcnsl + (ino - 1) * ncmp + k - 1)) continue;
                setdg(&prno(at + 3), corr2[std::size_t(k)]);
                ++prno(at + 2);
            }
        }
        Int next = 1;
        for (Int ino = 1; ino <= nbno; ++ino) {
            const Int at = (ino - 1) * (nec + 2);
            prno(at + 1) = next;
            next += prno(at + 2);
        }
        built = true;
    }

    Int neq = 0;
    Int inequ = 0;
    jeexin(obj(nume, ".NEQU"), inequ);
    if (inequ != 0) {
        JvSpan<Int> nequ;
        jeveuo(obj(nume, ".NEQU"), "L", nequ);
        neq = nequ(1);
    } else {
        jelira(obj(nume, ".NUEQ"), "LONUTI", neq);
    }
    vtcreb(cno, std::string_view(&base, 1), tsca.trimmed(),
           {.meshz = ma.view(), .nume_equaz = nume.view(), .idx_gdz = igd, .nb_equa_inz = neq, .nbz = opt.nbz,
            .vchamz = opt.vchamz});

    if (built) {
        JvSpan<K8> names;
        JvSpan<Int> cata_to_field, field_to_cata;
        Int nb_cmp = 0;
        cmpcha(cno, names, cata_to_field, field_to_cata, {.nb_cmp = &nb_cmp});
        pteequ(nume, std::string_view(&base, 1), neq, igd, nb_cmp, field_to_cata);
        vb_deallocate(cata_to_field);
        if (nb_cmp > 0) {
            vb_deallocate(field_to_cata);
            vb_deallocate(names);
        }
    }

    const K19 nume_field = [&] {
        K24 r;
        dismoi("NUME_EQUA", cno, "CHAM_NO", {.repk = r});
        return K19(r.sub(1, 19));
    }();
    JvSpan<Int> deeq;
    jeveuo(obj(nume_field, ".DEEQ"), "L", deeq);
    Int jvale = 0;
    jeveuo(obj(cno, ".VALE"), "E", jvale);
    check_nodal_type(tsca);
    for (Int ieq = 1; ieq <= neq; ++ieq) {
        const Int ino = deeq(2 * ieq - 1), icmp = deeq(2 * ieq);
        if (ino * icmp <= 0) continue;
        const Int k = icmp <= ncmpmx ? corr1[std::size_t(icmp)] : 0;
        if (k > 0 && zl(jcnsl + (ino - 1) * ncmp + k - 1)) {
            jacopo(1, tsca, jcnsv + (ino - 1) * ncmp + k - 1, jvale + ieq - 1);
            continue;
        }
        const K8& mode = record ? record->mode : prol;
        if (mode == "NON") {
            K8 node;
            codent(ino, "G", node);
            refuse(stop, cno, "CALCULEL2_13",
                   {std::string(cata(icmp).view()), std::string(node.trimmed()), std::string(cno.view())}, iret);
            jedema();
            return;
        }
        if (mode == "OUI") put_fill(tsca, jvale + ieq - 1, record);
    }

    if (!given && base == 'G' && reuse_previous_numbering(nume)) {
        std::vector<K19> fields{cno};
        if (opt.vchamz) {
            JvSpan<K24> list;
            jeveuo(*opt.vchamz, "L", list);
            for (Int i = 1; i <= *opt.nbz; ++i) fields.emplace_back(list(i).sub(1, 19));
        }
        for (const K19& f : fields) {
            JvSpan<K24> refe;
            jeveuo(obj(f, ".REFE"), "E", refe);
            refe(2) = K24(nume.view());
        }
    }
    iret = 0;
    jedema();
}

void cnscno_wrap(std::string_view cnsz, std::string_view nume_equaz, TextOut prol0, std::string_view basez,
                 std::string_view cnoz, std::string_view kstop, Int& iret) {
    const K19 nume(nume_equaz);
    Int existed = 0;
    if (lxlgut_len(nume.view()) != 0) exisd("NUME_EQUA", nume, existed);
    cnscno(cnsz, nume_equaz, prol0, basez, cnoz, kstop, iret, {.l_csize = false});
    if (existed != 0 || iret != 0) return;
    K8 ma;
    dismoi("NOM_MAILLA", K19(cnoz), "CHAM_NO", {.repk = ma});
    // The global numbering over processes of a distributed mesh is made by a
    // component that this build does not hold.
    ASSERT_T(!isParallelMesh(ma), "global numbering of a distributed mesh not available");
}
