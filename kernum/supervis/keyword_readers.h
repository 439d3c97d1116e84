// Keyword front ends: operator routines read the keywords of their command.
//
//   getvtx("", "MAILLAGE", {.scal = name, .nbret = &n});          // one text
//   getvr8("AFFE", "VALE", {.iocc = i, .nbval = 3, .vect = v, .nbret = &n});
//   getvis("", "INFO", {.nbval = 0, .nbret = &n});                 // count only
//
// Arguments (presence is what counts):
//   iocc   occurrence of the factor keyword, from 1 (needed with a factor keyword);
//   nbval  room, the number of values the caller can take (1 when absent);
//   vect   output array, room values at most;
//   scal   one output value, left unchanged when the keyword has no value;
//   nbret  count found: -N when the keyword holds N values, more than the room.
// A call without nbret requires exactly nbval values (fatal otherwise).
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

template <typename T>
struct GetvArgs {
    std::optional<Int> iocc;
    std::optional<Int> nbval;
    std::span<T> vect;
    T* scal = nullptr;
    Int* nbret = nullptr;
};

struct GetvTextArgs {
    std::optional<Int> iocc;
    std::optional<Int> nbval;
    TextTable vect;  // absent while vect.p is null; vect.n, when not 0, bounds the room
    std::optional<TextOut> scal;
    Int* nbret = nullptr;
};

// Texts (a single value of at most 2550 characters).
void getvtx(std::string_view motfac, std::string_view motcle, const GetvTextArgs& args);
// Names of data structures (a single value of at most 255 characters).
void getvid(std::string_view motfac, std::string_view motcle, const GetvTextArgs& args);
// Names of mesh entities of kind typent ("NOEUD", "MAILLE", "GROUP_NO",
// "GROUP_MA"), read as texts then checked against the mesh (verima), which
// may shorten the list on a distributed mesh; needs nbret.
void getvem(std::string_view mesh, std::string_view typent, std::string_view motfac, std::string_view motcle,
            const GetvTextArgs& args);
// Integers, reals, complex values.
void getvis(std::string_view motfac, std::string_view motcle, const GetvArgs<Int>& args);
void getvr8(std::string_view motfac, std::string_view motcle, const GetvArgs<double>& args);
void getvc8(std::string_view motfac, std::string_view motcle, const GetvArgs<Complex>& args);
