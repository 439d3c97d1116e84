// Reference elements and Gauss-point data of the local families of the
// current element type, with the answer cache; the test acts as the driver
// running an element routine of the type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "calcul/calcul_state.h"
#include "calcul/reference_element_queries.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "utilitai/ds_reading.h"

namespace {

// The driver inside an element routine of type te, its reference objects
// built, the cache emptied as at the start of a computation.
void run_element_of(const char* te, bool empty_cache = true) {
    use_exception_mode();
    CalculState& s = calcul_state();
    s.ca_iactif = 3;
    s.ca_nute = dsread::numero("&CATA.TE.NOMTE", K16(te));
    ASSERT_GT(s.ca_nute, 0) << te;
    s.ca_nomte = K16(te);
    jeveuo("&CATA.TE.NBELREFE", "L", s.ca_jnbelr);
    jeveuo("&CATA.TE.NOELREFE", "L", s.ca_jnoelr);
    jeveuo("&CATA.TE.PNLOCFPG", "L", s.ca_jpnlfp);
    jeveuo("&CATA.TE.NOLOCFPG", "L", s.ca_jnolfp);
    s.ca_nblfpg = dsread::ilira("&CATA.TE.PNLOCFPG", "LONMAX");
    if (empty_cache) s.ca_nbsav = 0;
    K8 refs[5];
    Int nref = 0;
    elref2(te, 5, refs, nref);
    for (Int r = 0; r < nref; ++r) {
        K24 names[30];
        Int nbobj = 0;
        jni002(refs[r].view(), 30, TextTable::of(names, 30), nbobj);
    }
}

struct Info {
    Int ndim = 0, nno = 0, nnos = 0, npg = 0, jpoids = 0, jcoopg = 0, jvf = 0, jdfde = 0, jdfd2 = 0, jgano = 0;
};

Info info(const char* fami, std::string_view elrefe = {}) {
    Info i;
    elrefe_info(fami, {.elrefe = elrefe, .ndim = &i.ndim, .nno = &i.nno, .nnos = &i.nnos, .npg = &i.npg,
                       .jpoids = &i.jpoids, .jcoopg = &i.jcoopg, .jvf = &i.jvf, .jdfde = &i.jdfde,
                       .jdfd2 = &i.jdfd2, .jgano = &i.jgano});
    return i;
}

}  // namespace

TEST(ReferenceElementQueries, FamilyDataOfTheReferenceElement) {
    struct Case {
        const char *te, *fami, *elrefe, *gauss;  // local family, its Gauss family
    };
    const Case cases[] = {
        {"MECA_HEXA8", "RIGI", "HE8", "FPG8"},    {"MECA_HEXA8", "NOEU", "HE8", "NOEU"},
        {"MECA_TETRA10", "RIGI", "T10", "FPG4"},  {"MECA_PENTA15", "FPG1", "P15", "FPG1"},
        {"MECA_PYRAM13", "RIGI", "P13", "FPG6"},  {"MECA_FACE8", "RIGI", "QU8", "FPG9"},
    };
    for (const auto& c : cases) {
        run_element_of(c.te);
        K8 main;
        elref1(main);
        EXPECT_EQ(main, K8(c.elrefe)) << c.te;
        const Info i = info(c.fami);
        Int ndim = 0, npg = 0, nno = 0, nnos = 0;
        std::vector<double> coor(3 * kMaxGaussPoints), w(kMaxGaussPoints);
        elraga(c.elrefe, c.gauss, ndim, npg, coor.data(), w.data());
        elrfno(c.elrefe, {.nno = &nno, .nnos = &nnos});
        const std::string what = std::string(c.te) + " " + c.fami;
        ASSERT_EQ(i.npg, npg) << what;
        EXPECT_EQ(i.ndim, ndim) << what;
        EXPECT_EQ(i.nno, nno) << what;
        EXPECT_EQ(i.nnos, nnos) << what;
        for (Int p = 0; p < npg; ++p) {
            EXPECT_DOUBLE_EQ(zr(i.jpoids + p), w[std::size_t(p)]) << what;
            for (Int d = 0; d < ndim; ++d)
                EXPECT_DOUBLE_EQ(zr(i.jcoopg + p * ndim + d), coor[std::size_t(p * ndim + d)]) << what;
            // Shape functions sum to 1 at every point, their derivatives to 0.
            double sum = 0;
            std::vector<double> dsum(std::size_t(ndim), 0.0);
            for (Int n = 0; n < nno; ++n) {
                sum += zr(i.jvf + p * nno + n);
                for (Int d = 0; d < ndim; ++d) dsum[std::size_t(d)] += zr(i.jdfde + (p * nno + n) * ndim + d);
            }
            EXPECT_NEAR(sum, 1.0, 1e-12) << what << " point " << p;
            for (const double v : dsum) EXPECT_NEAR(v, 0.0, 1e-12) << what << " point " << p;
        }
        EXPECT_EQ(i.jdfd2, i.jdfde + npg * nno * ndim) << what;
        EXPECT_EQ(zr(i.jgano), double(nno)) << what;
        EXPECT_EQ(zr(i.jgano + 1), double(npg)) << what;
    }
}

