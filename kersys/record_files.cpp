// Direct-access record files (see record_files.h).
#include "record_files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "supervis/utmess.h"
#include "vb/text.h"

namespace {

constexpr int kMaxFiles = 256;
constexpr std::size_t kMaxName = 512;

struct RecordFileTable {
    Int nbFAC = 0;
    std::array<std::array<char, kMaxName + 1>, kMaxFiles> nomFAC{};
    std::array<std::FILE*, kMaxFiles> fpfile{};
    std::array<Int, kMaxFiles> nenr{};
};

RecordFileTable& table() {
    static RecordFileTable t;
    return t;
}

// File name without trailing blanks, cut to the slot's capacity.
std::string c_name(const char* name, Int len) {
    std::string_view s(name, len > 0 ? static_cast<std::size_t>(len) : 0);
    s = trim_right(s);
    if (s.size() > kMaxName) s = s.substr(0, kMaxName);
    return std::string(s);
}

// Byte offset of the start of record rec for record length reclen.
off_t record_offset(Int reclen, Int rec) { return static_cast<off_t>(8 + (rec - 1) * reclen); }

}  // namespace

extern "C" {

Int open_fac(const char* cname) {
    RecordFileTable& t = table();
    for (Int i = 0; i < t.nbFAC; ++i) {
        if (std::strcmp(t.nomFAC[i].data(), cname) == 0) {
            // The store closes a file before opening the same name again: a
            // stream still recorded here is dropped.
            t.fpfile[i] = nullptr;
            t.nenr[i] = -1;
            return i;
        }
    }
    if (t.nbFAC >= kMaxFiles) return -1;
    const Int i = t.nbFAC;
    std::strncpy(t.nomFAC[i].data(), cname, kMaxName);
    t.nomFAC[i][kMaxName] = '\0';
    t.fpfile[i] = nullptr;
    t.nenr[i] = -1;
    ++t.nbFAC;
    return i;
}

Int ind_fac(const char* cname) {
    RecordFileTable& t = table();
    for (Int i = 0; i < t.nbFAC; ++i)
        if (std::strcmp(t.nomFAC[i].data(), cname) == 0) return i;
    return -1;
}

void opendr(const char* name, Int name_len, Int mode, Int* ierr) {
    *ierr = 0;
    const std::string fname = c_name(name, name_len);
    const Int slot = open_fac(fname.c_str());
    if (slot < 0) {
        *ierr = -1;
        return;
    }
    RecordFileTable& t = table();
    const auto m = static_cast<std::int32_t>(mode);
    const char* smode = m == 0 ? "rb" : (m == 1 ? "r+b" : "w+b");
    std::FILE* fp = std::fopen(fname.c_str(), smode);
    if (fp == nullptr) {
        *ierr = -2;
        return;
    }
    t.fpfile[slot] = fp;
    const FixedText<128> shown(fname);
    if (m == 2) {
        utmess("I", "JEVEUX_45", {.valk = {shown.view()}});
        t.nenr[slot] = -1;
    } else {
        utmess("I", "JEVEUX_44", {.valk = {shown.view()}});
        Int reclen = -1;
        if (fseeko(fp, 0, SEEK_SET) != 0 || std::fread(&reclen, sizeof(Int), 1, fp) != 1) reclen = -1;
        t.nenr[slot] = reclen;
    }
}

void closdr(const char* name, Int name_len, Int* ierr) {
    const std::string fname = c_name(name, name_len);
    const Int slot = ind_fac(fname.c_str());
    if (slot < 0) {
        *ierr = -1;
        return;
    }
    RecordFileTable& t = table();
    // Closing writes the data the stream still buffers: its failure is a lost write.
    const int rc = t.fpfile[slot] != nullptr ? std::fclose(t.fpfile[slot]) : 0;
    t.fpfile[slot] = nullptr;
    t.nenr[slot] = -1;
    *ierr = rc == 0 ? 0 : -2;
}

void readdr(const char* name, Int name_len, void* buf, Int nbytes, Int rec, Int* ierr) {
    *ierr = 0;
    const std::string fname = c_name(name, name_len);
    const Int slot = ind_fac(fname.c_str());
    if (slot < 0) {
        *ierr = -1;
        return;
    }
    RecordFileTable& t = table();
    // Order fixed: a closed slot reports an unknown record length.
    if (t.nenr[slot] == -1) {
        *ierr = -2;
        return;
    }
    std::FILE* fp = t.fpfile[slot];
    if (fp == nullptr) {
        *ierr = -3;
        return;
    }
    (void)fseeko(fp, record_offset(t.nenr[slot], rec), SEEK_SET);
    const std::size_t n = nbytes > 0 ? static_cast<std::size_t>(nbytes) : 0;
    if (std::fread(buf, 1, n, fp) < n) *ierr = -4;
}

void writdr(const char* name, Int name_len, const void* buf, Int nbytes, Int rec, Int* ierr) {
    *ierr = 0;
    const std::string fname = c_name(name, name_len);
    const Int slot = ind_fac(fname.c_str());
    if (slot < 0) {
        *ierr = -1;
        return;
    }
    RecordFileTable& t = table();
    std::FILE* fp = t.fpfile[slot];
    if (fp == nullptr) {
        *ierr = -3;
        return;
    }
    if (t.nenr[slot] == -1) {
        t.nenr[slot] = nbytes;
        (void)fseeko(fp, 0, SEEK_SET);
        if (std::fwrite(&t.nenr[slot], sizeof(Int), 1, fp) != 1) {
            *ierr = -4;
            return;
        }
    }
    (void)fseeko(fp, record_offset(t.nenr[slot], rec), SEEK_SET);
    const std::size_t n = nbytes > 0 ? static_cast<std::size_t>(nbytes) : 0;
    if (std::fwrite(buf, 1, n, fp) < n) *ierr = -4;
}
}
