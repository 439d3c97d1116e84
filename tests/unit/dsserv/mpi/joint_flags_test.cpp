// Node flags of a distributed mesh completed across its joints: every
// process has a joint with every other one, sends the flag of its node 1 and
// receives into node 2 + (rank of the neighbour). Run on 1, 2 and 4 processes.
#include <mpi.h>

#include <vector>

#include "../ds_fixture.h"
#include "jeveux/jeveux.h"
#include "modelisa/joint_flags.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"

namespace {

struct Place {
    Int rank = 0, size = 1;
    Place() { vbmpi_info({.rank = &rank, .size = &size}); }
};

// Joint objects of mesh "MJ": one joint per other process, domain d on rank d.
void make_joints() {
    const auto [rank, size] = Place();
    const std::string join = "MJ      .JOIN      ";
    std::vector<Int> doms;
    for (Int q = 0; q < size; ++q)
        if (q != rank) doms.push_back(q);
    const Int nbJoin = static_cast<Int>(doms.size());
    if (nbJoin == 0) return;  // one process: a mesh without joints
    JvSpan<Int> domj;
    wkvect(join + ".DOMJ", "V V I", nbJoin, domj);
    for (Int j = 1; j <= nbJoin; ++j) domj(j) = doms[static_cast<std::size_t>(j - 1)];
    JvSpan<Int4> pgid, gcom;
    wkvect(join + ".PGID", "V V S", size, pgid);
    for (Int d = 0; d < size; ++d) pgid(d + 1) = static_cast<Int4>(d);
    wkvect(join + ".GCOM", "V V S", 1, gcom);
    MPI_Fint comm = 0;
    vbmpi_comm("GET", comm);
    gcom(1) = comm;
    for (const char* kind : {".SEND", ".RECV"}) {
        const std::string coll = join + kind;
        jecrec(coll, "V V I", "NU", "DISPERSE", "VARIABLE", nbJoin);
        for (Int j = 1; j <= nbJoin; ++j) {
            jecroc(jexnum(coll, j));
            jeecra(jexnum(coll, j), "LONMAX", 2);
            JvSpan<Int> pair;
            jeveuo(jexnum(coll, j), "E", pair);
            pair(1) = std::string(kind) == ".SEND" ? 1 : 2 + domj(j);
            pair(2) = -1;  // the neighbour's number of the node: not read
        }
    }
}

TEST(JointFlags, NeighbourFlagsTakenByMaximum) {
    jemarq();
    make_joints();
    const auto [rank, size] = Place();
    // Node 1: own flag rank + 1; node 2 + q: 0, except 100 for q = 0.
    std::vector<Int4> flags(static_cast<std::size_t>(size) + 1, 0);  // node n at n - 1
    flags[0] = static_cast<Int4>(rank + 1);
    flags[1] = 100;
    addPhantomNodesFromCells("MJ", {flags.data(), static_cast<Int>(flags.size())});
    EXPECT_EQ(flags[0], rank + 1);
    for (Int q = 0; q < size; ++q) {
        const Int4 expected = q == rank ? (q == 0 ? 100 : 0) : (q == 0 ? 100 : static_cast<Int4>(q + 1));
        EXPECT_EQ(flags[static_cast<std::size_t>(1 + q)], expected) << "rank " << rank << ", neighbour " << q;
    }
    jedetc("V", "MJ      .JOIN", 1);
    jedema();
}

}  // namespace
