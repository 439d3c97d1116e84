// Element-reference objects of the Gauss families of a reference element and
// the matrices that carry values from the points of a family to the nodes.
#include <string>
#include <vector>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/dense_solvers.h"

namespace {

// The element of degree one on the same vertices.
std::string_view vertex_element(std::string_view elrefa) {
    const K8 name(elrefa);
    for (const char* e : {"H20", "H27", "HE9"})
        if (name == e) return "HE8";
    for (const char* e : {"P15", "P18", "P21", "PE7"})
        if (name == e) return "PE6";
    for (const char* e : {"P13", "P19"})
        if (name == e) return "PY5";
    for (const char* e : {"T10", "T15"})
        if (name == e) return "TE4";
    for (const char* e : {"TR6", "TR7"})
        if (name == e) return "TR3";
    for (const char* e : {"QU8", "QU9"})
        if (name == e) return "QU4";
    for (const char* e : {"SE3", "SE4"})
        if (name == e) return "SE2";
    return elrefa;
}

}  // namespace

void inmat6(std::string_view elrefa, std::string_view fapg, JvSpan<double> mganos) {
    Int nno = 0, nnos = 0, ndim = 0, npg = 0, ndimpg = 0;
    elrfno(elrefa, {.nno = &nno, .nnos = &nnos, .ndim = &ndim});
    std::vector<double> xpg(3 * kMaxGaussPoints), poipg(kMaxGaussPoints);
    elraga(elrefa, fapg, ndimpg, npg, xpg.data(), poipg.data());
    ASSERT_T(npg <= kMaxFamilyPoints, "npg .le. MT_NBPGMX");
    ColMajor<double> v{mganos.data(), kMaxFamilyPoints, kMaxNodes};
    for (Int s = 1; s <= kMaxNodes; ++s)
        for (Int p = 1; p <= kMaxFamilyPoints; ++p) v(p, s) = 0.0;
    const K8 fam(fapg);
    if (fam == "LOB5" || fam == "LOB7") {
        // Points along the thickness axis: lower face first, upper face last.
        for (Int s = 1; s <= nnos; ++s) v(s <= nnos / 2 ? 1 : npg, s) = 1.0;
        return;
    }
    if (K8(elrefa) == "QU4" && fam == "FIS2") {
        v(1, 1) = v(1, 4) = v(2, 2) = v(2, 3) = 1.0;
        return;
    }
    // Least-squares fit of a field of degree one on the vertices to the
    // values at the points: A X = B, A = sum_p phi_p phi_p^T, B(:, p) = phi_p.
    const std::string_view lin = vertex_element(elrefa);
    std::vector<double> a(nnos * nnos, 0.0), b(nnos * npg);
    double phi[27];
    for (Int p = 1; p <= npg; ++p) {
        elrfvf(lin, {&xpg[ndim * (p - 1)], ndim}, {phi, 27});
        for (Int i = 0; i < nnos; ++i) {
            b[nnos * (p - 1) + i] = phi[i];
            for (Int j = 0; j < nnos; ++j) a[nnos * j + i] += phi[i] * phi[j];
        }
    }
    double det = 0.0;
    Int iret = 0;
    mgauss("NFVP", {a.data(), Int(a.size())}, {b.data(), Int(b.size())}, nnos, nnos, npg, det, iret);
    for (Int p = 1; p <= npg; ++p)
        for (Int s = 1; s <= nnos; ++s) v(p, s) = b[nnos * (p - 1) + s - 1];
}

void inmat5(std::string_view elrefa, Int nno, Int nnos, Int npg, JvSpan<const double> mganos, JvSpan<double> mgano2) {
    const ColMajor<const double> v{mganos.data(), kMaxFamilyPoints, kMaxNodes};
    ColMajor<double> m{mgano2.data(), kMaxFamilyPoints, kMaxNodes};
    for (Int n = 1; n <= kMaxNodes; ++n)
        for (Int p = 1; p <= kMaxFamilyPoints; ++p) m(p, n) = 0.0;
    for (Int s = 1; s <= nnos; ++s)
        for (Int p = 1; p <= npg; ++p) m(p, s) = v(p, s);
    if (nno == nnos) return;
    const K8 name(elrefa);
    // The extra node of these two carries no function: it gets no value.
    if (name == "HE9" || name == "PE7") return;
    // Every other non-vertex node lies at the centroid of some vertices: the
    // field of degree one there is their average (SE4: the weights 2/3, 1/3).
    double coor[81], phi[27];
    Int ndim = 0;
    elrfno(elrefa, {.ndim = &ndim, .nodeCoor = coor});
    for (Int n = nnos + 1; n <= nno; ++n) {
        elrfvf(vertex_element(elrefa), {&coor[3 * (n - 1)], 3}, {phi, 27});
        for (Int s = 1; s <= nnos; ++s)
            if (phi[s - 1] != 0.0)
                for (Int p = 1; p <= npg; ++p) m(p, n) += phi[s - 1] * v(p, s);
    }
}

