// Final grouping of the elements of a LIGREL (adalig, adalig_sd) and the
// cell-to-group map (cormgi).
#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "modelisa/model.h"
#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using dsread::nm;

namespace {

// Creates the contiguous collection name on base with members of the given
// numbers of elements (each member gets one more entry for its type).
void create_groups(const std::string& name, std::string_view base, const std::vector<Int>& sizes) {
    Int lont = 0;
    for (Int s : sizes) lont += s + 1;
    // The store wants room for one member at least: a LIGREL left without
    // group keeps an empty collection (no member in use).
    jecrec(name, std::string(base.substr(0, 1)) + " V I", "NU", "CONTIG", "VARIABLE",
           std::max<Int>(1, Int(sizes.size())));
    jeecra(name, "LONT", std::max<Int>(1, lont));
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        jecroc(jexnum(name, Int(g + 1)));
        jeecra(jexnum(name, Int(g + 1)), "LONMAX", sizes[g] + 1);
    }
}

// The provisional groups: the contiguous values and the cumulated lengths.
struct Groups {
    Int adr = 0, cum = 0, nb = 0;
    explicit Groups(std::string_view coll) {
        jelira(coll, "NUTIOC", nb);
        if (nb == 0) return;
        jeveuo(coll, "L", adr);
        jeveuo(jexatr(coll, "LONCUM"), "L", cum);
    }
    // Number of elements of group g, its k-th element, its type.
    Int size(Int g) const { return zi(cum + g) - zi(cum + g - 1) - 1; }
    Int elem(Int g, Int k) const { return zi(adr + zi(cum + g - 1) - 1 + k - 1); }
    Int type(Int g) const { return elem(g, size(g) + 1); }
};

Int group_size_limit() {
    const Int m = static_cast<Int>(jevtbl("TAILLE_GROUP_ELEM"));
    ASSERT_T(m >= 1, "nbelmx .ge. 1");
    return m;
}

}  // namespace

std::vector<Int> adalig_group_sizes(Int n, Int nbproc, Int max_size, bool distributed_mesh) {
    Int g = 0;
    if (!distributed_mesh) {
        const Int q = (n / nbproc) / max_size;
        g = nbproc * q * max_size < n ? nbproc * (q + 1) : nbproc * q;
    } else {
        const Int q = n / max_size;
        g = q * max_size < n ? q + 1 : q;
    }
    std::vector<Int> sizes;
    const Int r = n % g, s = n / g;
    for (Int j = 1; j <= g; ++j) sizes.push_back(j <= r ? s + 1 : s);
    return sizes;
}

void adalig(std::string_view ligrel, const AdaligOpt& opt) {
    jemarq();
    Int nbproc = 1;
    vbmpi_info({.size = &nbproc});
    const std::string lig = nm(ligrel, 19);
    const std::string liel = lig + ".LIEL";
    const std::string tmp = "&&ADALIG.LIEL";
    Int iret = 0;
    jeexin(liel, iret);
    Int nbgrel = 0;
    if (iret != 0) jelira(liel, "NUTIOC", nbgrel);
    if (nbgrel == 0) {
        jedema();
        return;
    }
    K8 mesh;
    dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
    const bool distributed = dsread::parallel_mesh(mesh.view());
    K8 base;
    jelira(liel, "CLAS", base);
    jedupo(liel, "V", tmp, false);
    jedetr(liel);

    // Element types in order of first appearance, with their counts.
    const Groups prov(tmp);
    std::vector<Int> types, counts;
    for (Int g = 1; g <= prov.nb; ++g) {
        const Int n = prov.size(g);
        if (n == 0) continue;
        const Int te = prov.type(g);
        auto it = std::find(types.begin(), types.end(), te);
        if (it == types.end()) {
            types.push_back(te);
            counts.push_back(n);
        } else {
            counts[std::size_t(it - types.begin())] += n;
        }
    }

    if (opt.partition) {
        adalig_sd(lig, *opt.partition, tmp, Int(types.size()), base.view().substr(0, 1),
                  {types.data(), Int(types.size())}, {counts.data(), Int(counts.size())});
    } else {
        const Int m = group_size_limit();
        std::vector<Int> ngroups, sizes;
        for (std::size_t k = 0; k < types.size(); ++k) {
            const auto s = adalig_group_sizes(counts[k], nbproc, m, distributed);
            ngroups.push_back(Int(s.size()));
            sizes.insert(sizes.end(), s.begin(), s.end());
        }
        create_groups(liel, base.view(), sizes);
        Int first = 0;  // groups of the types before the current one
        for (std::size_t k = 0; k < types.size(); ++k) {
            Int grp = first + 1, pos = 0;
            JvSpan<Int> member;
            jeveuo(jexnum(liel, grp), "E", member);
            for (Int g = 1; g <= prov.nb; ++g) {
                const Int n = prov.size(g);
                if (n == 0 || prov.type(g) != types[k]) continue;
                for (Int i = 1; i <= n; ++i) {
                    while (pos == member.size() - 1) {
                        member(member.size()) = types[k];
                        ++grp;
                        pos = 0;
                        jeveuo(jexnum(liel, grp), "E", member);
                    }
                    member(++pos) = prov.elem(g, i);
                }
            }
            // The type closes every group of the type, the empty ones too.
            for (; grp <= first + ngroups[k]; ++grp) {
                jeveuo(jexnum(liel, grp), "E", member);
                member(member.size()) = types[k];
            }
            first += ngroups[k];
        }
    }
    jedetr(tmp);
    jedema();
}

