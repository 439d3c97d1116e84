// Antecedents of a mesh node by a rigid motion.
#include <cmath>
#include <string>

#include "jeveux/jeveux.h"
#include "supervis/keyword_readers.h"
#include "utilitai/data_structures.h"
#include "utilitai/geometry.h"
#include "vb/text.h"

void antece(Int ino, std::string_view noma, JvSpan<const double> motion, double& dist_refe, double tole, Int& nbant,
            Int& ante) {
    jemarq();
    Int n = 0;
    double dist = 0.0;
    getvr8("", "DIST_REFE", {.scal = &dist, .nbret = &n});
    if (n == 1) dist_refe = dist;
    const K8 mesh(noma);
    Int nbno = 0;
    dismoi("NB_NO_MAILLA", mesh, "MAILLAGE", {.repi = &nbno});
    JvSpan<double> xyz;
    jeveuo(std::string(mesh.view()) + ".COORDO    .VALE", "L", xyz);
    const double ca = std::cos(motion(4)), sa = std::sin(motion(4));
    const double cb = std::cos(motion(5)), sb = std::sin(motion(5));
    const double cg = std::cos(motion(6)), sg = std::sin(motion(6));
    const double r[3][3] = {{ca * cb, ca * sb * sg - sa * cg, ca * sb * cg + sa * sg},
                            {sa * cb, sa * sb * sg + ca * cg, sa * sb * cg - ca * sg},
                            {-sb, cb * sg, cb * cg}};
    const double x0[3] = {xyz(3 * ino - 2), xyz(3 * ino - 1), xyz(3 * ino)};
    nbant = 0;
    for (Int i = 1; i <= nbno; ++i) {
        double d2 = 0.0;
        for (int a = 0; a < 3; ++a) {
            const double p = r[a][0] * xyz(3 * i - 2) + r[a][1] * xyz(3 * i - 1) + r[a][2] * xyz(3 * i) + motion(a + 1);
            d2 += (p - x0[a]) * (p - x0[a]);
        }
        if (std::sqrt(d2) < tole * dist_refe) {
            ++nbant;
            ante = i;
        }
    }
    jedema();
}
