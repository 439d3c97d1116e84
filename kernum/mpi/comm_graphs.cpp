// Communication graphs: the order and the tags of the pairwise exchanges
// between processes that share joints, such that every exchange finds its
// partner and pairs of disjoint processes exchange at the same time.
#include <algorithm>
#include <vector>

#include "jeveux/jeveux.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "supervis/utmess.h"

void build_tree_comm(const Int* domdist, Int nbdom, const Int4* pgid, MPI_Fint comm, Int* order, Int* tag) {
    // No communicator (no joint recorded): nothing to agree on.
    if (comm == -1) return;
    jemarq();
    MPI_Fint saved = 0;
    vbmpi_comm("GET", saved);
    vbmpi_comm("SET", comm);
    Int4 rank4 = 0, nbproc4 = 1;
    vbmpi_info_wrap(comm, rank4, nbproc4);
    const Int rank = rank4;
    const auto nbproc = static_cast<std::size_t>(nbproc4);
    for (Int k = 0; k < nbdom; ++k) {
        order[k] = -1;
        tag[k] = -1;
    }

    // Neighbours of higher rank: the pairs this process starts.
    std::vector<Int> above;
    for (Int k = 0; k < nbdom; ++k) {
        const Int dom = domdist[k];
        ASSERT(dom >= 0);
        const Int proc = pgid[dom];
        if (proc > rank) above.push_back(proc);
    }
    std::sort(above.begin(), above.end());

    const Int npair = static_cast<Int>(above.size());
    std::vector<Int> counts(nbproc, 0);
    vbmpi_allgather_i(&npair, 1, counts.data(), 1, comm);
    const Int maxcount = *std::max_element(counts.begin(), counts.end());
    Int total = 0;
    std::vector<Int> offset(nbproc, 0);
    for (std::size_t p = 0; p < nbproc; ++p) {
        offset[p] = total;
        total += counts[p];
    }

    if (total > 0 && maxcount > 0) {
        std::vector<Int> padded(static_cast<std::size_t>(maxcount), 0);
        std::copy(above.begin(), above.end(), padded.begin());
        std::vector<Int> gathered(nbproc * static_cast<std::size_t>(maxcount));
        vbmpi_allgather_i(padded.data(), static_cast<Int4>(maxcount), gathered.data(), static_cast<Int4>(maxcount),
                          comm);
        // Entries of process p: positions offset[p] .. offset[p] + counts[p] - 1.
        std::vector<Int> pairs(static_cast<std::size_t>(total));
        for (std::size_t p = 0; p < nbproc; ++p)
            for (Int e = 0; e < counts[p]; ++e)
                pairs[static_cast<std::size_t>(offset[p] + e)] = gathered[p * static_cast<std::size_t>(maxcount) + e];

        // Stages: in each one, a process takes part in at most one pair.
        std::vector<bool> used(static_cast<std::size_t>(total), false);
        std::vector<Int> remaining(counts);
        std::vector<bool> busy(nbproc);
        std::vector<Int> partners, tags;
        Int npaired = 0;
        while (npaired < total) {
            std::fill(busy.begin(), busy.end(), false);
            for (std::size_t p = 0; p < nbproc; ++p) {
                if (busy[p] || remaining[p] == 0) continue;
                for (Int e = offset[p]; e < offset[p] + counts[p]; ++e) {
                    const Int q = pairs[e];
                    if (used[e] || busy[q]) continue;
                    npaired += 1;
                    busy[p] = busy[q] = true;
                    remaining[p] -= 1;
                    used[e] = true;
                    if (rank == static_cast<Int>(p)) {
                        partners.push_back(q);
                        tags.push_back(npaired);
                    } else if (rank == q) {
                        partners.push_back(static_cast<Int>(p));
                        tags.push_back(npaired);
                    }
                    break;
                }
            }
        }
        const Int nb_comm_loc = static_cast<Int>(partners.size());
        ASSERT_T(nb_comm_loc == nbdom, "nb_comm_loc == nbdom");

        // Partner rank to joint number (from 1): the first joint held by that rank.
        for (Int i = 0; i < nb_comm_loc; ++i) {
            for (Int k = 0; k < nbdom; ++k) {
                if (pgid[domdist[k]] == partners[i]) {
                    order[i] = k + 1;
                    break;
                }
            }
            tag[i] = tags[i];
        }
    }

    vbmpi_comm("SET", saved);
    jedema();
}
