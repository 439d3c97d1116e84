// Saving of bases as a whole. A class opened to be saved (end mode 'SAUVE')
// works on its own copy of its files, named "<file>.work" beside them (an
// existing base is copied at opening); nothing of the run reaches the saved
// files until the class is closed with a save: its copies are then flushed
// to disk and renamed onto the saved names (rename replaces a file
// atomically; a base of several files goes through a journal completed at
// the next opening), and the directory is flushed. A saved base is thus either the
// state it had before the run or the whole state of a finished save: a run
// that stops earlier (fatal error, signal, end without FIN) leaves it as it
// was. The end of a run holds the renaming until every process has finished
// writing (hold_saves, commit_saves).
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

// A finished save whose files wait to take the place of the saved ones.
struct PendingSave {
    std::vector<std::string> from, to;  // working file n -> saved file n
    std::vector<std::string> drop;      // files removed once the renaming is done
};

struct SavingState {
    bool working[nslots + 1] = {};  // the class's files are working copies
    std::vector<PendingSave> pending;
    bool held = false;
    std::vector<int> locks;  // descriptors of the locked base directories
};

SavingState& state() {
    static SavingState s;
    return s;
}

constexpr Int kMaxFiles = 99;

std::string saved_file(Int ic, Int n) {
    FixedText<512> name;
    get_jvbasename(cl(ic).filestem.view().substr(0, 4), n, name);
    return std::string(name.trimmed());
}

std::string working_file(const std::string& saved) { return saved + ".work"; }

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void remove_file(const std::string& path) { ::unlink(path.c_str()); }

// Reports a failed file operation on path: lack of space has a message of
// its own, anything else the save's failure with the system's error code.
[[noreturn]] void file_failure(const std::string& path, int err) {
    if (err == ENOSPC || err == EDQUOT) utmess("F", "JEVEUX1_94", {.sk = path});
    else utmess("F", "JEVEUX1_95", {.sk = path, .si = err});
    std::abort();  // not reached: a fatal message does not return here
}

// Writes the file's data to the disk.
void flush_file(const std::string& path, bool directory = false) {
    const int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) file_failure(path, errno);
    if (::fsync(fd) != 0 && !(directory && errno == EINVAL)) {
        const int err = errno;
        ::close(fd);
        file_failure(path, err);
    }
    ::close(fd);
}

// The pending save whose saved files include path, or nullptr.
PendingSave* pending_for(const std::string& path) {
    for (PendingSave& p : state().pending)
        for (const std::string& t : p.to)
            if (t == path) return &p;
    return nullptr;
}

void rename_file(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) file_failure(to, errno);
}

std::string directory_of(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// The journal of the replacement of a base of several files, beside its
// file 1: the renamings ("R from to") and removals ("D path") to do. It is
// in place (written, flushed, renamed) before the first renaming and removed
// after the last: a replacement cut short is completed from it at the next
// opening of the base, since every file it names is whole by then.
std::string journal_name(const std::string& saved1) { return saved1 + ".commit"; }

void write_journal(const PendingSave& p) {
    const std::string journal = journal_name(p.to.front());
    const std::string tmp = journal + ".new";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (f == nullptr) file_failure(tmp, errno);
    for (std::size_t k = 0; k < p.from.size(); ++k) std::fprintf(f, "R %s\n%s\n", p.from[k].c_str(), p.to[k].c_str());
    for (const std::string& d : p.drop) std::fprintf(f, "D %s\n", d.c_str());
    if (std::fclose(f) != 0) file_failure(tmp, errno);
    flush_file(tmp);
    rename_file(tmp, journal);
    flush_file(directory_of(journal), true);
}

// Renames and removals of a replacement (journal or pending save), file 1
// last: it holds the base's description.
void replace_files(const PendingSave& p) {
    for (std::size_t k = p.from.size(); k-- > 0;) {
        if (exists(p.from[k])) rename_file(p.from[k], p.to[k]);
        save_stop_point("renamed");
    }
    for (const std::string& f : p.drop) remove_file(f);
    flush_file(directory_of(p.to.front()), true);
}

// Completes the replacement that a journal beside saved1 describes.
void finish_replacement(const std::string& saved1) {
    const std::string journal = journal_name(saved1);
    remove_file(journal + ".new");
    std::FILE* f = std::fopen(journal.c_str(), "r");
    if (f == nullptr) return;
    PendingSave p;
    char kind = 0;
    char line[1100];
    while (std::fscanf(f, " %c ", &kind) == 1 && std::fgets(line, sizeof line, f) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (kind == 'D') {
            p.drop.push_back(text);
        } else if (kind == 'R' && std::fgets(line, sizeof line, f) != nullptr) {
            std::string to(line);
            if (!to.empty() && to.back() == '\n') to.pop_back();
            p.from.push_back(text);
            p.to.push_back(to);
        }
    }
    std::fclose(f);
    if (!p.to.empty()) replace_files(p);
    remove_file(journal);
}

}  // namespace

std::string class_file_name(Int ic, Int n) {
    const std::string saved = saved_file(ic, n);
    return state().working[ic] && n > 0 ? working_file(saved) : saved;
}

std::string saved_class_file_name(Int ic, Int n) { return saved_file(ic, n); }

