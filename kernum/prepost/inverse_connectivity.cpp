#include "prepost/inverse_connectivity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"
#include "supervis/utmess.h"
#include "vb/text.h"

void cncinv(std::string_view mesh, JvSpan<const Int> cells, Int nbCells, std::string_view base,
            std::string_view result) {
    jemarq();
    const std::string ma(K8(mesh).view());
    const K24 res(result);
    JvSpan<Int> dime;
    jeveuo(mesh_object(ma, MESH_DIME), "L", dime);
    const Int nbNodes = dime(DIME_NB_NODES);
    const Int nbListed = nbCells == 0 ? dime(DIME_NB_CELLS) : nbCells;
    if (nbNodes <= 0 || nbListed <= 0) {
        jedema();
        return;
    }
    ASSERT(base == "G" || base == "V");

    std::vector<Int> list(static_cast<std::size_t>(nbListed));
    for (Int k = 1; k <= nbListed; ++k) list[static_cast<std::size_t>(k - 1)] = nbCells == 0 ? k : cells(k);

    const K24 connex = mesh_object(ma, MESH_CONNEX);
    JvSpan<Int> loncum;
    jeveuo(jexatr(connex, "LONCUM"), "L", loncum);
    Int aconn = 0;
    jeveuo(connex, "L", aconn);

    // Count pass, then the offset of each node's member in the storage.
    std::vector<Int> offset(static_cast<std::size_t>(nbNodes) + 1, 0);
    for (const Int c : list) {
        for (Int p = loncum(c); p < loncum(c + 1); ++p) ++offset[static_cast<std::size_t>(zi(aconn + p - 1))];
    }
    Int total = 0;
    for (Int n = 1; n <= nbNodes; ++n) {
        const Int len = std::max<Int>(offset[static_cast<std::size_t>(n)], 1);
        offset[static_cast<std::size_t>(n)] = len;
        total += len;
    }

    jecrec(res, std::string(base.substr(0, 1)) + " V I", "NU", "CONTIG", "VARIABLE", nbNodes);
    jeecra(res, "LONT", total);
    for (Int n = 1; n <= nbNodes; ++n) {
        jecroc(jexnum(res, n));
        jeecra(jexnum(res, n), "LONMAX", offset[static_cast<std::size_t>(n)]);
    }
    // offset(n) becomes the position before member n's first value.
    Int start = 0;
    for (Int n = 1; n <= nbNodes; ++n) {
        const Int len = offset[static_cast<std::size_t>(n)];
        offset[static_cast<std::size_t>(n)] = start;
        start += len;
    }
    Int ares = 0;
    jeveuo(res, "E", ares);
    for (Int i = 1; i <= total; ++i) zi(ares + i - 1) = 0;

    for (Int k = 1; k <= nbListed; ++k) {
        const Int c = list[static_cast<std::size_t>(k - 1)];
        for (Int p = loncum(c); p < loncum(c + 1); ++p) {
            Int& pos = offset[static_cast<std::size_t>(zi(aconn + p - 1))];
            ++pos;
            zi(ares + pos - 1) = k;
        }
    }
    jedema();
}
