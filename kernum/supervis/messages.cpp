// The message service: utmess and its engine, the error mode of the run, the
// kernel's assertion and the targets of the signal handlers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "jeveux/jeveux.h"
#include "message_bridge.h"
#include "supervis/runtime_services.h"
#include "supervis/start_of_run.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"
#include "Supervis/Exceptions.h"
#include "system_abort.h"

namespace {

// State of the service for the life of the process.
Message gFirst;         // first part of the sequence being reported
bool isfirst = true;   // the next message starts a sequence
Int recurs = 0;        // recursion guard
constexpr Int kInTerminating = 1234567890;
constexpr Int kNested = 1234567891;

// Error mode: 0 "ABORT", 1 "EXCEPTION", 2 "EXCEPTION+VALID"; the initial mode
// is the first one set (-1 until then).
Int gMode = 0;
Int gInitMode = -1;
constexpr const char* kModeNames[] = {"ABORT", "EXCEPTION", "EXCEPTION+VALID"};

[[noreturn]] void end_run() {
    discard_new_study_bases();
    jefini("ERREUR");
    // jefini ends the process with this code on "ERREUR"; nothing goes on past here.
    vbabrt(6);
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

void print(std::string_view typ, Int num_except, const K24& key, std::span<const K256> valk,
           std::span<const Int> vali, std::span<const double> valr, std::string_view fname) {
    utprin(typ, num_except, key.view(), static_cast<Int>(valk.size()),
           valk.empty() ? nullptr : valk.front().data(), 256, static_cast<Int>(vali.size()), vali.data(),
           static_cast<Int>(valr.size()), valr.data(), fname);
}

void record(Message& m, const FixedText<2>& typ, const K24& key, Int num_except, std::span<const K256> valk,
            std::span<const Int> vali, std::span<const double> valr) {
    m.typ = typ;
    m.key = key;
    m.num_except = num_except;
    m.nk = static_cast<Int>(valk.size());
    m.valk.assign(valk.begin(), valk.end());
    m.ni = static_cast<Int>(vali.size());
    m.vali.assign(vali.begin(), vali.end());
    m.nr = static_cast<Int>(valr.size());
    m.valr.assign(valr.begin(), valr.end());
}

// What a failed command leaves behind, shared by the exception path of a
// fatal message and by an exception that did not come from this service: the
// frame's clean-up, the objects of the command's result (exactly those of its
// 8-character name: "MA" is not a prefix of "MAIL"), every store mark above
// `level`, the world communicator current again.
void release_command(bool keep_result, Int level) {
    // An exception that left a store call in progress abandons it as a
    // fatal message does: the clean-up below calls the store.
    if (isjvup()) jelevel_abandon();
    if (isjvup()) superv_after(true);
    K8 result;
    K16 type;
    K16 command;
    getres(result, type, command);
    if (result.lxlgut() > 0) {
        if (keep_result) {
            utmess("I", "CATAMESS_70", {.sk = result.trimmed()});
        } else {
            utmess("I", "CATAMESS_69", {.sk = result.trimmed()});
            jedetc(" ", result.view(), 1);
        }
    }
    if (isjvup()) {
        Int n = 0;
        jevema(n);
        for (; n > level; --n) jedema();
    }
    vbmpi_warn(1);
}

// Argument rules shared by utmess and init_message.
void check_args(std::string_view typ, const MessArgs& a) {
    ASSERT_T(a.valk.empty() || !a.sk, "EXCLUS2(valk, sk)");
    ASSERT_T(a.vali.empty() || !a.si, "EXCLUS2(vali, si)");
    ASSERT_T(a.valr.empty() || !a.sr, "EXCLUS2(valr, sr)");
    ASSERT_T(!a.num_except || feq(typ, "Z"), "absent(num_except) .or. typ == 'Z'");
}

}  // namespace

void init_message(Message& msg, std::string_view typ, std::string_view key, const MessArgs& args) {
    free_message(msg);
    check_args(typ, args);
    msg.typ = typ.substr(0, 2);
    msg.key = key;
    msg.num_except = args.num_except.value_or(0);
    if (!args.valk.empty()) {
        msg.nk = static_cast<Int>(args.valk.size());
        for (auto t : args.valk) msg.valk.emplace_back(t);
    } else if (args.sk) {
        msg.nk = 1;
        msg.valk.emplace_back(*args.sk);
    }
    if (!args.vali.empty()) {
        msg.ni = static_cast<Int>(args.vali.size());
        msg.vali = args.vali;
    } else if (args.si) {
        msg.ni = 1;
        msg.vali.push_back(*args.si);
    }
    if (!args.valr.empty()) {
        msg.nr = static_cast<Int>(args.valr.size());
        msg.valr = args.valr;
    } else if (args.sr) {
        msg.nr = 1;
        msg.valr.push_back(*args.sr);
    }
}

void free_message(Message& msg) { msg = Message{}; }

void utmess(std::string_view typ, std::string_view key, const MessArgs& args) {
    check_args(typ, args);
    std::vector<K256> valk;
    if (!args.valk.empty())
        for (auto t : args.valk) valk.emplace_back(t);
    else
        valk.emplace_back(args.sk.value_or(std::string_view()));
    const std::vector<Int> vali = !args.vali.empty() ? args.vali : std::vector<Int>{args.si.value_or(0)};
    const std::vector<double> valr = !args.valr.empty() ? args.valr : std::vector<double>{args.sr.value_or(0.0)};
    FixedText<2> pair(typ.substr(0, 2));

    // Inside an element routine, E and F messages go on with the element context.
    bool element_context = false;
    if (calcul_status() == 3 && (pair[0] == 'E' || pair[0] == 'F') && pair[1] != '+') {
        pair[1] = '+';
        element_context = true;
    }
    utmess_core(pair.view(), key, valk, vali, valr, args.num_except.value_or(0), args.fname.value_or(""));
    if (element_context) temess(pair.view().substr(0, 1));
}

void utmess_core(std::string_view typ, std::string_view key, std::span<const K256> valk,
                 std::span<const Int> vali, std::span<const double> valr, Int num_except,
                 std::string_view fname) {
    FixedText<2> pair(typ);
    const K24 idmess(key);
    const bool dvp = starts_with(idmess.view(), "DVP_");

    K16 mode;
    Int lmode = 0;
    onerrf(" ", mode, lmode);
    const std::string_view modename = mode.trimmed();

    // Classification.
    if (pair[0] == 'A' && jdcget("WarningAsError") != 0) {
        utmess("E", "CATAMESS_3", {.sk = idmess.trimmed()});
        pair[0] = 'F';
    }
    bool raise_nothing = false;
    if (pair[0] == 'M') {
        pair[0] = 'F';
        if (recurs != 0) {
            recurs = 0;
            raise_nothing = true;
        }
    }
    const char letter = pair[0];
    const bool known = std::string_view("EFIMASZD").find(letter) != std::string_view::npos;
    bool terminating = false;
    bool keep_result = false;
    bool traceback = false;
    Int nexcep = 1;
    if (letter == 'F' || !known) {
        terminating = true;
        keep_result = modename == "EXCEPTION+VALID";
        traceback = modename == "ABORT" || dvp;
    } else if (letter == 'S' || letter == 'Z') {
        terminating = true;
        keep_result = true;
        traceback = dvp;
        if (letter == 'Z' && num_except != 0) nexcep = num_except;
    } else {
        traceback = letter == 'D';
    }

    if (isfirst) {
        record(gFirst, pair, idmess, nexcep, valk, vali, valr);
        isfirst = false;
    }

    // A terminating message inside the processing of another one.
    if (terminating) {
        if (recurs == kNested) end_run();
        if (recurs == kInTerminating) {
            recurs = kNested;
            const K256 blank;
            const Int zero = 0;
            const double rzero = 0.0;
            print("F ", 1, K24("CATAMESS_55"), {&blank, 1}, {&zero, 1}, {&rzero, 1}, K256().view());
            if (isjvup()) jedema();
            return;
        }
        recurs = kInTerminating;
    }

    // Printing.
    Int nmarks = 0;
    jevema(nmarks);
    if (nmarks > 199) end_run();
    // A store routine holds its mark level negative for the time of its call.
    // A terminating message abandons that call (the user's levels are marked
    // and closed as usual); any other message comes back into the call, so
    // no mark is taken around its printing.
    if (terminating && isjvup() == 1) jelevel_abandon();
    const bool store_up = isjvup() == 1 && !jelevel_held();
    if (store_up) jemarq();
    print(pair.view(), nexcep, idmess, valk, vali, valr, K256(fname).view());
    if (traceback) trabck();

    // Continued message: the sequence goes on with the next call.
    if (pair[1] == '+') {
        if (terminating) recurs = 0;
        if (store_up) jedema();
        return;
    }

    if (terminating && letter != 'S' && letter != 'Z' && modename == "ABORT") {
        vbmpi_warn(0);
        end_run();
    }

    if (!terminating) {
        if (!(gFirst.typ == FixedText<2>("F ")) && recurs == 0) {
            free_message(gFirst);
            isfirst = true;
        }
        if (store_up) jedema();
        return;
    }

    // Exception path: every open mark is closed.
    if (letter != 'Z') nexcep = 1;
    release_command(keep_result, 0);
    Message first = gFirst;
    recurs = 0;
    if (raise_nothing) return;
    free_message(gFirst);
    isfirst = true;
    ststat(0);
    superv_after(true);
    uexcep(nexcep, first.key.view(), first.nk, first.valk.empty() ? nullptr : first.valk.front().data(), first.ni,
           first.vali.data(), first.nr, first.valr.data());
}

void release_failed_command(Int level) {
    K16 mode;
    Int lmode = 0;
    onerrf(" ", mode, lmode);
    release_command(mode.trimmed() == "EXCEPTION+VALID", level);
    // The message sequence of the failed command ends with it.
    recurs = 0;
    free_message(gFirst);
    isfirst = true;
    ststat(0);
    superv_after(true);
}

extern "C" void utmess_cwrap(const char* typ, const char* key) { utmess(typ, key); }

void onerrf(std::string_view set, TextOut get, Int& lget) {
    if (gInitMode == 0) {
        // "ABORT" was the first mode set: it holds for the life of the process.
        fassign(get, "ABORT");
        lget = static_cast<Int>(lxlgut_len({get.data(), get.size()}));
        return;
    }
    if (!set.empty() && set[0] != ' ') {
        const std::string_view s = trim_right(set);
        if (s == "INIT") {
            // Before any mode was set there is nothing to restore.
            if (gInitMode >= 0) gMode = gInitMode;
        } else if (s == "EXCEPTION+VALID") {
            gMode = 2;
        } else if (s == "EXCEPTION") {
            gMode = 1;
        } else if (s == "ABORT") {
            gMode = 0;
        } else {
            std::printf("ERREUR DE PROGRAMMATION : ONERRF NUMERO 2\n");
            std::fflush(stdout);
            end_run();
        }
        fassign(get, set);
        if (gInitMode == -1 && s != "INIT") gInitMode = gMode;
    } else {
        if (gMode < 0 || gMode > 2) {
            std::printf("ERREUR DE PROGRAMMATION : ONERRF NUMERO 1\n");
            std::fflush(stdout);
            end_run();
        }
        fassign(get, kModeNames[gMode]);
    }
    lget = static_cast<Int>(lxlgut_len({get.data(), get.size()}));
}

void vb_assert_fail(std::string_view text, std::string_view fname, Int line) {
    utmess("F", "DVP_1", {.valk = {text, fname}, .si = line});
    // utmess came back: no exception could be raised (the failure arrived while
    // another fatal message was being processed, or it was continued by an
    // element routine and nothing ended it). The code after the check must not
    // run with the value it rejected: the run ends with its fatal code, and the
    // failed condition is written here, as the message log may not have shown it.
    std::fflush(stdout);
    std::fprintf(stderr, "DVP_1 %.*s %lld : %.*s\n", static_cast<int>(fname.size()), fname.data(),
                 static_cast<long long>(line), static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    trabck();
    end_run();
}

void sigcpu() { utmess("F", "SUPERVIS_38"); }

void utmfpe() { utmess("F", "DVP_2"); }

void sigusr() {
    clrusr();
    utmess("S", "SUPERVIS_39", {.sk = "USR1"});
}

void trabck(std::string_view, Int) { print_trace(); }

void abortf() { std::abort(); }
