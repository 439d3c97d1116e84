// Model, material and characteristics of a computation, from the keywords of
// the command or from the parameters of a result, and the options of error
// estimators.
#include "utilitai/computation_inputs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/data_structures.h"

namespace {

void put(TextOut out, std::string_view v) {
    if (!out.empty()) fassign(out, v);
}

K24 ask_model(std::string_view question, std::string_view model) {
    K24 rep;
    dismoi(question, model, "MODELE", {.repk = rep});
    return rep;
}

}  // namespace

void medome_once(std::string_view result, JvSpan<const Int> listNumeOrder, Int nbNumeOrder,
                 const MedomeOnceOpt& opt) {
    const Int first = opt.numeOrderz ? *opt.numeOrderz : listNumeOrder(1);
    K8 model, cara, mater;
    K19 loads;
    Int origin = 0;
    rslesd(result, first, {.model = model, .materField = mater, .caraElem = cara, .listLoad = loads, .loadOrigin = &origin});
    const K8 model_ref = model;
    const K19 loads_ref = loads;
    for (Int i = 2; i <= nbNumeOrder; ++i) {
        rslesd(result, listNumeOrder(i),
               {.model = model, .materField = mater, .caraElem = cara, .listLoad = loads, .loadOrigin = &origin});
        if (!opt.modelz.empty() && model != model_ref) utmess("F", "CALCCHAMP_23");
        if (!opt.listLoadz.empty() && loads != loads_ref && origin == 0) utmess("F", "CALCCHAMP_24");
    }
    put(opt.modelz, model.view());
    put(opt.caraElemz, cara.view());
    put(opt.chmatez, mater.view());
    put(opt.listLoadz, loads.view());
}

void medomm(TextOut model, TextOut materField, TextOut mateco, TextOut caraElem) {
    for (TextOut o : {model, materField, mateco, caraElem}) fblank(o);
    K8 mo;
    Int nocc = 0;
    getvid(" ", "MODELE", {.scal = mo, .nbret = &nocc});
    ASSERT_T(nocc != 0, "nocc .ne. 0");
    put(model, mo.view());
    const bool l_thm = ask_model("EXI_THM", mo.view()) == "OUI";
    K8 chmat;
    Int n = 0;
    getvid(" ", "CHAM_MATER", {.scal = chmat, .nbret = &n});
    if (n == 0) {
        if (ask_model("BESOIN_MATER", mo.view()) == "OUI") utmess("A", "MECHANICS1_40");
    } else {
        put(materField, chmat.view());
        K24 coded;
        rcmfmc(chmat.view(), coded, {.l_thm = l_thm, .l_ther = false});
        put(mateco, coded.view());
    }
    K8 cara;
    getvid(" ", "CARA_ELEM", {.scal = cara, .nbret = &n});
    if (n == 0) {
        if (ask_model("EXI_RDM", mo.view()) == "OUI") utmess("A", "MECHANICS1_39");
    } else {
        put(caraElem, cara.view());
    }
}

void medomp(std::string_view result, TextOut model, const MedompOpt& opt) {
    jemarq();
    fblank(model);
    K8 mo, chmat, cara;
    bool l_ther = false;
    Int n = 0;
    if (result.empty() || result[0] == ' ') {
        getvid(" ", "MODELE", {.scal = mo, .nbret = &n});
        if (n == 0) utmess("F", "POSTELEM_20");
        l_ther = ask_model("PHENOMENE", mo.view()).view().substr(0, 5) == "THERM";
        const bool rdm = ask_model("EXI_RDM", mo.view()) == "OUI";
        const bool mater = ask_model("BESOIN_MATER", mo.view()) == "OUI";
        if (!opt.caraElem.empty()) {
            getvid(" ", "CARA_ELEM", {.scal = cara, .nbret = &n});
            if (n == 0 && rdm) utmess("A", "CALCULEL3_39");
        }
        if (!opt.mateco.empty()) {
            getvid(" ", "CHAM_MATER", {.scal = chmat, .nbret = &n});
            if (n == 0 && mater) utmess("A", "CALCULEL3_40");
        }
    } else {
        Int nume = 0;
        getvis(" ", "NUME_ORDRE", {.scal = &nume, .nbret = &n});
        if (n == 0) {
            double prec = 0.0;
            K8 crit;
            getvr8(" ", "PRECISION", {.scal = &prec, .nbret = &n});
            getvtx(" ", "CRITERE", {.scal = crit, .nbret = &n});
            const std::string list = "&&MEDOMP.NUME_ORDRE";
            Int nbordr = 0, iret = 0;
            rsutnu(result, " ", 0, list, nbordr, prec, crit.view(), iret);
            JvSpan<Int> ordr;
            jeveuo(list, "L", ordr);
            nume = ordr(1);
            K8 m;
            medome_once(result, ordr, nbordr, {.modelz = m});
            jedetr(list);
        } else {
            medome_once(result, {}, 0, {.numeOrderz = nume});
        }
        rslesd(result, nume, {.model = mo, .materField = chmat, .caraElem = cara});
    }
    put(model, mo.view());
    if (!opt.mateco.empty()) {
        fblank(opt.mateco);
        if (!trim_right(chmat.view()).empty()) {
            K24 coded;
            rcmfmc(chmat.view(), coded, {.l_thm = false, .l_ther = l_ther});
            put(opt.mateco, coded.view());
        }
    }
    put(opt.materField, chmat.view());
    put(opt.caraElem, cara.view());
    if (opt.numeFourier) {
        *opt.numeFourier = 0;
        if (getexm(" ", "MODE_FOURIER") == 1) getvis(" ", "MODE_FOURIER", {.scal = opt.numeFourier, .nbret = &n});
    }
    jedema();
}

