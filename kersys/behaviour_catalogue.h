// Bridge from the kernel to the behaviour catalogue of the driving package
// (attribute catalc of the options object): one entry point per catalogue
// method. Any failure of the catalogue ends the run (abort, code 6).
// Identifiers are 16-character texts made by lccree.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// create(tuple of the n names, trailing blanks removed) -> identifier.
void lccree(Int nbkit, TextTable lkit, TextOut compor);
// First integration algorithm of the behaviour.
void lcalgo(std::string_view compor, TextOut algo);
// Law number, number of internal variables, number of external state variables.
void lcinfo(std::string_view compor, Int& numlc, Int& nbvari, Int& nbvari_exte);
// Names of the first nbvari internal variables into nomvar(1..nbvari).
void lcvari(std::string_view compor, Int nbvari, TextTable nomvar);
// Names of the first nbvari external state variables into nomvar(1..nbvari).
void lcextevari(std::string_view compor, Int nbvari, TextTable nomvar);
// iret nonzero when the property holds with the value, 0 when not.
void lctest(std::string_view compor, std::string_view prop, std::string_view valeur, Int& iret);
void lctype(std::string_view compor, TextOut typ);
// Discards the behaviour; a blank identifier discards every behaviour.
void lcdiscard(std::string_view compor);
void lcsymb(std::string_view compor, TextOut name);
void lcsymm(std::string_view compor, TextOut name);
void lcdeformldc(std::string_view compor, TextOut name);
void lcreguvisc(std::string_view compor, TextOut name);
// get_kit(relation and its four kit members, nbkit = 5) -> four relations into lrela(1..4).
void lckitread(Int nbkit, TextTable lkit, TextTable lrela);