void open_working_copy(Int ic, bool to_save, bool existing) {
    SavingState& s = state();
    s.working[ic] = false;
    // A replacement cut short is completed first, whatever the opening.
    finish_replacement(saved_file(ic, 1));
    // A base whose save waits for its renaming is read from that save.
    if (pending_for(saved_file(ic, 1)) != nullptr) {
        s.working[ic] = true;
        return;
    }
    if (!to_save) return;
    s.working[ic] = true;
    for (Int n = 1; n <= kMaxFiles; ++n) remove_file(working_file(saved_file(ic, n)));
    if (!existing) return;
    for (Int n = 1; n <= kMaxFiles; ++n) {
        const std::string saved = saved_file(ic, n);
        if (!exists(saved)) break;
        std::error_code ec;
        std::filesystem::copy_file(saved, working_file(saved), std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) file_failure(working_file(saved), ec.value());
    }
}

void close_working_copy(Int ic, bool save) {
    SavingState& s = state();
    if (!s.working[ic]) return;
    s.working[ic] = false;
    const Int nfiles = cl(ic).nfiles;
    if (!save) {
        for (Int n = 1; n <= std::max<Int>(nfiles, 1); ++n) remove_file(working_file(saved_file(ic, n)));
        return;
    }
    if (nfiles == 0) return;
    PendingSave p;
    for (Int n = 1; n <= nfiles; ++n) {
        p.to.push_back(saved_file(ic, n));
        p.from.push_back(working_file(p.to.back()));
        flush_file(p.from.back());
    }
    for (Int n = nfiles + 1; n <= kMaxFiles; ++n) {
        const std::string extra = saved_file(ic, n);
        if (exists(extra)) p.drop.push_back(extra);
    }
    save_stop_point("written");
    if (PendingSave* old = pending_for(p.to.front())) *old = p;
    else s.pending.push_back(p);
    if (!s.held) commit_saves();
}

void forget_working_copy(Int ic) { state().working[ic] = false; }

void replace_pending_save(const std::vector<std::string>& from, const std::vector<std::string>& to) {
    SavingState& s = state();
    PendingSave p;
    p.from = from;
    p.to = to;
    for (const std::string& f : from) flush_file(f);
    if (PendingSave* old = pending_for(to.front())) {
        // The earlier copy is not needed any more.
        for (const std::string& f : old->from) p.drop.push_back(f);
        *old = p;
    } else {
        s.pending.push_back(p);
    }
    for (Int n = static_cast<Int>(to.size()) + 1; n <= kMaxFiles; ++n) {
        std::string extra = to.front();
        extra = extra.substr(0, extra.rfind('.') + 1) + std::to_string(n);
        if (exists(extra)) pending_for(to.front())->drop.push_back(extra);
    }
    save_stop_point("copied");
    if (!s.held) commit_saves();
}

void save_stop_point(std::string_view point) {
    // VIMBO_SAVE_STOP="<point>:<signal>[:<rank>]" sends the signal to the
    // process when the save reaches the point (tests of interrupted saves).
    static const std::string setting = [] {
        const char* v = std::getenv("VIMBO_SAVE_STOP");
        return std::string(v != nullptr ? v : "");
    }();
    if (setting.empty()) return;
    const std::size_t c1 = setting.find(':');
    if (c1 == std::string::npos || std::string_view(setting).substr(0, c1) != point) return;
    const std::size_t c2 = setting.find(':', c1 + 1);
    if (c2 != std::string::npos) {
        const char* rank = std::getenv("OMPI_COMM_WORLD_RANK");
        if (setting.substr(c2 + 1) != (rank != nullptr ? rank : "0")) return;
    }
    ::raise(std::atoi(setting.c_str() + c1 + 1));
}

}  // namespace jv

void hold_saves(bool hold) { jv::state().held = hold; }

void commit_saves() {
    using namespace jv;
    SavingState& s = state();
    for (const PendingSave& p : s.pending) {
        save_stop_point("commit");
        // One rename replaces a base of one file at once; several files need
        // the journal.
        const bool journal = p.from.size() > 1;
        if (journal) write_journal(p);
        replace_files(p);
        if (journal) remove_file(journal_name(p.to.front()));
    }
    s.pending.clear();
}

void discard_working_copies() {
    using namespace jv;
    SavingState& s = state();
    for (Int ic = 1; ic <= nslots; ++ic) {
        if (!s.working[ic] || jvs().classe[ic - 1] == ' ' || jvs().classe[ic - 1] == '$') continue;
        for (Int n = 1; n <= kMaxFiles; ++n) {
            const std::string f = working_file(saved_file(ic, n));
            if (!exists(f) && n > cl(ic).nfiles) break;
            remove_file(f);
        }
        s.working[ic] = false;
    }
    for (const PendingSave& p : s.pending)
        for (const std::string& f : p.from) remove_file(f);
    s.pending.clear();
}

void lock_base_directories(const std::vector<std::string>& directories) {
    using namespace jv;
    release_base_directories();
    for (const std::string& dir : directories) {
        // A directory that cannot be opened is reported when its files are.
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            utmess("F", "JEVEUX1_93", {.sk = dir});
            return;
        }
        state().locks.push_back(fd);
    }
}

void release_base_directories() {
    for (const int fd : jv::state().locks) ::close(fd);
    jv::state().locks.clear();
}
