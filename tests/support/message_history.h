// What the stand-in message log received, for tests that check the messages
// a routine issues.
#pragma once
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "vb/types.h"

struct LoggedMessage {
    std::string kind, key;
    std::vector<std::string> texts;
    std::vector<Int> ints;
    std::vector<double> reals;
    Int num_except = 0;
};

inline pybind11::object registered_message_log() {
    return pybind11::module_::import("code_vimbo.testing").attr("LOG");
}

// The messages received, less the information messages of the volatile base
// being recreated by the clean-up after a command (the small volatile base of
// a test run without DEBUT is always past the threshold).
inline std::vector<LoggedMessage> logged_messages() {
    std::vector<LoggedMessage> out;
    for (auto item : registered_message_log().attr("history")) {
        auto t = item.cast<pybind11::tuple>();
        LoggedMessage l;
        l.kind = t[0].cast<std::string>();
        l.key = t[1].cast<std::string>();
        if (l.kind == "I" && (l.key == "JEVEUX_63" || l.key == "JEVEUX_45")) continue;
        for (auto s : t[2]) l.texts.push_back(s.cast<std::string>());
        for (auto s : t[3]) l.ints.push_back(s.cast<Int>());
        for (auto s : t[4]) l.reals.push_back(s.cast<double>());
        l.num_except = t[5].cast<Int>();
        out.push_back(l);
    }
    return out;
}