void adalig_wrap(std::string_view ligrel) { adalig(ligrel); }

void write_provisional_groups(std::string_view ligrel, std::string_view base, const std::vector<Int>& cells,
                              const std::vector<Int>& types, bool room_of_largest) {
    ASSERT_T(cells.size() == types.size(), "nb_cell .eq. nb_type");
    std::vector<Int> run_type, run_size;
    for (Int te : types) {
        if (run_type.empty() || run_type.back() != te) {
            run_type.push_back(te);
            run_size.push_back(0);
        }
        ++run_size.back();
    }
    const std::string liel = nm(ligrel, 19, ".LIEL");
    Int largest = 0;
    for (Int n : run_size) largest = std::max(largest, n);
    const Int nrun = Int(run_type.size());
    jecrec(liel, std::string(base.substr(0, 1)) + " V I", "NU", "CONTIG", "VARIABLE", std::max<Int>(1, nrun));
    jeecra(liel, "LONT", std::max<Int>(1, room_of_largest ? (largest + 1) * nrun : Int(cells.size()) + nrun));
    std::size_t next = 0;
    for (Int r = 1; r <= nrun; ++r) {
        const auto acc = jexnum(liel, r);
        jecroc(acc);
        jeecra(acc, "LONMAX", run_size[std::size_t(r - 1)] + 1);
        JvSpan<Int> member;
        jeveuo(acc, "E", member);
        for (Int k = 1; k < member.size(); ++k) member(k) = cells[next++];
        member(member.size()) = run_type[std::size_t(r - 1)];
    }
}

