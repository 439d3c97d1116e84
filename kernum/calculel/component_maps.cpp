// Components a field carries: the union of the coded components of its nodes,
// element groups or zones, and the maps between the catalogue numbering and
// the field's compact numbering.
#include <array>
#include <string>

#include "calculel/coded_components.h"
#include "calculel/field_components.h"
#include "jeveux/jeveux.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"

namespace {

constexpr Int kMaxCoded = 200;
using Coded = std::array<Int, kMaxCoded>;

void merge(Coded& all, const Int* dg, Int nec) {
    for (Int i = 0; i < nec; ++i) all[std::size_t(i)] |= dg[i];
}

// Nodal field: every node of the numbering's mesh block that has components.
bool union_of_nodes(const K19& field, Int nec, Coded& all) {
    K8 mesh;
    dismoi("NOM_MAILLA", field, "CHAM_NO", {.repk = mesh});
    const bool parallel = isParallelMesh(mesh);
    Int nbno = 0;
    dismoi("NB_NO_MAILLA", mesh, "MAILLAGE", {.repi = &nbno});
    K24 nume;
    dismoi("NUME_EQUA", field, "CHAM_NO", {.repk = nume});
    JvSpan<Int> prno;
    jeveuo(jexnum(std::string(nume.sub(1, 19)) + ".PRNO", 1), "L", prno);
    for (Int ino = 1; ino <= nbno; ++ino) {
        const Int at = (ino - 1) * (nec + 2);
        if (prno(at + 2) != 0) merge(all, &prno(at + 3), nec);
    }
    return parallel;
}

// Cell field: the local mode of each element group that carries values.
bool union_of_groups(const K19& field, Int nec, Int igd, Coded& all) {
    K8 mesh;
    dismoi("NOM_MAILLA", field, "CHAMP", {.repk = mesh});
    const bool parallel = isParallelMesh(mesh);
    JvSpan<Int> celd;
    jeveuo(std::string(field.view()) + ".CELD", "L", celd);
    JvSpan<Int> modeloc, loncum;
    jeveuo("&CATA.TE.MODELOC", "L", modeloc);
    jeveuo(jexatr("&CATA.TE.MODELOC", "LONCUM"), "L", loncum);
    for (Int igr = 1; igr <= celd(2); ++igr) {
        const Int mode = celd(celd(4 + igr) + 2);
        if (mode == 0) continue;
        const Int m = loncum(mode) - 1;  // word w of the mode is modeloc(m + w)
        ASSERT_T(modeloc(m + 1) <= 3, "zi(jmolo-1+1) .le. 3");
        ASSERT_T(modeloc(m + 2) == igd, "zi(jmolo-1+2) .eq. idx_gd");
        const Int w4 = modeloc(m + 4);
        const Int npt = w4 % 10000;
        for (Int p = 1; p <= npt; ++p) {
            const Int first = w4 > 10000 ? 5 + (p - 1) * nec : 5;
            merge(all, &modeloc(m + first), nec);
        }
    }
    return parallel;
}

// Constant field by zone: every zone in use whose first word is not 0.
bool union_of_zones(const K19& field, Int nec, Coded& all) {
    K8 mesh;
    dismoi("NOM_MAILLA", field, "CARTE", {.repk = mesh});
    const bool parallel = isParallelMesh(mesh);
    JvSpan<Int> desc;
    jeveuo(std::string(field.view()) + ".DESC", "L", desc);
    const Int nmax = desc(2);
    for (Int z = 1; z <= desc(3); ++z) {
        if (desc(3 + 2 * z - 1) == 0) continue;
        merge(all, &desc(3 + 2 * nmax + (z - 1) * nec + 1), nec);
    }
    return parallel;
}

void union_of_geometry(const K19& field, Int nec, Coded& all) {
    const std::string desc = std::string(field.view()) + ".DESC";
    JvSpan<Int> d;
    jeveuo(desc, "L", d);
    ASSERT_T(d(2) == -3, "zi(jdesc-1+2) == -3");
    Int len = 0;
    jelira(desc, "LONMAX", len);
    ASSERT_T(len == 2 + nec, "long .eq. (2+nb_ec)");
    merge(all, &d(3), nec);
}

}  // namespace

void cmpcha(std::string_view field, JvSpan<K8>& cmp_name, JvSpan<Int>& cata_to_field, JvSpan<Int>& field_to_cata,
            const CmpchaOpt& opt) {
    jemarq();
    const K19 f(field);
    K32 type;
    dismoi("TYPE_CHAMP", f, "CHAMP", {.repk = type});
    const std::string_view t4 = type.sub(1, 4);
    K8 gd;
    if (t4 == "NOEU")
        dismoi("NOM_GD", f, "CHAM_NO", {.repk = gd});
    else if (t4.substr(0, 2) == "EL")
        dismoi("NOM_GD", f, "CHAM_ELEM", {.repk = gd});
    else if (t4 == "CART")
        dismoi("NOM_GD", f, "CARTE", {.repk = gd});
    else if (t4 == "GEOM")
        gd = std::string_view("GEOM_R");
    else
        ASSERT_T(false, ".false.");
    Int nec = 0, nb_cmp_mx = 0, igd = 0;
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    dismoi("NB_CMP_MAX", gd, "GRANDEUR", {.repi = &nb_cmp_mx});
    dismoi("NUM_GD", gd, "GRANDEUR", {.repi = &igd});
    ASSERT_T(nec <= kMaxCoded, "nb_ec .le. 200");
    JvSpan<K8> cata;
    jeveuo(jexnum("&CATA.GD.NOMCMP", igd), "L", cata);

    Coded all{};
    bool parallel = false;
    if (t4 == "NOEU")
        parallel = union_of_nodes(f, nec, all);
    else if (t4.substr(0, 2) == "EL")
        parallel = union_of_groups(f, nec, igd, all);
    else if (t4 == "CART")
        parallel = union_of_zones(f, nec, all);
    else
        union_of_geometry(f, nec, all);

    vb_allocate(nb_cmp_mx, cata_to_field);
    Int nb_cmp = 0;
    for (Int i = 1; i <= nb_cmp_mx; ++i) {
        cata_to_field(i) = exisdg(all.data(), i) ? ++nb_cmp : 0;
    }
    if (!parallel) ASSERT_T(nb_cmp != 0, "nb_cmp .ne. 0");
    if (nb_cmp > 0) {
        vb_allocate(nb_cmp, field_to_cata);
        vb_allocate(nb_cmp, cmp_name);
        Int k = 0;
        for (Int i = 1; i <= nb_cmp_mx; ++i) {
            if (cata_to_field(i) == 0) continue;
            ++k;
            field_to_cata(k) = i;
            cmp_name(k) = cata(i);
        }
        ASSERT_T(k == nb_cmp, "kcmp .eq. nb_cmp");
    }
    if (opt.nb_cmp) *opt.nb_cmp = nb_cmp;
    if (opt.nb_cmp_mx) *opt.nb_cmp_mx = nb_cmp_mx;
    jedema();
}
