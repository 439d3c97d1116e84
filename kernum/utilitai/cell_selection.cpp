// Cells and nodes designated by the keywords of one occurrence of a factor
// keyword; set operations on lists of integers.
#include <algorithm>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/mesh_designation.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/cell_selection.h"
#include "utilitai/ds_reading.h"

namespace {

// The numbers of the read list lect less those of the exclusion list excl,
// in order, into a new volatile vector out when there is at least one
// (replace: an object of that name is destroyed first); their number.
Int subtract_lists(const std::string& lect, Int nb_read, const std::string& excl, Int nb_excl,
                   std::string_view out_name, bool replace, const char* check) {
    if (nb_read <= 0) return 0;
    JvSpan<Int> read;
    jeveuo(lect, "E", read);
    Int zeroed = 0;
    if (nb_excl > 0) {
        JvSpan<Int> out;
        jeveuo(excl, "L", out);
        for (Int e : out)
            for (Int& c : read)
                if (c == e) {
                    c = 0;
                    ++zeroed;
                }
    }
    const Int count = nb_read - zeroed;
    if (count > 0) {
        if (replace) {
            Int e = 0;
            jeexin(out_name, e);
            if (e != 0) jedetr(out_name);
        }
        JvSpan<Int> list;
        wkvect(out_name, "V V I", count, list);
        Int i = 0;
        for (Int c : read)
            if (c != 0) list(++i) = c;
        ASSERT_T(i == count, check);
    }
    return count;
}

}  // namespace

void getelem(std::string_view mesh, std::string_view keywordfact, Int iocc, std::string_view stop,
             std::string_view list_elem, Int& nb_elem, const GetelemOpt& opt) {
    nb_elem = 0;
    const K8 model(opt.model ? *opt.model : std::string_view());
    const K8 suffix(opt.suffix ? *opt.suffix : std::string_view());
    const auto with_suffix = [&](std::string_view base) { return K24(std::string(base) + std::string(suffix.view())); };
    const std::string lect = "&&LIST_LECT", excl = "&&LIST_EXCL";

    K24 read_keys[3] = {K24("TOUT"), with_suffix("GROUP_MA"), with_suffix("MAILLE")};
    K16 read_kinds[3] = {K16("TOUT"), K16("GROUP_MA"), K16("MAILLE")};
    Int nb_read = 0;
    reliem(model.view(), mesh, "NU_MAILLE", keywordfact, iocc, 3, TextTable::of(read_keys, 3),
           TextTable::of(read_kinds, 3), lect, nb_read, {.l_keep_propz = opt.l_keep_prop, .l_allz = opt.l_all});
    K8 tout;
    Int n = 0;
    getvtx(keywordfact, "TOUT", {.iocc = iocc, .scal = tout, .nbret = &n});
    const bool tout_given = tout == "OUI";

    K24 excl_keys[2] = {with_suffix("SANS_GROUP_MA"), with_suffix("SANS_MAILLE")};
    K16 excl_kinds[2] = {K16("GROUP_MA"), K16("MAILLE")};
    Int nb_excl = 0;
    reliem(" ", mesh, "NU_MAILLE", keywordfact, iocc, 2, TextTable::of(excl_keys, 2), TextTable::of(excl_kinds, 2),
           excl, nb_excl);

    nb_elem = subtract_lists(lect, nb_read, excl, nb_excl, list_elem, false, "i_elem .eq. nb_elem");
    Int total = nb_elem;
    if (dsread::parallel_mesh(mesh)) vbmpi_comm_vect("MPI_SUM", "I", {.sci = &total});
    if (!trim_right(stop).empty() && total == 0)
        utmess(stop.substr(0, 1), "UTILITY_3", {.sk = trim_right(keywordfact)});
    if (opt.l_tout) *opt.l_tout = tout_given;
    jedetr(lect);
    jedetr(excl);
}

