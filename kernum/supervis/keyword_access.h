// The keyword readers that the information level uses (INFO, INFO_DBG).
#pragma once
#if __has_include("supervis/keyword_readers.h") && __has_include("command_bridge.h")
#include "command_bridge.h"
#include "supervis/keyword_readers.h"
#else
// Declarations of the keyword readers until their component is present.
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
    TextTable vect;
    std::optional<TextOut> scal;
    Int* nbret = nullptr;
};
void getvtx(std::string_view motfac, std::string_view motcle, const GetvTextArgs& args);
void getvis(std::string_view motfac, std::string_view motcle, const GetvArgs<Int>& args);
Int getexm(std::string_view motfac, std::string_view motcle);
#endif
