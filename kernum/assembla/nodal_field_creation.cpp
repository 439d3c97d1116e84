// Creation of nodal fields on an equation numbering.
#include "assembla/nodal_field_creation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/unique_names.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "vb/text.h"

namespace {

// Copy of numbering nume for the quantity of scalar type tsca, named after
// the field: characters 1-8 of the field, ".NUME", a base-36 counter,
// reusing the copy made just before when it is identical.
K19 numbering_for_type(const K19& nume, std::string_view field, std::string_view base, std::string_view tsca) {
    K8 gd;
    dismoi("NOM_GD", nume, "NUME_EQUA", {.repk = gd});
    gd[5] = tsca.empty() ? ' ' : tsca[0];
    K24 name("12345678.NUME000000.PRNO");
    gnomsd(field.substr(0, std::min<std::size_t>(8, field.size())), name, 14, 19);
    const K19 copy(name.sub(1, 19));
    copisd("NUME_EQUA", base, nume, copy);
    JvSpan<K24> refn;
    jeveuo(std::string(copy.view()) + ".REFN", "E", refn);
    refn(2) = K24(gd.view());
    K19 shared = copy;
    reuse_previous_numbering(shared);
    return shared;
}

}  // namespace

bool reuse_previous_numbering(K19& nume) {
    K24 previous(nume.view());
    if (!gnomsd_previous(previous, 14, 19)) return false;
    const K19 prev(previous.sub(1, 19));
    Int iret = 0;
    exisd("NUME_EQUA", prev, iret);
    if (iret == 0 || !idensd("NUME_EQUA", nume, prev)) return false;
    detrsd("NUME_EQUA", nume);
    nume = prev;
    return true;
}

void vtcreb(std::string_view field_nodez, std::string_view base, std::string_view type_scalz, const VtcrebArgs& a) {
    const K19 field(field_nodez);
    const char b = base.empty() ? ' ' : base[0];
    Int nbz = 1;
    if (a.nbz && a.vchamz)
        nbz = *a.nbz;
    else
        ASSERT_T(!a.nbz && !a.vchamz, ".False.");
    if (a.nbz) ASSERT_T(nbz > 1, "nbz .gt. 1");

    K19 nume;
    K8 mesh;
    Int neq = 0;
    if (a.nume_ddlz) {
        K24 r;
        dismoi("NUME_EQUA", *a.nume_ddlz, "NUME_DDL", {.repk = r});
        nume = r.sub(1, 19);
        dismoi("NB_EQUA", *a.nume_ddlz, "NUME_DDL", {.repi = &neq});
        dismoi("NOM_MAILLA", *a.nume_ddlz, "NUME_DDL", {.repk = mesh});
    } else {
        ASSERT(a.meshz && a.nume_equaz && a.idx_gdz && a.nb_equa_inz);
        nume = *a.nume_equaz;
        mesh = *a.meshz;
        neq = *a.nb_equa_inz;
    }
    const K8 tsca(type_scalz.substr(0, std::min<std::size_t>(3, type_scalz.size())));
    K8 tsca_nume;
    dismoi("TYPE_SCA", nume, "NUME_EQUA", {.repk = tsca_nume});
    if (tsca.sub(1, 3) != tsca_nume.sub(1, 3)) nume = numbering_for_type(nume, field.view(), base, tsca.view());
    if (neq == 0 && !isParallelMesh(mesh)) ASSERT_T(false, "VIMBO_FALSE");

    std::vector<K19> names;
    if (nbz == 1) {
        names.push_back(field);
    } else {
        JvSpan<K24> list;
        jeveuo(*a.vchamz, "L", list);
        for (Int i = 1; i <= nbz; ++i) names.emplace_back(list(i).sub(1, 19));
    }
    const std::string key = std::string(1, b) + " V ";
    for (const K19& f : names) {
        const std::string n(f.view());
        JvSpan<K24> refe;
        wkvect(n + ".REFE", key + "K24", 4, refe);
        jeecra(n + ".REFE", "DOCU", "CHNO");
        refe(2) = K24(nume.view());
        Int addr = 0;
        wkvect(n + ".VALE", key + std::string(tsca.trimmed()), std::max<Int>(neq, 1), addr);
        jeecra(n + ".VALE", "LONUTI", neq);
    }
    if (a.nb_equa_outz) *a.nb_equa_outz = neq;
}
