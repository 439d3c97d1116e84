// Heap, process and file services (see process_services.h).
#include "process_services.h"

#include <glob.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "vb/text.h"

namespace {

std::string c_text(const char* p, Int len) {
    return std::string(trim_right(std::string_view(p, len > 0 ? static_cast<std::size_t>(len) : 0)));
}

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    return lt;
}

// Removes one file; returns 0 or -1 and reports when asked.
Int remove_one(const std::string& fname, Int info) {
    if (std::remove(fname.c_str()) == 0) {
        if (info == 1) std::fprintf(stderr, "INFO '%s' deleted\n", fname.c_str());
        return 0;
    }
    if (info == 1) {
        const int err = errno;
        std::fprintf(stderr, "Deleting '%s': %s\n", fname.c_str(), std::strerror(err));
    }
    return -1;
}

bool copy_bytes(const std::string& src, const std::string& dst) {
    std::FILE* in = std::fopen(src.c_str(), "rb");
    if (in == nullptr) return false;
    std::FILE* out = std::fopen(dst.c_str(), "wb");
    if (out == nullptr) {
        const int err = errno;
        std::fclose(in);
        errno = err;
        return false;
    }
    std::vector<char> buf(1 << 20);
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buf.data(), 1, buf.size(), in);
        if (n > 0 && std::fwrite(buf.data(), 1, n, out) != n) {
            ok = false;
            break;
        }
        if (n < buf.size()) {
            ok = !std::ferror(in);
            break;
        }
    }
    const int err = errno;
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    errno = err;
    return ok;
}

}  // namespace

void kloklo_of(const std::tm& lt, Int* t) {
    t[0] = (lt.tm_wday + 6) % 7;  // Monday 0 .. Sunday 6
    t[1] = lt.tm_mday;
    t[2] = lt.tm_mon + 1;
    t[3] = lt.tm_year + 1900;
    t[4] = lt.tm_hour;
    t[5] = lt.tm_min;
    t[6] = lt.tm_sec;
    t[7] = lt.tm_yday + 1;
    t[8] = (t[7] + 6) / 7;
}

void datetoi_of(const std::tm& lt, Int* t) {
    t[0] = lt.tm_year;
    t[1] = lt.tm_mon + 1;
    t[2] = lt.tm_mday;
    t[3] = lt.tm_hour;
    t[4] = lt.tm_min;
    t[5] = lt.tm_sec;
}

void hpalloc(void** addr, Int words, Int* iret, Int abort_flag) {
    if (words <= 0) {
        *iret = -1;
        if (abort_flag != 0) std::abort();
        return;
    }
    void* p = std::malloc(static_cast<std::size_t>(words) * 8);
    if (p == nullptr) {
        *iret = -2;
        if (abort_flag != 0) std::abort();
        return;
    }
    *addr = p;
    *iret = 0;
}

void hpdeallc(void* addr, Int* count) {
    std::free(addr);
    *count += 1;
}

Int indik8(const char* list, const char* name, Int name_len, Int p, Int n) {
    if (name_len > 8) return 0;
    char key[8];
    fassign(TextOut(key, 8), std::string_view(name, name_len > 0 ? static_cast<std::size_t>(name_len) : 0));
    if (p <= 0) return 0;
    Int found = 0;
    for (Int i = 1; i <= n; ++i) {
        if (std::memcmp(list + (i - 1) * 8, key, 8) == 0 && ++found == p) return i;
    }
    return 0;
}

void kloklo(Int* t) { kloklo_of(local_now(), t); }

void datetoi(Int* t) { datetoi_of(local_now(), t); }

// The process's figures come from the kernel's status file of the process
// (VmSize and VmPeak, in kilobytes).
Int mempid(Int* t) {
    std::ifstream in("/proc/self/status");
    if (!in) return -1;
    Int size = -1, peak = -1;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmSize:", 0) == 0) size = std::strtoll(line.c_str() + 7, nullptr, 10);
        else if (line.rfind("VmPeak:", 0) == 0) peak = std::strtoll(line.c_str() + 7, nullptr, 10);
    }
    if (size < 0) return -1;
    t[0] = size;
    t[1] = peak;
    return 0;
}

void rmfile(const char* name, Int name_len, Int info, Int* ierr) {
    const std::string fname = c_text(name, name_len);
    if (fname.find_first_of("?*") == std::string::npos) {
        *ierr = remove_one(fname, info);
        return;
    }
    // A pattern names all the files of a class: remove each match.
    glob_t g{};
    const int rc = glob(fname.c_str(), GLOB_NOSORT, nullptr, &g);
    if (rc != 0) {
        globfree(&g);
        *ierr = remove_one(fname, info);
        return;
    }
    Int status = 0;
    for (std::size_t i = 0; i < g.gl_pathc; ++i)
        if (remove_one(g.gl_pathv[i], info) != 0) status = -1;
    globfree(&g);
    *ierr = status;
}

void strmov(const char* src, Int s, Int n, char* dst, Int d) {
    if (n > 0) std::memcpy(dst + d - 1, src + s - 1, static_cast<std::size_t>(n));
}

void cpfile(const char* action, Int action_len, const char* src, Int src_len, const char* dst, Int dst_len) {
    std::fflush(stdout);
    std::fflush(stderr);
    const char act = action_len > 0 ? action[0] : ' ';
    const std::string from = c_text(src, src_len);
    const std::string to = c_text(dst, dst_len);
    if (act == 'C' || act == 'M') {
        const std::string cmd = std::string(act == 'C' ? "cp " : "mv ") + from + " " + to;
        std::printf("\n\nLancement de la commande ->%s<-\n\n", cmd.c_str());
        std::fflush(stdout);
        bool ok;
        if (act == 'C') {
            ok = copy_bytes(from, to);
        } else {
            ok = std::rename(from.c_str(), to.c_str()) == 0;
            if (!ok && errno == EXDEV) ok = copy_bytes(from, to) && std::remove(from.c_str()) == 0;
        }
        if (!ok) {
            const int err = errno;
            std::fprintf(stderr, "\n<cpfile> code retour system: %s\n", std::strerror(err));
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
}