void modopt(std::string_view resuco, std::string_view modele, std::string_view lesopt, Int& nbopt) {
    jemarq();
    K24 type;
    gettco(resuco, type);
    const std::string opts(K24(lesopt).view());
    std::vector<K16> asked;
    {
        JvSpan<K16> v;
        jeveuo(opts, "L", v);
        for (Int i = 1; i <= nbopt; ++i) asked.push_back(v(i));
    }
    const auto has = [&](std::initializer_list<std::string_view> names) {
        for (const K16& o : asked)
            for (std::string_view n : names)
                if (o == n) return true;
        return false;
    };
    if (!has({"ERZ1_ELEM", "ERZ2_ELEM", "SIZ1_NOEU", "SIZ2_NOEU", "ERTH_ELEM", "ERTH_ELNO", "ERTH_NOEU", "ERME_ELEM",
              "ERME_ELNO", "ERME_NOEU", "QIRE_ELNO", "QIRE_NOEU"})) {
        jedema();
        return;
    }
    const std::string copy = "&&OP0058.NEW_OPTION";
    jedupo(opts, "V", copy, false);
    jedetr(opts);
    JvSpan<K16> out;
    wkvect(opts, "V V K16", nbopt + 20, out);
    Int n = 0;
    const auto add_missing = [&](std::string_view name) {
        Int iret = 0;
        rschex(resuco, name, iret);
        if (iret == 0) fassign(out(++n), name);
    };
    Int xfem = 0;
    exixfe(modele, xfem);
    if (xfem != 0) add_missing("SISE_ELNO");
    if (has({"ERME_ELEM", "ERME_ELNO", "ERME_NOEU"})) {
        bool thm = false, steady = false;
        exithm(modele, thm, steady);
        add_missing(thm ? "SIEF_ELNO" : "SIGM_ELNO");
        if (has({"ERME_ELNO", "ERME_NOEU"})) add_missing("ERME_ELEM");
        if (has({"ERME_NOEU"})) add_missing("ERME_ELNO");
    }
    if (has({"ERZ1_ELEM", "ERZ2_ELEM", "SIZ1_NOEU", "SIZ2_NOEU"})) {
        if (type == "EVOL_ELAS") {
            Int iret = 0;
            rschex(resuco, "SIEF_ELGA", iret);
            if (iret == 0) {
                utmess("A", "UTILITAI2_52");
                fassign(out(++n), "SIEF_ELGA");
            }
        }
        if (has({"ERZ1_ELEM"})) add_missing("SIZ1_NOEU");
        if (has({"ERZ2_ELEM"})) add_missing("SIZ2_NOEU");
    }
    if (has({"ERTH_ELEM", "ERTH_ELNO", "ERTH_NOEU"})) {
        add_missing("FLUX_ELNO");
        if (has({"ERTH_ELNO", "ERTH_NOEU"})) add_missing("ERTH_ELEM");
        if (has({"ERTH_NOEU"})) add_missing("ERTH_ELNO");
    }
    if (has({"QIRE_ELNO", "QIRE_NOEU"})) {
        add_missing("QIRE_ELEM");
        if (has({"QIRE_NOEU"})) add_missing("QIRE_ELNO");
    }
    for (const K16& o : asked) {
        bool present = false;
        for (Int i = 1; i <= n && !present; ++i) present = out(i) == o;
        if (!present) out(++n) = o;
    }
    nbopt = n;
    jedetr(copy);
    jedema();
}
