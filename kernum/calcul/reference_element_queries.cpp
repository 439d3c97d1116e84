// Reference-element queries of element routines, with a small answer cache:
// the routines ask the same family for every element of a group.
#include "calcul/reference_element_queries.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "calcul/calcul_state.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

void elref1(TextOut elrefe) {
    ASSERT_T(calcul_status() == 3, "calcul_status() .eq. 3");
    const CalculState& s = calcul_state();
    const Int k = zi(s.ca_jnbelr + 2 * s.ca_nute - 1);
    const K8 name = k != 0 ? zk8(s.ca_jnoelr + k - 1) : K8("XXXXXXXX");
    ASSERT_T(!trim_right(name.view()).empty(), "elrefe .ne. ' '");
    fassign(elrefe, name.view());
}

void elref2(std::string_view nomte, Int dim, K8* lielrf, Int& ntrou) {
    jemarq();
    const Int nute = numero("&CATA.TE.NOMTE", K16(nomte));
    ASSERT_T(nute > 0, "nute .gt. 0");
    ntrou = int_item("&CATA.TE.NBELREFE", 2 * nute - 1);
    ASSERT_T(ntrou <= dim, "ntrou .le. dim");
    const Int first = int_item("&CATA.TE.NBELREFE", 2 * nute);
    JvSpan<K8> names;
    jeveuo("&CATA.TE.NOELREFE", "L", names);
    for (Int k = 1; k <= ntrou; ++k) lielrf[k - 1] = names(first + k - 1);
    jedema();
}

namespace {

// The ten answers of a key that is not in the cache.
std::array<Int, 10> search(const K32& key, const K8& elrefe) {
    const CalculState& s = calcul_state();
    Int pos = 0;
    for (Int k = 1; k <= s.ca_nblfpg && pos == 0; ++k)
        if (zk32(s.ca_jpnlfp + k - 1) == key) pos = k;
    if (pos == 0) utmess("F", "CALCUL_43", {.valk = {key.view()}});
    const Int nufpg = zi(s.ca_jnolfp + pos - 1);
    if (nufpg == 0) utmess("F", "CALCUL_7", {.valk = {key.view()}});
    const K32 fullname = nom("&CATA.TM.NOFPG", nufpg);
    ASSERT_T(fullname.view().substr(0, 8) == elrefe.view(), "nofpg(1:8) .eq. elrefe");
    const K8 fapg(fullname.view().substr(8, 8));

    Int nbfpg = 0, ndim = 0, nno = 0, nnos = 0;
    K8 fapgs[kMaxFamilies];
    Int nbpg[kMaxFamilies] = {};
    elraca(elrefe.view(), {.nbfpg = &nbfpg, .fapg = fapgs, .nbpg = nbpg, .ndim = &ndim, .nno = &nno, .nnos = &nnos});
    ASSERT_T(nbfpg < 20, "nbfpg .lt. 20");
    Int rank = 0;
    for (Int f = 1; f <= nbfpg && rank == 0; ++f)
        if (fapgs[f - 1] == fapg) rank = f;
    ASSERT_T(rank > 0, "decal .gt. 0");

    Int jpoids = 0;
    jeveuo("&INEL." + std::string(elrefe.view()) + ".ELRA_R", "L", jpoids);
    for (Int f = 1; f < rank; ++f)
        jpoids += nbpg[f - 1] * (ndim + 1 + nno * (ndim * ndim + ndim + 2)) + 2;
    const Int npg = nbpg[rank - 1];
    const Int jcoopg = jpoids + npg;
    const Int jvf = jcoopg + npg * ndim;
    const Int jdfde = jvf + npg * nno;
    const Int jdfd2 = jdfde + npg * nno * ndim;
    const Int jgano = jdfd2 + npg * nno * ndim * ndim;
    return {ndim, nno, nnos, npg, jpoids, jcoopg, jvf, jdfde, jdfd2, jgano};
}

}  // namespace

void elrefe_info(std::string_view fami, const ElrefeInfoArgs& args) {
    ASSERT_T(calcul_status() == 3, "calcul_status() .eq. 3");
    CalculState& s = calcul_state();
    K8 elrefe(args.elrefe);
    if (trim_right(args.elrefe).empty()) {
        elref1(elrefe);
        ASSERT_T(!(elrefe == K8("XXXXXXXX")), "elrefe .ne. 'XXXXXXXX'");
    }
    const K32 key(std::string(s.ca_nomte.view()) + std::string(elrefe.view()) + std::string(K8(fami).view()));

    const auto first = s.ca_elrefe_cache.begin();
    const auto hit = std::find_if(first, first + s.ca_nbsav, [&](const ElrefeCacheEntry& e) { return e.key == key; });
    std::array<Int, 10> a{};
    if (hit != first + s.ca_nbsav) {
        a = hit->answers;
    } else {
        jemarq();
        a = search(key, elrefe);
        jedema();
        // Newest first; beyond the capacity the oldest is dropped.
        std::move_backward(first, first + std::min(s.ca_nbsav, kElrefeCacheSize - 1),
                           first + std::min(s.ca_nbsav + 1, kElrefeCacheSize));
        *first = {key, a};
        s.ca_nbsav = std::min(s.ca_nbsav + 1, kElrefeCacheSize);
    }
    Int* const out[10] = {args.ndim, args.nno,   args.nnos,  args.npg,   args.jpoids,
                          args.jcoopg, args.jvf, args.jdfde, args.jdfd2, args.jgano};
    for (int i = 0; i < 10; ++i)
        if (out[i]) *out[i] = a[std::size_t(i)];
}

void elrefv(std::string_view fami, Int& ndim, Int& nnol, Int& nno, Int& nnos, Int& npg, Int& jpoids, Int& jvfl,
            Int& jvf, Int& jdfdel, Int& jdfde, Int& jganol, Int& jgano) {
    K8 elrefe;
    elref1(elrefe);
    elrefe_info(fami, {.elrefe = elrefe.view(), .ndim = &ndim, .nno = &nno, .nnos = &nnos, .npg = &npg,
                       .jpoids = &jpoids, .jvf = &jvf, .jdfde = &jdfde, .jgano = &jgano});
    static constexpr std::pair<std::string_view, std::string_view> kLinear[] = {
        {"TR3", "TR3"}, {"QU4", "QU4"}, {"TR6", "TR3"}, {"QU8", "QU4"}, {"H20", "HE8"},
        {"T10", "TE4"}, {"P15", "PE6"}, {"P13", "PY5"}};
    const auto it = std::find_if(std::begin(kLinear), std::end(kLinear),
                                 [&](const auto& p) { return feq(p.first, elrefe.view()); });
    if (it == std::end(kLinear)) {
        std::printf("No linear reference: %s\n", std::string(elrefe.view()).c_str());
        std::fflush(stdout);
        ASSERT_T(false, ".false.");
    }
    elrefe_info(fami, {.elrefe = it->second, .nno = &nnol, .jvf = &jvfl, .jdfde = &jdfdel, .jgano = &jganol});
}

void fmater(Int nbfmax, Int& nfpg, K8* fpg) {
    const CalculState& s = calcul_state();
    ASSERT_T(nbfmax >= s.ca_nfpg, "nbfmax .ge. ca_nfpg_");
    nfpg = s.ca_nfpg;
    for (Int k = 1; k <= nfpg; ++k) fpg[k - 1] = zk8(s.ca_jfpgl + k - 1);
}
