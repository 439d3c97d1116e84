// Provisional message service: prints the key and arguments and throws on a
// terminating letter. Replaced by the full service (error modes, message log).
#include <cstdio>
#include <stdexcept>
#include <string>

#include "supervis/utmess.h"

void utmess(std::string_view typ, std::string_view key, const MessArgs& args) {
    std::string line = std::string(typ) + " " + std::string(key);
    for (auto k : args.valk) line += " " + std::string(k);
    if (args.sk) line += " " + std::string(*args.sk);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (!typ.empty() && (typ[0] == 'F' || typ[0] == 'S' || typ[0] == 'Z' || typ[0] == 'M'))
        throw std::runtime_error(std::string(key));
}

extern "C" void utmess_cwrap(const char* typ, const char* key) { utmess(typ, key); }

void vb_assert_fail(std::string_view text, std::string_view fname, Int line) {
    utmess("F", "DVP_1", {.valk = {text, fname}, .si = line});
}
