// Completion of data structures computed in parts over the processes: sums of
// their values (sdmpic), removal of null elementary results (redetr) and the
// deal of items to processes (sdpart).
#include <string>
#include <vector>

#include "mpi/vbmpi.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

bool complete(std::string_view name, std::string_view type) {
    K8 rep;
    dismoi("MPI_COMPLET", name, type, {.repk = rep});
    return rep == "OUI";
}

void mark_complete(const std::string& obj, Int item) {
    JvSpan<K24> v;
    jeveuo(obj, "E", v);
    v(item) = K24("MPI_COMPLET");
}

void sum_resuelem(const std::string& r) {
    vbmpi_comm_jev("MPI_SUM", r + ".RESL");
    mark_complete(r + ".NOLI", 3);
}

// Contact pairings and the like: the state is entry 1 (16 characters) of a
// state object, then the value objects are summed in order.
void complete_with_state(const std::string& state, std::initializer_list<std::string> objs) {
    JvSpan<K16> st;
    jeveuo(state, "E", st);
    if (st(1) == "MPI_COMPLET") return;
    for (const std::string& o : objs) vbmpi_comm_jev("MPI_SUM", o);
    jeveuo(state, "E", st);
    st(1) = K16("MPI_COMPLET");
}

}  // namespace

void sdmpic(std::string_view type, std::string_view name) {
    jemarq();
    const std::string_view k = trim_right(type);
    const std::string n = nm(name, 19);
    if (k == "CHAM_ELEM" || k == "RESUELEM" || k == "MATR_ASSE") {
        if (!complete(n, k)) {
            K8 mesh;
            dismoi("NOM_MAILLA", n, k, {.repk = mesh});
            ASSERT_T(!parallel_mesh(mesh), ".not. isParallelMesh(mesh)");
            if (k == "CHAM_ELEM") {
                vbmpi_comm_jev("MPI_SUM", n + ".CELV");
                mark_complete(n + ".CELK", 7);
            } else if (k == "RESUELEM") {
                sum_resuelem(n);
            } else {
                vbmpi_comm_jev("MPI_SUM", n + ".VALM");
                if (exists(n + ".CCVA")) vbmpi_comm_jev("MPI_SUM", n + ".CCVA");
                mark_complete(n + ".REFA", 11);
            }
        }
    } else if (k == "MATR_ELEM" || k == "VECT_ELEM") {
        K8 mesh;
        dismoi("NOM_MAILLA", n, k, {.repk = mesh});
        if (!parallel_mesh(mesh)) {
            const auto names = texts<24>(n + ".RELR");
            for (const K24& r : names) {
                if (trim_right(r.view()).empty()) continue;
                const std::string r19 = nm(r.view(), 19);
                if (!complete(r19, "RESUELEM")) sum_resuelem(r19);
            }
        }
    } else if (k == "SD_APPA") {
        complete_with_state(n + ".MPIA", {n + ".APPA", n + ".DIST", n + ".TAU1", n + ".TAU2", n + ".PROJ"});
    } else if (k == "SD_APPA_TGEL") {
        complete_with_state(n + ".MPIB", {n + ".TGEL"});
    } else if (k == "SD_APPA_TGNO") {
        complete_with_state(n + ".MPIC", {n + ".TGNO"});
    } else if (k == "SD_APPA_LAC1") {
        complete_with_state(n + ".MPID", {n + ".PWT ", n + ".NAPP"});
    } else if (k == "SD_APPA_LAC2") {
        complete_with_state(n + ".MPIE", {n + ".AUX ", n + ".AUX2", n + ".AUX3", n + ".AUX4", n + ".AUX5"});
    } else if (k == "&&OP29NL") {
        const std::string n24 = nm(name, 24);
        complete_with_state(n24.substr(0, 20) + ".MPI", {n24});
    } else {
        ASSERT_T(false, ".false.");
    }
    jedema();
}

void redetr(std::string_view matel) {
    jemarq();
    const std::string n = nm(matel, 19);
    K8 mesh, par;
    dismoi("NOM_MAILLA", n, "MATR_ELEM", {.repk = mesh});
    dismoi("PARALLEL_MESH", mesh, "MAILLAGE", {.repk = par});
    const bool shared = par == "NON";
    const std::string relr = n + ".RELR";
    Int e = exists(relr) ? 1 : 0;
    if (shared) {
        Int emax = e;
        vbmpi_comm_vect("MPI_MAX", "I", {.sci = &emax});
        ASSERT_T(emax == e, "iexi .eq. iexiav");
    }
    if (e == 0) {
        jedema();
        return;
    }
    Int m = ilira(relr, "LONUTI");
    if (shared) {
        Int mmax = m;
        vbmpi_comm_vect("MPI_MAX", "I", {.sci = &mmax});
        ASSERT_T(mmax == m, "nb1 .eq. nb1av");
    }
    if (m < 2) {
        jedema();
        return;
    }
    JvSpan<Int> nonzero;
    JvSpan<K24> names;
    vb_allocate(m, nonzero);
    vb_allocate(m, names);
    {
        JvSpan<K24> r;
        jeveuo(relr, "L", r);
        for (Int i = 1; i <= m; ++i) names(i) = r(i);
    }
    for (Int i = 1; i <= m; ++i) {
        const std::string r19 = nm(names(i).view(), 19);
        ASSERT_T(!trim_right(r19).empty(), ".false.");
        Int iret = 0;
        exisd("RESUELEM", r19, iret);
        ASSERT_T(iret == 1, ".false.");
        nonzero(i) = zerosd("RESUELEM", r19) ? 0 : 1;
        if (shared) vbmpi_comm_vect("MPI_MAX", "I", {.sci = &nonzero(i)});
    }
    JvSpan<K24> r;
    jeveuo(relr, "E", r);
    Int removed = 0;
    for (Int i = m; i >= 1 && removed < m - 1; --i) {
        if (nonzero(i) != 0) continue;
        detrsd("RESUELEM", names(i).view().substr(0, 19));
        jeveuo(relr, "E", r);
        r(i) = K24();
        ++removed;
    }
    Int ico = 0;
    for (Int i = 1; i <= m; ++i) {
        if (trim_right(r(i).view()).empty()) continue;
        ++ico;
        if (ico != i) {
            r(ico) = r(i);
            r(i) = K24();
        }
    }
    ASSERT_T(ico > 0, "ico .gt. 0");
    jeecra(relr, "LONUTI", ico);
    vb_deallocate(nonzero);
    vb_deallocate(names);
    jedema();
}

void sdpart(Int n, Int first_count, JvSpan<Int> flags) {
    Int rank = 0, size = 1;
    vbmpi_info({.rank = &rank, .size = &size});
    if (size == 1) {
        for (Int i = 1; i <= n; ++i) flags(i) = 1;
        return;
    }
    for (Int i = 1; i <= n; ++i) flags(i) = 0;
    const Int k = first_count;
    Int w = size, first_worker = 0;
    if (k > 0) {
        if (rank == 0)
            for (Int i = 1; i <= k; ++i) flags(i) = 1;
        w = size - 1;
        first_worker = 1;
    }
    const Int q = (n - k) / w, s = (n - k) % w;
    // Block of worker j (0-based among the workers): the first takes q, the
    // next s take q + 1, the others q.
    Int start = k + 1;
    for (Int j = 0; j < w; ++j) {
        const Int len = (j >= 1 && j <= s) ? q + 1 : q;
        if (rank == first_worker + j)
            for (Int i = start; i < start + len; ++i) flags(i) = 1;
        start += len;
    }
}
