// Distribution of the cells of a model over the processes: the partition
// named in .LGRF(2) of the model's LIGREL (.PRTI, .PRTK and, cell by cell,
// .NUPR).
#include <algorithm>
#include <string>
#include <vector>

#include "algorith/model_distribution.h"
#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "modelisa/unique_names.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using dsread::exists;
using dsread::nm;

std::vector<Int> ajlipa_deal(std::string_view method, JvSpan<const Int> tyfe, Int nbproc, Int charge) {
    const Int n = tyfe.size();
    std::vector<Int> rank(std::size_t(n), -999);
    Int m = 0;
    for (Int c = 1; c <= n; ++c)
        if (tyfe(c) != 0) ++m;
    const Int q0 = (std::max<Int>(1, m / nbproc) * charge) / 100;
    if (feq(method, "MAIL_DISPERSE")) {
        Int divisor = nbproc, shift = 0, k = 0, on0 = 0;
        for (Int c = 1; c <= n; ++c) {
            if (tyfe(c) == 0) continue;
            ++k;
            const Int r = k % divisor + shift;
            rank[std::size_t(c - 1)] = r;
            if (r == 0) ++on0;
            if (on0 == q0) {
                divisor = nbproc - 1;
                shift = 1;
            }
        }
    } else if (feq(method, "MAIL_CONTIGU")) {
        const Int q = (m - q0) / (nbproc - 1) + 1;
        Int r = 0, cnt = 0;
        for (Int c = 1; c <= n; ++c) {
            if (tyfe(c) == 0) continue;
            ++cnt;
            if (cnt > (r == 0 ? q0 : q)) {
                ++r;
                cnt = 1;
            }
            rank[std::size_t(c - 1)] = r;
        }
        Int given = 0;
        for (Int r : rank)
            if (r >= 0) ++given;
        ASSERT_T(given == m, "nbmapr .eq. nbmamo");
    } else {
        ASSERT_T(false, ".false.");
    }
    return rank;
}

void ajlipa(std::string_view model, std::string_view base, std::string_view method) {
    jemarq();
    const std::string mo = nm(model, 8);
    Int nbproc = 1;
    vbmpi_info({.size = &nbproc});
    K24 ligrel;
    K8 partition;
    dismoi("NOM_LIGREL", mo, "MODELE", {.repk = ligrel});
    const std::string lig = nm(ligrel.view(), 19);
    dismoi("PARTITION", lig, "LIGREL", {.repk = partition});
    K8 result;
    K16 type, command;
    getres(result, type, command);
    ASSERT_T(feq(result.view(), mo), "modele .eq. nomres");
    ASSERT_T(command == "AFFE_MODELE" || command == "MODI_MODELE",
             "nomcmd .eq. 'AFFE_MODELE' .or. nomcmd .eq. 'MODI_MODELE'");
    if (!partition.trimmed().empty() && exists(nm(partition.view(), 8, ".PRTK"))) {
        ASSERT_T(command == "MODI_MODELE", "nomcmd .eq. 'MODI_MODELE'");
        detrsd("PARTITION", partition.view());
    }
    const std::string tyfe_name = lig + ".TYFE";
    if (!exists(lig + ".LIEL") || nbproc <= 1 || !exists(tyfe_name) || feq(method, "CENTRALISE")) {
        jedema();
        return;
    }
    if (partition.trimmed().empty()) {
        K8 name("PART0000");
        gnoms3(name, 5, 8, ".PRTK");
        partition = name;
        JvSpan<K8> lgrf;
        jeveuo(lig + ".LGRF", "E", lgrf);
        lgrf(2) = partition;
    }
    const std::string part = nm(partition.view(), 8);
    JvSpan<Int> tyfe;
    jeveuo(tyfe_name, "L", tyfe);
    const Int n = tyfe.size();
    const std::string b(base.substr(0, 1));
    JvSpan<Int> prti;
    wkvect(part + ".PRTI", b + " V I", 1, prti);
    prti(1) = nbproc;
    JvSpan<K24> prtk;
    wkvect(part + ".PRTK", b + " V K24", 1, prtk);
    prtk(1) = K24(method);
    const bool by_cell = trim_right(method).starts_with("MAIL_");
    JvSpan<Int> nupr;
    Int m = 0;
    if (by_cell) {
        wkvect(part + ".NUPR", b + " V I", n + 1, nupr);
        nupr(n + 1) = nbproc;
        for (Int c = 1; c <= n; ++c) {
            nupr(c) = -999;
            if (tyfe(c) != 0) ++m;
        }
    }
    Int charge = 0, nb = 0;
    getvis("DISTRIBUTION", "CHARGE_PROC0_MA", {.iocc = 1, .scal = &charge, .nbret = &nb});
    if (!feq(method, "SOUS_DOMAINE")) {
        if (by_cell && m < nbproc) utmess("F", "PARTITION1_93", {.vali = {m, nbproc}});
    } else {
        const K24 fref = dsread::text_item(part + ".FREF", 1);
        if (!feq(fref.view().substr(0, 8), mo))
            utmess("F", "PARTITION1_17", {.valk = {part, mo, trim_right(fref.view().substr(0, 8))}});
        const Int nbsd = dsread::int_item(part + ".FDIM", 1);
        if (charge > 0 && nbsd - charge < nbproc - 1) utmess("F", "PARTITION1_99");
        if (nbproc > nbsd && charge == 0) utmess("F", "PARTITION1_1", {.vali = {nbsd, nbproc}});
    }
    if (by_cell) {
        const auto ranks = ajlipa_deal(method, tyfe, nbproc, charge);
        for (Int c = 1; c <= n; ++c) nupr(c) = ranks[std::size_t(c - 1)];
    } else {
        ASSERT_T(feq(method, "GROUP_ELEM") || feq(method, "SOUS_DOMAINE"), ".false.");
    }
    jedema();
}
