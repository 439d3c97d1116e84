// Signal handlers. A handler may run between any two instructions of the
// kernel, so it uses only async-signal-safe calls: the two fatal handlers
// write their report with write() and end with _exit() (a message through the
// message log, or an exception, cannot leave a signal handler safely; and a
// floating-point fault would recur if the handler returned). The user-signal
// handler only sets flags; its information message is issued by the first
// test of the flag, outside the handler.
#include "signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "supervis/utmess.h"

namespace {

volatile std::sig_atomic_t gUserSignal = 0;
// Set with the flag; SUPERVIS_96 is still to be issued.
volatile std::sig_atomic_t gUserSignalNotice = 0;

void write_text(const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Ends the process after a fatal signal: the report line, then _exit(sig).
[[noreturn]] void end_on_signal(const char* report, int sig) {
    write_text(report);
    char digits[12];
    int n = 0;
    unsigned v = static_cast<unsigned>(sig);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 11);
    char line[16];
    int k = 0;
    while (n > 0) line[k++] = digits[--n];
    line[k++] = '\n';
    line[k] = '\0';
    write_text(line);
    ::_exit(sig);
}

}  // namespace

extern "C" {

void hancpu(int sig) {
    end_on_signal("\n<F> <SUPERVIS_38> CPU time limit of the run reached: the run ends with exit status ", sig);
}

void hanfpe(int sig) {
    end_on_signal("\n<F> <DVP_2> floating-point exception: the run ends with exit status ", sig);
}

void stpusr1(int) {
    gUserSignalNotice = 1;
    gUserSignal = 1;
}

void inisig() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    action.sa_handler = hancpu;
    sigaction(SIGXCPU, &action, nullptr);

    // The two others as signal() installs them: restarted system calls.
    struct sigaction restart {};
    sigemptyset(&restart.sa_mask);
    restart.sa_flags = SA_RESTART;
    restart.sa_handler = hanfpe;
    sigaction(SIGFPE, &restart, nullptr);
    restart.sa_handler = stpusr1;
    sigaction(SIGUSR1, &restart, nullptr);
}

Int etausr() {
    if (gUserSignalNotice != 0) {
        gUserSignalNotice = 0;
        utmess_cwrap("I", "SUPERVIS_96");
    }
    return gUserSignal != 0 ? 1 : 0;
}

void clrusr() { gUserSignal = 0; }

void matfpe(Int) {}

void vimbo_fe_invalid(int) {}
}