TEST(ReferenceElementQueries, CacheKeepsTheFiveNewestQuestions) {
    run_element_of("MECA_HEXA8");
    CalculState& s = calcul_state();
    const auto key = [](const char* te, const char* elrefe, const char* fami) {
        return K32(std::string(K16(te).view()) + std::string(K8(elrefe).view()) + fami);
    };
    const Info rigi = info("RIGI");
    info("RIGI");  // a hit adds nothing
    EXPECT_EQ(s.ca_nbsav, 1);
    // An answer in the cache is given without searching the catalogue: a
    // mark on the cached answer shows it was used.
    s.ca_elrefe_cache[0].answers[3] = -7;
    EXPECT_EQ(info("RIGI").npg, -7);
    s.ca_elrefe_cache[0].answers[3] = rigi.npg;

    // Two more families of the hexahedron and three of the face: the sixth
    // key drops the oldest, newest first.
    for (const char* f : {"FPG1", "NOEU"}) info(f);
    run_element_of("MECA_FACE4", false);
    for (const char* f : {"RIGI", "FPG1", "NOEU"}) info(f);
    EXPECT_EQ(s.ca_nbsav, kElrefeCacheSize);
    const K32 expected[] = {key("MECA_FACE4", "QU4", "NOEU"), key("MECA_FACE4", "QU4", "FPG1"),
                            key("MECA_FACE4", "QU4", "RIGI"), key("MECA_HEXA8", "HE8", "NOEU"),
                            key("MECA_HEXA8", "HE8", "FPG1")};
    for (Int k = 0; k < kElrefeCacheSize; ++k) EXPECT_EQ(s.ca_elrefe_cache[std::size_t(k)].key, expected[k]) << k;

    // Asked again, the dropped question is searched anew and goes first.
    run_element_of("MECA_HEXA8", false);
    const Info again = info("RIGI");
    EXPECT_EQ(again.npg, 8);
    EXPECT_EQ(again.jpoids, rigi.jpoids);
    EXPECT_EQ(s.ca_elrefe_cache[0].key, key("MECA_HEXA8", "HE8", "RIGI"));
    EXPECT_EQ(s.ca_elrefe_cache[4].key, key("MECA_HEXA8", "HE8", "NOEU"));
}