void getnode(std::string_view mesh, std::string_view keywordfact, Int iocc, std::string_view stop,
             std::string_view list_node, Int& nb_node, const GetnodeOpt& opt) {
    nb_node = 0;
    const K8 model(opt.model ? *opt.model : std::string_view());
    const K8 suffix(opt.suffix ? *opt.suffix : std::string_view());
    const auto with_suffix = [&](std::string_view base) { return K24(std::string(base) + std::string(suffix.view())); };
    const std::string lect = "&&LIST_LECT", excl = "&&LIST_EXCL";

    std::vector<K24> read_keys, excl_keys;
    std::vector<K16> read_kinds, excl_kinds;
    const auto add = [](std::vector<K24>& keys, std::vector<K16>& kinds, K24 key, std::string_view kind) {
        keys.push_back(key);
        kinds.emplace_back(kind);
    };
    if (opt.onlyNode) {
        add(read_keys, read_kinds, K24("TOUT"), "TOUT");
    } else {
        add(read_keys, read_kinds, with_suffix("GROUP_MA"), "GROUP_MA");
        add(read_keys, read_kinds, with_suffix("MAILLE"), "MAILLE");
        add(read_keys, read_kinds, K24("TOUT"), "TOUT");
        add(excl_keys, excl_kinds, with_suffix("SANS_GROUP_MA"), "GROUP_MA");
        add(excl_keys, excl_kinds, with_suffix("SANS_MAILLE"), "MAILLE");
    }
    add(read_keys, read_kinds, with_suffix("GROUP_NO"), "GROUP_NO");
    add(read_keys, read_kinds, with_suffix("NOEUD"), "NOEUD");
    add(excl_keys, excl_kinds, with_suffix("SANS_GROUP_NO"), "GROUP_NO");
    add(excl_keys, excl_kinds, with_suffix("SANS_NOEUD"), "NOEUD");

    Int nb_read = 0, nb_excl = 0;
    reliem(model.view(), mesh, "NU_NOEUD", keywordfact, iocc, Int(read_keys.size()),
           TextTable::of(read_keys.data(), read_keys.size()), TextTable::of(read_kinds.data(), read_kinds.size()),
           lect, nb_read);
    reliem(" ", mesh, "NU_NOEUD", keywordfact, iocc, Int(excl_keys.size()),
           TextTable::of(excl_keys.data(), excl_keys.size()), TextTable::of(excl_kinds.data(), excl_kinds.size()),
           excl, nb_excl);
    nb_node = subtract_lists(lect, nb_read, excl, nb_excl, list_node, true, "i_node .eq. nb_node");
    if (!trim_right(stop).empty()) {
        Int total = nb_node;
        vbmpi_comm_vect("MPI_MAX", "I", {.sci = &total});
        if (total == 0) utmess(stop.substr(0, 1), "UTILITY_4", {.sk = trim_right(keywordfact)});
    }
    jedetr(lect);
    jedetr(excl);
}

void utlisi(std::string_view motcle, JvSpan<const Int> a, Int na, JvSpan<const Int> b, Int nb, JvSpan<Int> c, Int nc,
            Int& nbc) {
    const K8 op5(motcle.substr(0, std::min<std::size_t>(5, motcle.size())));
    const auto in = [](JvSpan<const Int> v, Int n, Int x) {
        for (Int i = 1; i <= n; ++i)
            if (v(i) == x) return true;
        return false;
    };
    Int count = 0;
    const auto put = [&](Int x) {
        ++count;
        if (count <= nc) c(count) = x;
    };
    if (op5 == "SINGL") {
        for (Int i = 1; i <= na; ++i)
            if (!in(a, i - 1, a(i))) put(a(i));
    } else if (op5 == "UNION") {
        for (Int i = 1; i <= na; ++i) put(a(i));
        for (Int j = 1; j <= nb; ++j)
            if (!in(a, na, b(j))) put(b(j));
    } else if (op5 == "INTER") {
        for (Int i = 1; i <= na; ++i)
            if (in(b, nb, a(i))) put(a(i));
    } else if (op5 == "DIFFE") {
        for (Int i = 1; i <= na; ++i)
            if (!in(b, nb, a(i))) put(a(i));
    } else {
        utmess("F", "UTILITAI5_47", {.sk = K8(op5.view().substr(0, 5)).view().substr(0, 5)});
    }
    nbc = count <= nc ? count : -count;
}
