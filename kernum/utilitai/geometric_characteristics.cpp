#include "utilitai/geometric_characteristics.h"

#include <algorithm>
#include <array>
#include <string>

#include "jeveux/jeveux.h"
#include "mesh/mesh_queries.h"
#include "modelisa/mesh.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/tables.h"

void cargeo(std::string_view mesh) {
    jemarq();
    const K8 ma(mesh);
    K8 base;
    jeveba(mesh_object(ma, MESH_DIME), base);
    const std::string_view bas1 = base.view().substr(0, 1);
    ASSERT_T(bas1 == "G" || bas1 == "V", "bas1 .eq. 'G' .or. bas1 .eq. 'V'");

    // Bounds x, y, z: minima then maxima.
    std::array<double, 3> low{}, high{};
    const Int nbno = mesh_nb_nodes(ma);
    if (nbno > 0) {
        JvSpan<double> coor;
        jeveuo(mesh_object(ma, MESH_COORDO_VALE), "L", coor);
        for (Int i = 0; i < 3; ++i) low[i] = high[i] = coor(1 + i);
        for (Int n = 2; n <= nbno; ++n) {
            for (Int i = 0; i < 3; ++i) {
                const double x = coor(3 * (n - 1) + 1 + i);
                low[i] = std::min(low[i], x);
                high[i] = std::max(high[i], x);
            }
        }
    }
    if (dsread::parallel_mesh(ma)) {
        for (double& v : low) vbmpi_comm_vect("MPI_MIN", "R", {.scr = &v});
        for (double& v : high) vbmpi_comm_vect("MPI_MAX", "R", {.scr = &v});
    }
    std::array<double, 8> values{low[0], high[0], low[1], high[1], low[2], high[2], 0.0, 0.0};
    Int nbpar = 6;
    if (dsread::exists(mesh_object(ma, MESH_CONNEX))) {
        mesh_module::compminmaxedges(ma, values[6], values[7]);
        nbpar = 8;
    }

    if (!dsread::exists(mesh_object(ma, MESH_LTNT))) ltcrsd(ma, bas1);
    K19 table;
    ltnotb(ma, "CARA_GEOM", table);
    detrsd("TABLE", table);
    tbcrsd(table, bas1);
    std::array<K24, 8> names{K24("X_MIN"), K24("X_MAX"), K24("Y_MIN"), K24("Y_MAX"),
                             K24("Z_MIN"), K24("Z_MAX"), K24("AR_MIN"), K24("AR_MAX")};
    std::array<K8, 8> types;
    types.fill(K8("R"));
    tbajpa(table, nbpar, TextTable::of(names.data(), 8), TextTable::of(types.data(), 8));
    tbajli(table, nbpar, TextTable::of(names.data(), 8), {}, {values.data(), nbpar}, {}, TextTable{}, 0);
    jedema();
}

void mai2a3(std::string_view mesh) {
    jemarq();
    const K8 ma(mesh);
    JvSpan<Int> dime;
    jeveuo(mesh_object(ma, MESH_DIME), "E", dime);
    if (dime(DIME_SPACE_DIM) == 2) {
        K8 zzero;
        dismoi("Z_ZERO", ma, "MAILLAGE", {.repk = zzero});
        if (zzero == "NON") dime(DIME_SPACE_DIM) = 3;
    }
    jedema();
}