void inmat4(std::string_view elrefa, Int nno, Int nnos, Int npg, std::string_view nofpg, JvSpan<double> mganos) {
    ASSERT_T(npg <= kMaxFamilyPoints, "npg .le. MT_NBPGMX");
    ASSERT_T(nno <= kMaxNodes, "nno .le. MT_NNOMAX");
    ASSERT_T(nnos <= kMaxNodes, "nnos .le. MT_NNOMAX");
    for (Int i = 1; i <= 2 + nno * npg; ++i) mganos(i) = 0.0;
    mganos(1) = double(nno);
    mganos(2) = double(npg);
    auto put = [&](Int n, Int p, double c) { mganos(2 + (n - 1) * npg + p) = c; };
    const K8 fam(nofpg);
    if (npg == 1) {
        for (Int n = 1; n <= nno; ++n) put(n, 1, 1.0);
        return;
    }
    if (fam == "NOEU") {
        ASSERT_T(nno == npg, "nno .eq. npg");
        for (Int n = 1; n <= nno; ++n) put(n, n, 1.0);
        return;
    }
    const Int size = kMaxFamilyPoints * kMaxNodes;
    std::vector<double> vert(size, 0.0), node(size, 0.0);
    if (fam == "NOEU_S") {
        ASSERT_T(nnos == npg, "nnos .eq. npg");
        for (Int s = 0; s < nnos; ++s) vert[s * kMaxFamilyPoints + s] = 1.0;
    } else {
        inmat6(elrefa, nofpg, {vert.data(), size});
    }
    inmat5(elrefa, nno, nnos, npg, {vert.data(), size}, {node.data(), size});
    for (Int n = 1; n <= nno; ++n)
        for (Int p = 1; p <= npg; ++p) put(n, p, node[(n - 1) * kMaxFamilyPoints + p - 1]);
}

void jni002(std::string_view elrefa, Int nmaxob, TextTable liobj, Int& nbobj) {
    nbobj = 2;
    ASSERT_T(nmaxob > nbobj, "nmaxob .gt. nbobj");
    const std::string prefix = "&INEL." + std::string(K8(elrefa).view());
    const std::string nomi = prefix + ".ELRA_I", nomr = prefix + ".ELRA_R";
    fassign(liobj(1), nomi);
    fassign(liobj(2), nomr);
    Int iret = 0;
    jeexin(nomi, iret);
    if (iret != 0) return;

    Int nbfpg = 0, ndim = 0, nno = 0, nnos = 0;
    K8 nofpg[kMaxFamilies];
    Int nbpg[kMaxFamilies] = {};
    elraca(elrefa, {.nbfpg = &nbfpg, .fapg = nofpg, .nbpg = nbpg, .ndim = &ndim, .nno = &nno, .nnos = &nnos});
    ASSERT_T(ndim >= 0 && ndim <= 3, "(ndim .ge. 0) .and. (ndim .le. 3)");
    ASSERT_T(nno > 0 && nno <= kMaxNodes, "(nno .gt. 0) .and. (nno .le. MT_NNOMAX)");
    ASSERT_T(nbfpg > 0 && nbfpg <= kMaxFamilies, "(nbfpg .gt. 0) .and. (nbfpg .le. MT_NBFAMX)");

    JvSpan<Int> vi;
    wkvect(nomi, "V V I", 4 + nbfpg, vi);
    vi(1) = ndim;
    vi(2) = nbfpg;
    vi(3) = nno;
    vi(4) = nnos;
    Int lonr = 0;
    for (Int f = 1; f <= nbfpg; ++f) {
        const Int npg = nbpg[f - 1];
        ASSERT_T(npg > 0 && npg <= kMaxFamilyPoints, "(npg .gt. 0) .and. (npg .le. MT_NBPGMX)");
        vi(4 + f) = npg;
        lonr += npg * (ndim + nno * (ndim * ndim + ndim + 2) + 1) + 2;
    }
    JvSpan<double> vr;
    wkvect(nomr, "V V R", lonr, vr);

    std::vector<double> xpg(3 * kMaxGaussPoints), poipg(kMaxGaussPoints);
    double ff[27], dff[81], dff2[243];
    Int pos = 0;  // last position written
    for (Int f = 1; f <= nbfpg; ++f) {
        Int ndimpg = 0, npg = 0;
        elraga(elrefa, nofpg[f - 1].view(), ndimpg, npg, xpg.data(), poipg.data());
        for (Int p = 0; p < npg; ++p) vr(++pos) = poipg[p];
        for (Int i = 0; i < ndim * npg; ++i) vr(++pos) = xpg[i];
        for (Int p = 0; p < npg; ++p) {
            elrfvf(elrefa, {&xpg[ndim * p], std::max<Int>(ndim, 1)}, {ff, 27});
            for (Int n = 0; n < nno; ++n) vr(++pos) = ff[n];
        }
        for (Int p = 0; p < npg; ++p) {
            Int nderiv = 0;
            elrfdf(elrefa, {&xpg[ndim * p], std::max<Int>(ndim, 1)}, {dff, 81}, {.ndim = &nderiv});
            ASSERT_T(nderiv == ndim, "nderiv .eq. ndim");
            for (Int n = 0; n < nno; ++n)
                for (Int i = 0; i < ndim; ++i) vr(++pos) = dff[3 * n + i];
        }
        for (Int p = 0; p < npg; ++p) {
            Int nderiv = 0, nno2 = 0;
            elrfd2(elrefa, {&xpg[ndim * p], std::max<Int>(ndim, 1)}, 243, {dff2, 243}, {.nno = &nno2, .ndim = &nderiv});
            if (nderiv != 0) {
                ASSERT_T(nderiv == ndim, "nderiv .eq. ndim");
                ASSERT_T(nno2 == nno, "nno2 .eq. nno");
            } else {
                ASSERT_T(nno2 == 0, "nno2 .eq. 0");
            }
            for (Int n = 0; n < nno; ++n)
                for (Int i = 0; i < ndim; ++i)
                    for (Int j = 0; j < ndim; ++j) vr(++pos) = nderiv != 0 ? dff2[9 * n + 3 * j + i] : r8vide();
        }
        inmat4(elrefa, nno, nnos, npg, nofpg[f - 1].view(), {&vr(pos + 1), 2 + nno * npg});
        pos += 2 + nno * npg;
    }
    ASSERT(pos == lonr);
}
