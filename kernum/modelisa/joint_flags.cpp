// Node flags of a mesh completed across the joints of a distributed mesh.
#include "modelisa/joint_flags.h"

#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "utilitai/ds_reading.h"

void addPhantomNodesFromCells(std::string_view mesh, JvSpan<Int4> flags) {
    // Joint objects: the mesh name, ".JOIN", blanks up to 19 characters.
    const std::string join = std::string(K8(mesh).view()) + ".JOIN      ";
    Int exists = 0;
    jeexin(join + ".DOMJ", exists);
    if (exists == 0) return;
    jemarq();
    JvSpan<Int> domj;
    JvSpan<Int4> pgid, gcom;
    jeveuo(join + ".DOMJ", "L", domj);
    jeveuo(join + ".PGID", "L", pgid);
    jeveuo(join + ".GCOM", "L", gcom);
    const Int nbJoin = domj.size();
    // Exchange plan: joint and tag of each exchange, so that both sides of
    // every joint meet.
    std::vector<Int> order(static_cast<std::size_t>(nbJoin), -1), tag(order.size(), -1);
    build_tree_comm(domj.data(), nbJoin, pgid.data(), gcom(1), order.data(), tag.data());
    const std::string send = join + ".SEND", recv = join + ".RECV";
    std::vector<Int4> out, in;
    for (Int i = 0; i < nbJoin; ++i) {
        const Int j = order[static_cast<std::size_t>(i)];
        if (j <= 0) continue;
        const Int4 proc = pgid(domj(j) + 1);
        JvSpan<Int> pairsOut, pairsIn;
        jeveuo(jexnum(send, j), "L", pairsOut);
        jeveuo(jexnum(recv, j), "L", pairsIn);
        const Int nbOut = pairsOut.size() / 2, nbIn = pairsIn.size() / 2;
        out.assign(static_cast<std::size_t>(nbOut), 0);
        in.assign(static_cast<std::size_t>(nbIn), 0);
        for (Int k = 1; k <= nbOut; ++k) out[static_cast<std::size_t>(k - 1)] = flags(pairsOut(2 * k - 1));
        const auto t = static_cast<Int4>(tag[static_cast<std::size_t>(i)]);
        vbmpi_sendrecv_i4(out.data(), static_cast<Int4>(nbOut), proc, t, in.data(), static_cast<Int4>(nbIn), proc, t,
                          gcom(1));
        for (Int k = 1; k <= nbIn; ++k) {
            Int4& f = flags(pairsIn(2 * k - 1));
            f = std::max(f, in[static_cast<std::size_t>(k - 1)]);
        }
    }
    jedema();
}

bool isParallelMesh(std::string_view mesh) { return dsread::parallel_mesh(mesh); }
