// Data structures computed in parts over the processes and completed by
// sdmpic and redetr; the deal of items by sdpart. Run on 1, 2 and 4 processes.
#include <mpi.h>

#include <numeric>

#include "../ds_fixture.h"
#include "mpi/vbmpi.h"

using namespace dst;

namespace {

Int rank_of() {
    Int r = 0;
    vbmpi_info({.rank = &r});
    return r;
}
Int size_of() {
    Int s = 1;
    vbmpi_info({.size = &s});
    return s;
}

// The values of every process are the same: their minimum and maximum over
// the processes agree entry by entry.
bool same_on_every_process(JvSpan<const double> v) {
    std::vector<double> lo(v.begin(), v.end()), hi(v.begin(), v.end());
    MPI_Allreduce(MPI_IN_PLACE, lo.data(), static_cast<int>(lo.size()), MPI_DOUBLE, MPI_MIN, MPI_COMM_WORLD);
    MPI_Allreduce(MPI_IN_PLACE, hi.data(), static_cast<int>(hi.size()), MPI_DOUBLE, MPI_MAX, MPI_COMM_WORLD);
    return lo == hi;
}

// A real collection of one member holding the values of the process's share.
void share_collection(const std::string& name, Int n, double scale) {
    jecrec(name, "G V R", "NU", "DISPERSE", "VARIABLE", 1);
    jecroc(jexnum(name, 1));
    jeecra(jexnum(name, 1), "LONMAX", n);
    JvSpan<double> v;
    jeveuo(jexnum(name, 1), "E", v);
    for (Int i = 1; i <= n; ++i) v(i) = (i - 1) % size_of() == rank_of() ? scale * static_cast<double>(i) : 0.0;
}

class Completion : public StoreTest<Completion> {
public:
    void make_once() {
        make_mesh("MAP", 0.0, 1.0);
        make_model("MOP", "MAP", {"MECA_HEXA8", "MECA_POU_D_E"});
    }
};

}  // namespace

TEST_F(Completion, CellFieldComputedInPartsIsCompleteEverywhere) {
    const Int n = 12;
    make_cham_elem("CEP", "MOP     .MODELE", {0.0}, "MPI_INCOMPLET");
    jedetr("CEP                .CELV");
    JvSpan<double> v;
    wkvect("CEP                .CELV", "G V R", n, v);
    for (Int i = 1; i <= n; ++i) v(i) = (i - 1) % size_of() == rank_of() ? 1.5 * static_cast<double>(i) : 0.0;
    EXPECT_EQ(ask("MPI_COMPLET", "CEP", "CHAM_ELEM").k, "NON");
    sdmpic("CHAM_ELEM", "CEP");
    EXPECT_EQ(ask("MPI_COMPLET", "CEP", "CHAM_ELEM").k, "OUI");
    jeveuo("CEP                .CELV", "L", v);
    for (Int i = 1; i <= n; ++i) EXPECT_EQ(v(i), 1.5 * static_cast<double>(i)) << i;
    EXPECT_TRUE(same_on_every_process(v));
    // A second completion reads the state and sums nothing.
    sdmpic("CHAM_ELEM", "CEP");
    jeveuo("CEP                .CELV", "L", v);
    for (Int i = 1; i <= n; ++i) EXPECT_EQ(v(i), 1.5 * static_cast<double>(i)) << i;
    detrsd("CHAM_ELEM", "CEP");
}

