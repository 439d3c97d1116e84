// Smaller simple cell fields made from an existing one: restriction to cells
// and components (cesred) and compaction of each cell's block to the part
// that holds values (cestas). Both create the result with cescre and copy
// values slot by slot; no value changes.
#include <string>
#include <vector>

#include "calculel/list_searches.h"
#include "calculel/simple_cell_fields.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"

namespace {

// The parts of a simple cell field that the copies read.
struct Ces {
    std::string name;
    K8 mesh, gd, loc, tsca;
    Int jcesd = 0, jcesl = 0, jcesv = 0;
    JvSpan<K8> cesc;
    Int nbma() const { return zi(jcesd); }
    Int count(Int ima, Int k) const { return zi(jcesd + 5 + 4 * (ima - 1) + k - 1); }
};

Ces open_field(std::string_view field, std::string_view usage) {
    Ces c;
    c.name = std::string(K19(field).view());
    JvSpan<K8> cesk;
    jeveuo(c.name + ".CESK", "L", cesk);
    c.mesh = cesk(1);
    c.gd = cesk(2);
    c.loc = cesk(3);
    dismoi("TYPE_SCA", c.gd, "GRANDEUR", {.repk = c.tsca});
    jeveuo(c.name + ".CESD", "L", c.jcesd);
    jeveuo(c.name + ".CESC", "L", c.cesc);
    jeveuo(c.name + ".CESL", usage, c.jcesl);
    jeveuo(c.name + ".CESV", usage, c.jcesv);
    return c;
}

// Sets slot -iad2 of `to` from slot iad1 of `from`.
void copy_slot(const Ces& from, Int iad1, const Ces& to, Int iad2) {
    zl(to.jcesl - iad2 - 1) = true;
    jacopo(1, from.tsca.view(), from.jcesv + iad1 - 1, to.jcesv - iad2 - 1);
}

}  // namespace

void cesred(std::string_view ces1, Int nbma, JvSpan<const Int> lima, Int nbcmp, TextTable licmp,
            std::string_view base, std::string_view ces2) {
    jemarq();
    const K19 source(ces1), target(ces2);
    K19 read = source;
    if (source == target) {
        read = K19("&&CESRED.CES1");
        copisd("CHAM_ELEM_S", "V", source, read);
    }
    const Ces s = open_field(read, "L");
    check_copied_type(s.tsca.view());
    const Int nbmam = s.nbma();
    const Int ncmp1 = zi(s.jcesd + 1);

    std::vector<K8> cmp2;
    if (nbcmp > 0) {
        for (Int k = 1; k <= nbcmp; ++k) cmp2.emplace_back(licmp.get(k));
    } else if (nbcmp == 0) {
        ASSERT_T(ncmp1 != 0, "ncmp2 .ne. 0");
        cmp2.assign(s.cesc.begin(), s.cesc.end());
    } else {
        for (Int k = 1; k <= ncmp1; ++k) {
            bool excluded = false;
            for (Int j = 1; j <= -nbcmp && !excluded; ++j) excluded = feq(s.cesc(k).view(), licmp.get(j));
            if (!excluded) cmp2.push_back(s.cesc(k));
        }
        ASSERT_T(Int(cmp2.size()) < ncmp1, "ncmp2 .lt. ncmp1");
        ASSERT_T(!cmp2.empty(), "ncmp2 .ne. 0");
    }
    const Int ncmp2 = Int(cmp2.size());

    ASSERT_T(nbma >= 0, "nbma .ge. 0");
    std::vector<Int> nbpt(std::size_t(std::max<Int>(nbmam, 1)), 0), nbsp(nbpt.size(), 0), ncmpc(nbpt.size(), 0);
    std::vector<char> kept(nbpt.size(), 0);
    const auto keep = [&](Int ima) {
        kept[std::size_t(ima - 1)] = 1;
        nbpt[std::size_t(ima - 1)] = s.count(ima, 1);
        nbsp[std::size_t(ima - 1)] = s.count(ima, 2);
        ncmpc[std::size_t(ima - 1)] = std::min(ncmp2, s.count(ima, 3));
    };
    if (nbma == 0) {
        for (Int ima = 1; ima <= nbmam; ++ima) keep(ima);
    } else {
        for (Int k = 1; k <= nbma; ++k) {
            if (lima(k) <= 0) continue;
            ASSERT_T(lima(k) <= nbmam, "lima(kma) .le. nbmam");
            keep(lima(k));
        }
    }
    const Int single = -nbcmp;
    cescre(base, target, s.loc, s.mesh, s.gd, ncmp2, TextTable::of(cmp2.data(), cmp2.size()),
           {nbpt.data(), Int(nbpt.size())}, {nbsp.data(), Int(nbsp.size())},
           nbcmp > 0 ? JvSpan<const Int>{&single, 1} : JvSpan<const Int>{ncmpc.data(), Int(ncmpc.size())});
    const Ces r = open_field(target, "E");

    for (Int icmp = 1; icmp <= ncmp2; ++icmp) {
        const Int icmp1 = knindi(8, cmp2[std::size_t(icmp - 1)].view(), TextTable::of(s.cesc.data(), s.cesc.size()),
                                 ncmp1);
        if (icmp1 == 0) continue;
        for (Int ima = 1; ima <= nbmam; ++ima) {
            if (!kept[std::size_t(ima - 1)]) continue;
            for (Int ipt = 1; ipt <= r.count(ima, 1); ++ipt)
                for (Int isp = 1; isp <= r.count(ima, 2); ++isp) {
                    Int iad1 = 0, iad2 = 0;
                    cesexi("C", s.jcesd, s.jcesl, ima, ipt, isp, icmp1, iad1);
                    cesexi("C", r.jcesd, r.jcesl, ima, ipt, isp, icmp, iad2);
                    ASSERT_T(iad2 <= 0, "iad2 .le. 0");
                    if (iad1 > 0 && iad2 != 0) copy_slot(s, iad1, r, iad2);
                }
        }
    }
    if (!(read == source)) detrsd("CHAM_ELEM_S", read);
    jedema();
}

