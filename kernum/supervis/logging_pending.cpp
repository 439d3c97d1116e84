// Provisional keyword readers for the information level; the real routines
// of the keyword front ends and the command bridge replace them.
#include "supervis/keyword_access.h"

#if !(__has_include("supervis/keyword_readers.h") && __has_include("command_bridge.h"))
[[gnu::weak]] Int getexm(std::string_view, std::string_view) { return 0; }
[[gnu::weak]] void getvis(std::string_view, std::string_view, const GetvArgs<Int>& args) {
    if (args.nbret) *args.nbret = 0;
}
[[gnu::weak]] void getvtx(std::string_view, std::string_view, const GetvTextArgs& args) {
    if (args.nbret) *args.nbret = 0;
}
#endif