TEST_F(Completion, MatrixAndElementaryResults) {
    make_nume_ddl("NDP", "MAP", {0, 0, 0});
    make_matrix("MTP", "NDP", "MAP", "MS", "MPI_INCOMPLET");
    jedetr("MTP                .VALM");
    share_collection("MTP                .VALM", 7, 2.0);
    sdmpic("MATR_ASSE", "MTP");
    EXPECT_EQ(ask("MPI_COMPLET", "MTP", "MATR_ASSE").k, "OUI");
    JvSpan<double> v;
    jeveuo(jexnum("MTP                .VALM", 1), "L", v);
    for (Int i = 1; i <= 7; ++i) EXPECT_EQ(v(i), 2.0 * static_cast<double>(i));
    EXPECT_TRUE(same_on_every_process(v));

    // Elementary matrix with two results; only the incomplete one is summed.
    for (std::string_view r : {"REP1", "REP2"}) {
        const std::string n(K19(r).view());
        vec_i(n + ".DESC", {gd_number("MDNS_R")});
        set_docu(n + ".DESC", "RESL");
        vec_k24(n + ".NOLI", {"MOP     .MODELE", "RIGI_MECA", r == "REP1" ? "MPI_INCOMPLET" : "MPI_COMPLET"});
        share_collection(n + ".RESL", 5, 1.0);
    }
    vec_k24("MEP                .RERR", {"MOP", "RIGI_MECA", "NON"});
    vec_k24("MEP                .RELR", {"REP1", "REP2"});
    // The two results disagree on their state.
    EXPECT_KERNEL_ASSERT(ask("MPI_COMPLET", "MEP", "MATR_ELEM"), "repk .eq. kmpic");
    sdmpic("MATR_ELEM", "MEP");
    jeveuo(jexnum("REP1               .RESL", 1), "L", v);
    for (Int i = 1; i <= 5; ++i) EXPECT_EQ(v(i), static_cast<double>(i));
    EXPECT_TRUE(same_on_every_process(v));
    jeveuo(jexnum("REP2               .RESL", 1), "L", v);
    EXPECT_EQ(v(1), rank_of() == 0 ? 1.0 : 0.0);
    detrsd("MATR_ELEM", "MEP");
    detrsd("MATR_ASSE", "MTP");
    detrsd("NUME_DDL", "NDP");
}

TEST_F(Completion, NullElementaryResultsAreRemovedAlike) {
    // Entry 2 is non-zero on the last process only; 1 and 3 are zero everywhere.
    const Int last = size_of() - 1;
    for (Int k = 1; k <= 3; ++k) {
        const std::string n(K19("REZ" + std::to_string(k)).view());
        vec_i(n + ".DESC", {gd_number("MDNS_R")});
        set_docu(n + ".DESC", "RESL");
        vec_k24(n + ".NOLI", {"MOP     .MODELE", "RIGI_MECA", "MPI_INCOMPLET"});
        jecrec(n + ".RESL", "G V R", "NU", "DISPERSE", "VARIABLE", 1);
        jecroc(jexnum(n + ".RESL", 1));
        jeecra(jexnum(n + ".RESL", 1), "LONMAX", 2);
        JvSpan<double> v;
        jeveuo(jexnum(n + ".RESL", 1), "E", v);
        v(1) = (k == 2 && rank_of() == last) ? 3.0 : 0.0;
    }
    vec_k24("MEZ                .RERR", {"MOP", "RIGI_MECA", "NON"});
    vec_k24("MEZ                .RELR", {"REZ1", "REZ2", "REZ3"});
    redetr("MEZ");
    Int nuti = 0;
    jelira("MEZ                .RELR", "LONUTI", nuti);
    EXPECT_EQ(nuti, 1);
    JvSpan<K24> relr;
    jeveuo("MEZ                .RELR", "L", relr);
    EXPECT_EQ(relr(1).trimmed(), "REZ2");
    Int iret = 0;
    exisd("RESUELEM", "REZ1", iret);
    EXPECT_EQ(iret, 0);
    exisd("RESUELEM", "REZ3", iret);
    EXPECT_EQ(iret, 0);
    detrsd("MATR_ELEM", "MEZ");

    // All null: the first entry survives.
    for (Int k = 1; k <= 3; ++k) {
        const std::string n(K19("REN" + std::to_string(k)).view());
        vec_i(n + ".DESC", {gd_number("MDNS_R")});
        vec_k24(n + ".NOLI", {"MOP     .MODELE", "RIGI_MECA", "MPI_COMPLET"});
        share_collection(n + ".RESL", 2, 0.0);
    }
    vec_k24("MEN                .RERR", {"MOP", "RIGI_MECA", "NON"});
    vec_k24("MEN                .RELR", {"REN1", "REN2", "REN3"});
    redetr("MEN");
    jelira("MEN                .RELR", "LONUTI", nuti);
    EXPECT_EQ(nuti, 1);
    jeveuo("MEN                .RELR", "L", relr);
    EXPECT_EQ(relr(1).trimmed(), "REN1");
    detrsd("MATR_ELEM", "MEN");
}