void cestas(std::string_view ces) {
    jemarq();
    const K19 f(ces);
    const Ces c = open_field(f, "L");
    check_copied_type(c.tsca.view());
    K8 cls;
    jelira(c.name + ".CESK", "CLAS", cls);
    const Int nbma = c.nbma();
    std::vector<Int> nbpt(std::size_t(std::max<Int>(nbma, 1)), 0), nbsp(nbpt.size(), 0), ncmp(nbpt.size(), 0);
    for (Int ima = 1; ima <= nbma; ++ima)
        for (Int ipt = 1; ipt <= c.count(ima, 1); ++ipt)
            for (Int isp = 1; isp <= c.count(ima, 2); ++isp)
                for (Int icmp = 1; icmp <= c.count(ima, 3); ++icmp) {
                    Int iad = 0;
                    cesexi("C", c.jcesd, c.jcesl, ima, ipt, isp, icmp, iad);
                    if (iad <= 0) continue;
                    nbpt[std::size_t(ima - 1)] = ipt;
                    nbsp[std::size_t(ima - 1)] = isp;
                    ncmp[std::size_t(ima - 1)] = icmp;
                }
    const K19 work("&&CESTAS.CES2");
    cescre(cls.sub(1, 1), work, c.loc, c.mesh, c.gd, Int(c.cesc.size()), TextTable::of(c.cesc.data(), c.cesc.size()),
           {nbpt.data(), Int(nbpt.size())}, {nbsp.data(), Int(nbsp.size())}, {ncmp.data(), Int(ncmp.size())});
    const Ces w = open_field(work, "E");
    for (Int ima = 1; ima <= nbma; ++ima)
        for (Int ipt = 1; ipt <= w.count(ima, 1); ++ipt)
            for (Int isp = 1; isp <= w.count(ima, 2); ++isp)
                for (Int icmp = 1; icmp <= w.count(ima, 3); ++icmp) {
                    Int iad1 = 0, iad2 = 0;
                    cesexi("C", c.jcesd, c.jcesl, ima, ipt, isp, icmp, iad1);
                    if (iad1 <= 0) continue;
                    cesexi("C", w.jcesd, w.jcesl, ima, ipt, isp, icmp, iad2);
                    ASSERT_T(iad2 < 0, "iad2 .lt. 0");
                    copy_slot(c, iad1, w, iad2);
                }
    detrsd("CHAM_ELEM_S", f);
    copisd("CHAM_ELEM_S", cls.sub(1, 1), work, f);
    detrsd("CHAM_ELEM_S", work);
    jedema();
}
