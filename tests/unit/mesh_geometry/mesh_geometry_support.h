// Messages the kernel reported, as the tests of this folder read them: kind,
// key and arguments, texts without their trailing blanks.
#pragma once
#include <Python.h>

#include <string>
#include <vector>

#include "message_history.h"
#include "vb/text.h"

inline void clear_log() { PyRun_SimpleString("import code_vimbo.testing as _t\n_t.LOG.clear()\n"); }

inline std::vector<LoggedMessage> logged() {
    std::vector<LoggedMessage> out = logged_messages();
    for (LoggedMessage& m : out)
        for (std::string& t : m.texts) t = std::string(trim_right(t));
    return out;
}

// "kind key" of each message, in order.
inline std::vector<std::string> logged_keys() {
    std::vector<std::string> keys;
    for (const LoggedMessage& m : logged()) keys.push_back(m.kind + " " + m.key);
    return keys;
}
