// Services over whole data structures held in the store: questions answered
// by type keyword (dismoi and its handlers), existence, identity and zero
// tests, destruction and copy by type keyword, and the completion over
// processes of data structures computed in parts.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// ------------------------------------------------------------------ questions
// Optional answers of dismoi: each is written only when given (the text answer
// only when its width is above 0). arret: "F" (default) makes an unanswered
// question fatal, "C" returns it through ier.
struct DismoiArgs {
    Int* repi = nullptr;
    TextOut repk = {};
    std::optional<std::string_view> arret;
    Int* ier = nullptr;
};
void dismoi(std::string_view questi, std::string_view nomobz, std::string_view typecon, const DismoiArgs& a = {});

// Question handlers: question (24), name (the handler's width), integer
// answer, text answer (32 characters) and error code (0 answered, 1 not).
using DismHandler = void (*)(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier);
void dismgd(std::string_view, std::string_view, Int&, TextOut, Int&);  // GRANDEUR
void dismph(std::string_view, std::string_view, Int&, TextOut, Int&);  // PHENOMENE
void dismpm(std::string_view, std::string_view, Int&, TextOut, Int&);  // PHEN_MODE
void dismct(std::string_view, std::string_view, Int&, TextOut, Int&);  // CATALOGUE
void dismic(std::string_view, std::string_view, Int&, TextOut, Int&);  // INCONNU
void dismte(std::string_view, std::string_view, Int&, TextOut, Int&);  // TYPE_ELEM
void dismtm(std::string_view, std::string_view, Int&, TextOut, Int&);  // TYPE_MAILLE
void dismma(std::string_view, std::string_view, Int&, TextOut, Int&);  // MAILLAGE
void dismmo(std::string_view, std::string_view, Int&, TextOut, Int&);  // MODELE
void dismlg(std::string_view, std::string_view, Int&, TextOut, Int&);  // LIGREL
void dismzc(std::string_view, std::string_view, Int&, TextOut, Int&);
void dismqu(std::string_view, std::string_view, Int&, TextOut, Int&);
void dismcp(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAMP
void dismcn(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_NO
void dismcgo(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_GEOM
void dismcg(std::string_view, std::string_view, Int&, TextOut, Int&);  // generalised vector
void dismca(std::string_view, std::string_view, Int&, TextOut, Int&);  // CARTE
void dismce(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_ELEM
void dismns(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_NO_S
void dismes(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_ELEM_S
void dismre(std::string_view, std::string_view, Int&, TextOut, Int&);  // RESUELEM
void dismco(std::string_view, std::string_view, Int&, TextOut, Int&);  // CARTE_COMPOR
void dismeq(std::string_view, std::string_view, Int&, TextOut, Int&);  // NUME_EQUA
void dismnu(std::string_view, std::string_view, Int&, TextOut, Int&);  // NUME_DDL
void dismms(std::string_view, std::string_view, Int&, TextOut, Int&);  // MATR_ASSE
void dismme(std::string_view, std::string_view, Int&, TextOut, Int&);  // MATR_ELEM, VECT_ELEM
void dismml(std::string_view, std::string_view, Int&, TextOut, Int&);  // MACR_ELEM_STAT
void dismrs(std::string_view, std::string_view, Int&, TextOut, Int&);  // RESULTAT
void dismrc(std::string_view, std::string_view, Int&, TextOut, Int&);
void dismdy(std::string_view, std::string_view, Int&, TextOut, Int&);  // RESU_DYNA
void dismli(std::string_view, std::string_view, Int&, TextOut, Int&);  // INTERF_DYNA
void dismch(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHARGE
void dismcm(std::string_view, std::string_view, Int&, TextOut, Int&);  // CHAM_MATER
void dismcr(std::string_view, std::string_view, Int&, TextOut, Int&);  // CARA_ELEM
void dismxf(std::string_view, std::string_view, Int&, TextOut, Int&);  // FISS_XFEM
void dismff(std::string_view, std::string_view, Int&, TextOut, Int&);  // FOND_FISS

// ------------------------------------------------------------------ tests
void exisd(std::string_view typesd, std::string_view nomsd, Int& iret);
bool idenob(std::string_view obj1, std::string_view obj2);
bool idensd(std::string_view typesd, std::string_view sd1, std::string_view sd2);
bool zerobj(std::string_view obj);
bool zerosd(std::string_view typesd, std::string_view sd);
void exixfe(std::string_view model, Int& iret);
void exithm(std::string_view model, bool& with_thm, bool& steady_thm);
// Which nodes carry a component in the numbering descriptor of the model (or
// of the load's model): mode "NUM" reads numbers, "NOM" names.
void exiscp(std::string_view cmp, std::string_view load, std::string_view model, Int nbnd, std::string_view mode,
            const K8* names, const Int* numbers, Int* answers);
struct OptionPossible {
    bool* on_all = nullptr;
    bool* on_some = nullptr;
};
void isoptionpossible(std::string_view ligrel, std::string_view option, std::string_view param,
                      const OptionPossible& out = {});
// Local mode of parameter param of option number iopt for element type
// number nute in the element catalogue; 0 when the element type has none.
Int parameter_mode(Int iopt, Int nute, std::string_view param);

// ------------------------------------------------------------------ destruction and copy
// detrsd (type, name) is declared with the runtime services.
void detrsd(std::string_view type, std::string_view name);
void detrs2(std::string_view type, std::string_view name);
void detlsp(std::string_view matrix, std::string_view solver);
void detrsd_vide(std::string_view type, std::string_view name);
void copisd(std::string_view type, std::string_view base, std::string_view source, std::string_view destination);
void copis2(std::string_view type, std::string_view base, std::string_view source, std::string_view destination);
void copich(std::string_view base, std::string_view source, std::string_view destination);

// ------------------------------------------------------------------ completion over processes
void sdmpic(std::string_view type, std::string_view name);
void redetr(std::string_view matel);
// flags(1..n): 1 for the items of the calling process.
void sdpart(Int n, Int first_count, JvSpan<Int> flags);
