// Provisional definitions of the designation of mesh entities, so that its
// callers work before the mesh routines are merged: cells only ("NU_MAILLE")
// designated by TOUT, GROUP_MA and MAILLE on a mesh that is not distributed.
// The real routines replace them.
#include <cstdio>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/mesh_designation.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/text_coding.h"

using dsread::nm;

[[gnu::weak]] void reliem1(std::string_view ligrel, std::string_view ma, std::string_view typem,
                           std::string_view motfaz, Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl,
                           std::string_view litroz, Int& nbtrou, const ReliemOpt& opt) {
    jemarq();
    nbtrou = 0;
    ASSERT_T(feq(typem, "NU_MAILLE"), "reliem: only cell numbers are available");
    const std::string mesh = nm(ma, 8), lig = nm(ligrel, 19), out = nm(litroz, 24);
    jedetr(out);
    Int nbma = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    std::vector<char> flag(std::size_t(nbma + 1), 0);
    JvSpan<Int> tyfe;
    const bool with_model = !trim_right(lig).empty();
    if (with_model && nbma > 0) jeveuo(lig + ".TYFE", "L", tyfe);
    for (Int k = 1; k <= nbmocl; ++k) {
        const std::string_view key = trim_right(limocl.get(k)), kind = trim_right(tymocl.get(k));
        if (kind == "TOUT") {
            if (!opt.l_allz) {
                K8 v;
                Int n = 0;
                getvtx(motfaz, key, {.iocc = iocc, .scal = v, .nbret = &n});
                if (n == 0) continue;
            }
            for (Int c = 1; c <= nbma; ++c)
                if (!with_model || tyfe(c) != 0) flag[std::size_t(c)] = 1;
            continue;
        }
        ASSERT_T(kind == "GROUP_MA" || kind == "MAILLE", "reliem: only cells are available");
        Int n = 0;
        getvtx(motfaz, key, {.iocc = iocc, .nbval = 0, .nbret = &n});
        if (n == 0) continue;
        std::vector<K24> names(std::size_t(-n));
        getvem(mesh, kind, motfaz, key, {.iocc = iocc, .nbval = -n, .vect = TextTable::of(names.data(), names.size()), .nbret = &n});
        for (Int i = 0; i < n; ++i) {
            if (kind == "MAILLE") {
                if (dsread::parallel_mesh(mesh)) utmess("F", "MODELISA7_86");
                Int c = 0;
                if (dsread::exists(mesh + ".NOMMAI"))
                    jenonu(jexnom(mesh + ".NOMMAI", names[std::size_t(i)].view().substr(0, 8)), c);
                else
                    c = char8_to_int(names[std::size_t(i)].view().substr(0, 8));
                flag[std::size_t(c)] = 1;
            } else {
                JvSpan<Int> cells;
                jeveuo(jexnom(mesh + ".GROUPEMA", names[std::size_t(i)].view()), "L", cells);
                Int used = 0;
                jelira(jexnom(mesh + ".GROUPEMA", names[std::size_t(i)].view()), "LONUTI", used);
                for (Int j = 1; j <= used; ++j) flag[std::size_t(cells(j))] = 1;
            }
        }
    }
    for (Int c = 1; c <= nbma; ++c) nbtrou += flag[std::size_t(c)];
    if (nbtrou > 0) {
        JvSpan<Int> list;
        wkvect(out, "V V I", nbtrou, list);
        Int k = 0;
        for (Int c = 1; c <= nbma; ++c)
            if (flag[std::size_t(c)]) list(++k) = c;
        if (with_model) {
            Int ifm = 0, niv = 0;
            infniv(ifm, niv);
            Int missing = 0;
            for (Int c = 1; c <= nbma; ++c) {
                if (!flag[std::size_t(c)] || tyfe(c) != 0) continue;
                ++missing;
                std::FILE* f = ulfile(ifm);
                std::fprintf(f, "  MAILLE : %s\n", std::string(int_to_char8(c).trimmed()).c_str());
                std::fflush(f);
            }
            if (missing > 0) utmess("F", "MODELISA6_96", {.valk = {trim_right(motfaz)}, .vali = {missing}});
        }
    }
    jedema();
}

[[gnu::weak]] void reliem(std::string_view mo, std::string_view ma, std::string_view typem, std::string_view motfaz,
                          Int iocc, Int nbmocl, TextTable limocl, TextTable tymocl, std::string_view litroz,
                          Int& nbtrou, const ReliemOpt& opt) {
    K24 ligrel;
    if (!trim_right(mo).empty()) dismoi("NOM_LIGREL", mo, "MODELE", {.repk = ligrel});
    reliem1(ligrel.view().substr(0, 19), ma, typem, motfaz, iocc, nbmocl, limocl, tymocl, litroz, nbtrou, opt);
}
