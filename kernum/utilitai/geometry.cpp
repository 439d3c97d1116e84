// Geometric utilities of elements and meshes.
#include "utilitai/geometry.h"

#include <cmath>

#include "machine_constants.h"
#include "vb/text.h"

namespace plateGeom_module {

void checkplaneity(JvSpan<const double> coor, double tol, Int& code, double& dist, double& warp) {
    auto pt = [&](Int k, Int i) { return coor(3 * (k - 1) + i); };
    double u[3], v[3], w[3];
    for (Int i = 1; i <= 3; ++i) {
        u[i - 1] = pt(2, i) - pt(1, i);
        v[i - 1] = pt(3, i) - pt(1, i);
        w[i - 1] = pt(4, i) - pt(1, i);
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    code = 0;
    dist = 0.0;
    warp = 0.0;
    if (nn < r8miem()) {
        code = 1;
        return;
    }
    const double d = (w[0] * n[0] + w[1] * n[1] + w[2] * n[2]) / nn;
    const double r = d / std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (std::abs(r) > tol) {
        code = 3;
        dist = std::abs(d);
        warp = r * 100.0;
    }
}

}  // namespace plateGeom_module

double dis2no(JvSpan<const double> coor, Int a, Int b) {
    double s = 0.0;
    for (Int i = 1; i <= 3; ++i) {
        const double d = coor(3 * (b - 1) + i) - coor(3 * (a - 1) + i);
        s += d * d;
    }
    return std::sqrt(s);
}

void utidea(std::string_view nomail, Int& itype, Int versio) {
    struct Row {
        const char* names[2];
        Int v5;
        Int other;
    };
    static constexpr Row table[] = {
        {{"POI1", nullptr}, 161, 161},     {{"SEG2", "SEG4"}, 21, 21},       {{"SEG3", nullptr}, 24, 24},
        {{"TRIA3", nullptr}, 91, 74},      {{"TRIA6", "TRIA7"}, 92, 72},     {{"TRIA9", nullptr}, 73, 73},
        {{"QUAD4", nullptr}, 94, 71},      {{"QUAD8", "QUAD9"}, 95, 75},     {{"QUAD12", nullptr}, 76, 76},
        {{"TETRA4", nullptr}, 111, 111},   {{"TETRA10", nullptr}, 118, 118}, {{"PENTA6", nullptr}, 112, 112},
        {{"PENTA15", "PENTA18"}, 113, 113}, {{"HEXA8", nullptr}, 115, 115},   {{"HEXA20", "HEXA27"}, 116, 116},
        {{"PYRAM5", nullptr}, 6000, 6000}, {{"PYRAM13", nullptr}, 6001, 6001},
    };
    itype = 0;
    for (const Row& r : table)
        for (const char* nm : r.names)
            if (nm && feq(nomail, nm)) {
                itype = versio == 5 ? r.v5 : r.other;
                return;
            }
}
