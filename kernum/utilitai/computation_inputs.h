// Inputs of a computation besides its fields: the model, the material field
// with its coded material, the element characteristics (from the keywords
// MODELE, CHAM_MATER, CARA_ELEM or from the parameters of a result), and the
// options an error estimator depends on.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// Optional outputs (written when their width is above 0) and the single
// storage index of medome_once.
struct MedomeOnceOpt {
    std::optional<Int> numeOrderz;
    TextOut modelz = {};
    TextOut caraElemz = {};
    TextOut chmatez = {};
    TextOut listLoadz = {};
};
// The model, characteristics, material field and list of loads of a result
// at its storage indices (the single index, else those of the list); the
// indices must share one model (CALCCHAMP_23) and, for loads taken from the
// result, one list of loads (CALCCHAMP_24).
void medome_once(std::string_view result, JvSpan<const Int> listNumeOrder, Int nbNumeOrder,
                 const MedomeOnceOpt& opt = {});
// From the keywords of the current command.
void medomm(TextOut model, TextOut materField, TextOut mateco, TextOut caraElem);
struct MedompOpt {
    TextOut materField = {};
    TextOut mateco = {};
    TextOut caraElem = {};
    Int* numeFourier = nullptr;
};
// From the result (blank: from the keywords).
void medomp(std::string_view result, TextOut model, const MedompOpt& opt = {});
// Completes the list of options lesopt (nbopt 16-character names) with the
// options the error estimators asked depend on and that the result lacks.
void modopt(std::string_view resuco, std::string_view modele, std::string_view lesopt, Int& nbopt);

// Services of result containers and materials used here.
struct RslesdOpt {
    TextOut model = {};
    TextOut materField = {};
    TextOut caraElem = {};
    TextOut listLoad = {};
    Int* loadOrigin = nullptr;  // 1: loads from the command (or none stored), 0: from the result
};
void rslesd(std::string_view result, Int nume, const RslesdOpt& opt = {});
void rsutnu(std::string_view result, std::string_view motfac, Int iocc, std::string_view list, Int& nbordr,
            double prec, std::string_view crit, Int& iret);
void rschex(std::string_view result, std::string_view nomsym, Int& iret);
struct RcmfmcOpt {
    std::optional<bool> l_thm;
    std::optional<bool> l_ther;
    std::optional<std::string_view> basename;
    std::optional<std::string_view> base;
};
void rcmfmc(std::string_view chmate, TextOut mateco, const RcmfmcOpt& opt = {});