TEST_F(Completion, ItemsAreDealtOnceInContiguousBlocks) {
    for (Int k : {0, 2}) {
        std::vector<Int> flags(10, -1);
        sdpart(10, k, {flags.data(), 10});
        std::vector<Int> count(flags);
        MPI_Allreduce(MPI_IN_PLACE, count.data(), 10, MPI_INT64_T, MPI_SUM, MPI_COMM_WORLD);
        for (Int c : count) EXPECT_EQ(c, 1);
        const Int p = size_of(), r = rank_of();
        if (p == 3 && k == 0) {
            const std::vector<std::vector<Int>> want = {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                                        {0, 0, 0, 1, 1, 1, 1, 0, 0, 0},
                                                        {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}};
            EXPECT_EQ(flags, want[static_cast<std::size_t>(r)]);
        }
        if (p > 1 && k == 2 && r == 0) EXPECT_EQ(std::accumulate(flags.begin(), flags.end(), Int{0}), 2);
        if (p == 4 && k == 0) {
            // 10 = 2 + 3 + 3 + 2: the first worker takes q, the next s take q + 1.
            const Int sizes[4] = {2, 3, 3, 2};
            EXPECT_EQ(std::accumulate(flags.begin(), flags.end(), Int{0}), sizes[r]);
        }
    }
}

TEST_F(Completion, EliminatedConditionsOnADistributedMeshAreKnownEverywhere) {
    vec_k24("MAH                ._TCO", {"MAILLAGE_P"});
    make_nume_ddl("NDH", "MAH", {0});
    make_matrix("MTH", "NDH", "MAH");
    if (rank_of() == 0) vec_i("MTH                .CCID", {1});
    EXPECT_EQ(ask("EXIS_CINE", "MTH", "MATR_ASSE").k, "OUI");
    EXPECT_EQ(ask("MATR_HPC", "MTH", "MATR_ASSE").k, "OUI");
    // Completion refuses an incomplete matrix on a distributed mesh.
    make_matrix("MTI", "NDH", "MAH", "MS", "MPI_INCOMPLET");
    EXPECT_KERNEL_ASSERT(sdmpic("MATR_ASSE", "MTI"), ".not. isParallelMesh(mesh)");
    detrsd("MATR_ASSE", "MTI");
    detrsd("MATR_ASSE", "MTH");
    detrsd("NUME_DDL", "NDH");
    detrsd(" ", "MAH ");
}

TEST_F(Completion, PairingsCompletedOnceWithTheirState) {
    const std::string n = "APP                ";
    vec_k16(n + ".MPIB", {"MPI_INCOMPLET"});
    JvSpan<double> tgel;
    wkvect(n + ".TGEL", "G V R", 6, tgel);
    for (Int i = 1; i <= 6; ++i) tgel(i) = (i - 1) % size_of() == rank_of() ? static_cast<double>(i) : 0.0;
    sdmpic("SD_APPA_TGEL", "APP");
    sdmpic("SD_APPA_TGEL", "APP");
    jeveuo(n + ".TGEL", "L", tgel);
    for (Int i = 1; i <= 6; ++i) EXPECT_EQ(tgel(i), static_cast<double>(i));
    EXPECT_TRUE(same_on_every_process(tgel));
    JvSpan<K16> st;
    jeveuo(n + ".MPIB", "L", st);
    EXPECT_EQ(st(1).trimmed(), "MPI_COMPLET");
    EXPECT_KERNEL_ASSERT(sdmpic("SD_INCONNU", "APP"), ".false.");
    detrsd(" ", "APP ");
}
