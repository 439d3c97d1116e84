// Parameters of a result container: for each storage rank, the access
// parameters (INST, FREQ ...) and the ordinary ones (MODELE, CHAMPMAT ...),
// named in .NOVA, described in .TAVA (object suffix, rank within its value
// type, count of that type, "ACCES" or "PARA") and held in one value object
// per value type (.RSPR, .RSPC, .RSPI, .RSP8, .RS16, .RS24, .RS32, .RS80).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Creates .NOVA, .TAVA and the value objects of result nomsd (19) of type
// typesd on base "G" or "V", for nbordr storage slots; values undefined.
void utpara(std::string_view base, std::string_view nomsd, std::string_view typesd, Int nbordr);
// Creates the result produced by the current command for nbordr storage
// indices, or makes the existing one hold exactly indices 1 .. nbordr.
void utcrre(std::string_view result, Int nbordr);

// Services of result containers used here.
// The parameter catalogue of a result type: nb_para entries ("NAME#A#TYPE"
// or "NAME#P#TYPE", 32 characters) into para, room nb_para_maxi.
void utpar1(std::string_view typesd, Int nb_para_maxi, TextTable para, Int& nb_para);
void rscrsd(std::string_view base, std::string_view nomsd, std::string_view typesd, Int nbordr);
void rsagsd(std::string_view nomsd, Int nbordr);
void rsrusd(std::string_view nomsd, Int iordr);
