// Cells designated by the keywords of one occurrence of a factor keyword.
#include <string>

#include "jeveux/jeveux.h"
#include "modelisa/mesh_designation.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/cell_selection.h"
#include "utilitai/ds_reading.h"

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

    if (nb_read > 0) {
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
        nb_elem = nb_read - zeroed;
        if (nb_elem > 0) {
            JvSpan<Int> list;
            wkvect(list_elem, "V V I", nb_elem, list);
            Int i_elem = 0;
            for (Int c : read)
                if (c != 0) list(++i_elem) = c;
            ASSERT_T(i_elem == nb_elem, "i_elem .eq. nb_elem");
        }
    }
    Int total = nb_elem;
    if (dsread::parallel_mesh(mesh)) vbmpi_comm_vect("MPI_SUM", "I", {.sci = &total});
    if (!trim_right(stop).empty() && total == 0)
        utmess(stop.substr(0, 1), "UTILITY_3", {.sk = trim_right(keywordfact)});
    if (opt.l_tout) *opt.l_tout = tout_given;
    jedetr(lect);
    jedetr(excl);
}