void adalig_sd(std::string_view ligrel, std::string_view partition, std::string_view provisional, Int nbtype,
               std::string_view base, JvSpan<const Int> types, JvSpan<const Int> counts) {
    jemarq();
    const std::string lig = nm(ligrel, 19);
    const std::string liel = lig + ".LIEL";
    K8 mesh;
    dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
    Int nbma = 0;
    dismoi("NB_MA_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbma});
    const Groups prov(provisional);
    const std::string feta = nm(partition, 8, ".FETA");
    Int nbsd = 0;
    jelira(feta, "NMAXOC", nbsd);
    Int rank = 0, nbproc = 1;
    vbmpi_info({.rank = &rank, .size = &nbproc});
    (void)counts;

    // Sub-domains dealt to this process.
    const std::string part_sd = "&&ADALIG_SD.PART.SD";
    JvSpan<Int> mine;
    wkvect(part_sd, "V V I", nbsd, mine);
    sdpart(nbsd, 0, mine);

    // Slot of each cell: the slot of the process that treats its sub-domain.
    std::vector<Int> slot(std::size_t(nbma), -99);
    for (Int sd = 1; sd <= nbsd; ++sd) {
        if (mine(sd) != 1) continue;
        JvSpan<Int> cells;
        jeveuo(jexnum(feta, sd), "L", cells);
        for (Int c : cells) slot[std::size_t(c - 1)] = rank == 0 ? nbproc - 1 : rank - 1;
    }
    if (nbma > 0) vbmpi_comm_vect("MPI_MAX", "I", {.nbval = nbma, .vi = slot.data()});

    // Cells of each (type, slot).
    const Int m = group_size_limit();
    std::vector<std::vector<Int>> per(std::size_t(nbtype * nbproc));
    for (Int g = 1; g <= prov.nb; ++g) {
        const Int n = prov.size(g);
        if (n == 0) continue;
        Int k = 0;
        for (Int t = 1; t <= nbtype && k == 0; ++t)
            if (types(t) == prov.type(g)) k = t;
        ASSERT_T(k > 0, "k .gt. 0");
        for (Int i = 1; i <= n; ++i) {
            const Int c = prov.elem(g, i);
            ASSERT_T(c > 0 && slot[std::size_t(c - 1)] >= 0, "numsd .ge. 0");
            per[std::size_t((k - 1) * nbproc + slot[std::size_t(c - 1)])].push_back(c);
        }
    }
    std::vector<Int> sizes, owner_type;
    std::vector<const std::vector<Int>*> content;
    std::vector<Int> offset;
    for (Int k = 1; k <= nbtype; ++k) {
        Int packets = 0;
        for (Int p = 0; p < nbproc; ++p) {
            const Int c = Int(per[std::size_t((k - 1) * nbproc + p)].size());
            packets = std::max(packets, (c + m - 1) / m);
        }
        for (Int i = 1; i <= packets; ++i)
            for (Int p = 0; p < nbproc; ++p) {
                const auto& cells = per[std::size_t((k - 1) * nbproc + p)];
                const Int c = Int(cells.size());
                sizes.push_back(std::min(m, std::max(Int(0), c - (i - 1) * m)));
                owner_type.push_back(types(k));
                content.push_back(&cells);
                offset.push_back((i - 1) * m);
            }
    }
    create_groups(liel, base, sizes);
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        JvSpan<Int> member;
        jeveuo(jexnum(liel, Int(g + 1)), "E", member);
        for (Int j = 1; j <= sizes[g]; ++j) member(j) = (*content[g])[std::size_t(offset[g] + j - 1)];
        member(member.size()) = owner_type[g];
    }
    jedetr(part_sd);
    jedema();
}

void cormgi(std::string_view base, std::string_view ligrel) {
    jemarq();
    const std::string lig = nm(ligrel, 19);
    const std::string repe = lig + ".REPE";
    jedetr(repe);
    K8 mesh;
    dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
    ASSERT_T(!mesh.trimmed().empty(), "noma .ne. ' '");
    Int iret = 0;
    jeexin(nm(mesh.view(), 8, ".CONNEX"), iret);
    if (iret != 0) {
        Int nbma = 0;
        jelira(nm(mesh.view(), 8, ".CONNEX"), "NMAXOC", nbma);
        jeexin(lig + ".LIEL", iret);
        if (iret == 0) utmess("F", "MODELE1_5");
        const Groups groups(lig + ".LIEL");
        if (nbma * groups.nb != 0) {
            const std::string work = "&&CORMGI.LIGREL    .REPE";
            JvSpan<Int> map;
            wkvect(work, "V V I", 2 * nbma, map);
            bool any = false;
            for (Int g = 1; g <= groups.nb; ++g)
                for (Int j = 1; j <= groups.size(g); ++j) {
                    const Int c = groups.elem(g, j);
                    if (c <= 0) continue;
                    map(2 * c - 1) = g;
                    map(2 * c) = j;
                    any = true;
                }
            if (any) {
                const std::string cl = base.empty() || base[0] == ' ' ? "V" : std::string(base.substr(0, 1));
                jedupo(work, cl, repe, false);
            }
            jedetr(work);
        }
    }
    jedema();
}