TEST(ReferenceElementQueries, LinearCounterpart) {
    Int ndim, nnol, nno, nnos, npg, jpoids, jvfl, jvf, jdfdel, jdfde, jganol, jgano;
    const auto ask = [&] { elrefv("NOEU", ndim, nnol, nno, nnos, npg, jpoids, jvfl, jvf, jdfdel, jdfde, jganol, jgano); };
    // A linear element is its own counterpart: the same data twice.
    run_element_of("MECA_FACE4");
    ask();
    EXPECT_EQ(nnol, 4);
    EXPECT_EQ(nno, 4);
    EXPECT_EQ(ndim, 2);
    EXPECT_EQ(npg, 4);
    EXPECT_EQ(jvfl, jvf);
    EXPECT_EQ(jdfdel, jdfde);
    EXPECT_EQ(jganol, jgano);
    // The element types of the catalogue declare their own reference element
    // only: the question on the counterpart names it, and stops.
    struct Case {
        const char *te, *linear;
    };
    const Case cases[] = {{"MECA_FACE8", "QU4"},  {"MECA_FACE6", "TR3"},   {"MECA_HEXA20", "HE8"},
                          {"MECA_TETRA10", "TE4"}, {"MECA_PENTA15", "PE6"}, {"MECA_PYRAM13", "PY5"}};
    for (const auto& c : cases) {
        run_element_of(c.te);
        const FatalSeen seen = run_expecting_fatal(ask);
        EXPECT_EQ(seen.key, "CALCUL_43") << c.te;
        const std::string key = std::string(K16(c.te).view()) + std::string(K8(c.linear).view()) + "NOEU";
        EXPECT_NE(seen.printed.find(key), std::string::npos) << seen.printed;
    }
    for (const char* te : {"MECA_FACE9", "MECA_HEXA27", "MECA_FACE7"}) {
        run_element_of(te);
        const FatalSeen seen = run_expecting_fatal(ask);
        EXPECT_EQ(seen.key, "DVP_1") << te;
        K8 main;
        calcul_state().ca_iactif = 3;
        elref1(main);
        EXPECT_NE(seen.printed.find("No linear reference: " + std::string(main.view())), std::string::npos)
            << seen.printed;
    }
}

TEST(ReferenceElementQueries, Refusals) {
    run_element_of("MECA_HEXA8");
    const FatalSeen unknown = run_expecting_fatal([] { info("MASS"); });
    EXPECT_EQ(unknown.key, "CALCUL_43");
    EXPECT_NE(unknown.printed.find("MECA_HEXA8      HE8     MASS"), std::string::npos) << unknown.printed;
    K8 refs[1];
    Int n = 0;
    EXPECT_KERNEL_ASSERT(elref2("MECA_HEXA8", 0, refs, n), "ntrou .le. dim");
    EXPECT_KERNEL_ASSERT(elref2("NO_SUCH_TYPE", 1, refs, n), "nute .gt. 0");
    calcul_state().ca_iactif = 1;  // outside any element routine
    K8 main;
    EXPECT_KERNEL_ASSERT(elref1(main), "calcul_status() .eq. 3");
    EXPECT_KERNEL_ASSERT(info("RIGI"), "calcul_status() .eq. 3");
    calcul_init();
}

TEST(ReferenceElementQueries, MaterialFamilies) {
    CalculState& s = calcul_state();
    K8 names[3];
    Int nfpg = -1;
    s.ca_nfpg = 0;  // an element type without a material list
    fmater(3, nfpg, names);
    EXPECT_EQ(nfpg, 0);
    JvSpan<K8> list;
    wkvect("&&RE.FPG_LISTE", "V V K8", 2, list);
    list(1) = K8("RIGI");
    list(2) = K8("NOEU");
    jeveuo("&&RE.FPG_LISTE", "L", s.ca_jfpgl);
    s.ca_nfpg = 2;
    fmater(3, nfpg, names);
    ASSERT_EQ(nfpg, 2);
    EXPECT_EQ(names[0], K8("RIGI"));
    EXPECT_EQ(names[1], K8("NOEU"));
    EXPECT_KERNEL_ASSERT(fmater(1, nfpg, names), "nbfmax .ge. ca_nfpg_");
    jedetr("&&RE.FPG_LISTE");
}
