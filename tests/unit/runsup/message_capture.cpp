// Defined in the test executable, these take the place of the kernel's
// message service for every library of the process.
#include "message_capture.h"

#include "supervis/utmess.h"

std::vector<CapturedMessage>& captured_messages() {
    static std::vector<CapturedMessage> messages;
    return messages;
}

std::vector<std::string> take_keys() {
    std::vector<std::string> keys;
    for (const auto& m : captured_messages()) keys.push_back(m.key);
    captured_messages().clear();
    return keys;
}

void utmess(std::string_view typ, std::string_view key, const MessArgs& args) {
    CapturedMessage m{std::string(typ), std::string(key), {}, {}, {}};
    for (auto k : args.valk) m.valk.emplace_back(k);
    if (args.sk) m.valk.emplace_back(*args.sk);
    m.vali = args.vali;
    if (args.si) m.vali.push_back(*args.si);
    m.valr = args.valr;
    if (args.sr) m.valr.push_back(*args.sr);
    captured_messages().push_back(m);
    const char letter = typ.empty() ? 'F' : typ[0];
    const bool continued = typ.size() > 1 && typ[1] == '+';
    if (!continued && std::string_view("EIAD").find(letter) == std::string_view::npos) throw FatalMessage(m.key);
}

void vb_assert_fail(std::string_view text, std::string_view fname, Int line) {
    utmess("F", "DVP_1", {.valk = {text, fname}, .si = line});
    throw FatalMessage("DVP_1");  // not reached: utmess raises on F
}

extern "C" void utmess_cwrap(const char* typ, const char* key) { utmess(typ, key); }
