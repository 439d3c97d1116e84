// The unit table and the numbered streams (the I/O layer behind the units).
// One copy per process; touched only from the interpreter's thread.
#include "supervis/logical_units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "supervis/utmess.h"

namespace {

constexpr Int kMarker = 17111990;
constexpr Int kMaxEntries = 100;

struct UnitEntry {
    Int unit = -1;
    FixedText<255> fname;
    K16 name;
    char type = '?';
    char access = '?';
    char state = 'F';
    char modif = ' ';
};

struct UnitTable {
    Int marker = 0;
    Int count = 0;
    std::array<UnitEntry, kMaxEntries> entries{};
    UnitEntry& operator()(Int i) { return entries[static_cast<std::size_t>(i - 1)]; }
};

UnitTable table;

// Streams connected to unit numbers. Unit 6 is the standard output and is
// never closed.
struct Stream {
    std::FILE* fp = nullptr;
    std::string path;
};
std::map<Int, Stream> streams;

bool is_std_output(Int unit) { return unit == 6; }

void init_if_needed() {
    if (table.marker != kMarker) ulinit();
}

char letter(std::string_view s) { return s.empty() ? ' ' : s[0]; }

bool blank(std::string_view s) { return lxlgut_len(s) == 0; }

// Unit number as a message text, right-justified in width characters.
std::string num_text(Int unit, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(unit));
    return buf;
}

std::string default_file_name(Int unit) { return "fort." + std::to_string(unit); }

std::string cut80(std::string_view s) { return std::string(s.substr(0, std::min<std::size_t>(s.size(), 80))); }

void clear_entry(UnitEntry& e, Int unit) {
    e = UnitEntry{};
    e.unit = unit;
}

bool file_exists(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(trim_right(path)).c_str(), &st) == 0;
}

// Opens the unit on the file for formatted sequential access, creating the
// file when absent and keeping its contents; the stream starts at the beginning.
bool stream_open(Int unit, std::string_view path) {
    const std::string p(trim_right(path));
    const int fd = ::open(p.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0) return false;
    std::FILE* fp = ::fdopen(fd, "r+");
    if (fp == nullptr) {
        ::close(fd);
        return false;
    }
    streams[unit] = Stream{fp, p};
    return true;
}

// Closes the unit's stream; true on success or when it is not open.
bool stream_close(Int unit) {
    if (is_std_output(unit)) return std::fflush(stdout) == 0;
    auto it = streams.find(unit);
    if (it == streams.end()) return true;
    const int rc = std::fclose(it->second.fp);
    streams.erase(it);
    return rc == 0;
}

// Unit opened, unit dissociated and closed, or the association refused:
// shared steps of ulopen (text files) and ulaffe (binary files another library opens).
void associate(Int unit, std::string_view fichie, std::string_view name, std::string_view acces,
               std::string_view autor, bool binary) {
    if (unit == 0) return;
    const auto msg_text = [binary](std::string_view s) { return binary ? cut80(s) : std::string(trim_right(s)); };

    if (unit < 0) {
        const Int u = -unit;
        for (Int i = 1; i <= table.count; ++i) {
            UnitEntry& e = table(i);
            if (e.unit != u) continue;
            if (e.modif == 'O') {
                if (!binary && e.state == 'O' && !stream_close(u)) {
                    utmess("F", "UTILITAI_77", {.sk = num_text(u, 3)});
                    return;
                }
                clear_entry(e, 0);
                return;
            }
            utmess("F", "UTILITAI5_23", {.sk = num_text(u, 4)});
            return;
        }
        return;
    }

    FixedText<255> fname(blank(fichie) ? std::string_view(default_file_name(unit)) : fichie);
    K16 k16(name);
    if (blank(name) && unit == 6) k16 = std::string_view("MESSAGE");
    const char acc = letter(acces);
    const std::string u3 = num_text(unit, 3);

    for (Int i = 1; i <= table.count; ++i) {
        UnitEntry& e = table(i);
        if (e.unit != unit) continue;
        if (!(e.fname == fname)) {
            utmess("F", "UTILITAI5_17", {.valk = {u3, msg_text(e.fname), msg_text(e.name)}});
            return;
        }
        if (e.type == 'A' && (e.state == 'O' || e.state == 'R')) {
            if (e.access == acc) {
                if (e.name == k16 || blank(name)) return;
                utmess("E", "UTILITAI5_11", {.valk = {u3, msg_text(e.name), msg_text(fname)}});
                utmess("F", "UTILITAI5_12", {.sk = msg_text(k16)});
                return;
            }
            const char a[2] = {e.access, '\0'};
            utmess("E", "UTILITAI5_13", {.valk = {u3, a, msg_text(fname)}});
            utmess("F", "UTILITAI5_14", {.sk = u3});
            return;
        }
        if (e.type == 'A' && e.state == 'F') continue;
        utmess("E", "UTILITAI5_15", {.valk = {u3, msg_text(fname)}});
        utmess("F", "UTILITAI5_16", {.sk = u3});
        return;
    }

    // A name moves to the newest association.
    if (!blank(name)) {
        for (Int i = 1; i <= table.count; ++i)
            if (table(i).name == k16) table(i).name = K16();
    }

    if (acc == 'O' && !file_exists(fname)) {
        utmess("F", "UTILITAI5_1", {.valk = {msg_text(fname), u3}});
        return;
    }

    if (!binary && !ulisopen(unit)) {
        if (!stream_open(unit, fname)) {
            utmess("F", "UTILITAI5_18", {.valk = {u3, msg_text(fname)}});
            return;
        }
        Int ierr = 0;
        ulposi(unit, acces, ierr);
        if (ierr > 0) {
            utmess("F", "UTILITAI5_19", {.sk = u3});
            return;
        }
    }

    Int slot = 0;
    for (Int i = 1; i <= table.count; ++i) {
        if (table(i).unit == 0) {
            slot = i;
            break;
        }
    }
    if (slot == 0) {
        if (table.count + 1 > kMaxEntries) {
            utmess("F", "UTILITAI5_21", {.si = kMaxEntries});
            return;
        }
        slot = ++table.count;
    }
    UnitEntry& e = table(slot);
    e.unit = unit;
    e.fname = fname;
    e.name = k16;
    e.type = binary ? 'B' : 'A';
    e.access = acc;
    e.state = 'O';
    if (letter(autor) == 'R') {
        e.modif = 'O';
        e.state = 'R';
        if (!binary && !stream_close(unit)) utmess("F", "UTILITAI5_22", {.sk = u3});
    } else {
        e.modif = letter(autor);
    }
}

const char* type_word(char c) {
    switch (c) {
        case 'A': return "ASCII";
        case 'B': return "BINARY";
        case 'L': return "LIBRE";
        default: return "?";
    }
}
const char* access_word(char c) {
    switch (c) {
        case 'N': return "NEW";
        case 'O': return "OLD";
        case 'A': return "APPEND";
        default: return "?";
    }
}
const char* state_word(char c) {
    switch (c) {
        case 'O': return "OPEN";
        case 'F': return "CLOSE";
        case 'R': return "RESERVE";
        default: return "?";
    }
}

}  // namespace

void ulinit() {
    for (auto& e : table.entries) e = UnitEntry{};
    table.count = 0;
    table.marker = kMarker;
}

Int iunifi(std::string_view name) {
    init_if_needed();
    if (feq(name, "MESSAGE") || feq(name, "RESULTAT") || feq(name, "ERREUR")) return 6;
    const K16 k16(name);
    for (Int i = 1; i <= table.count; ++i)
        if (table(i).name == k16) return table(i).unit;
    return 0;
}

Int ulnume() {
    init_if_needed();
    if (table.count == 0) return 99;
    for (Int candidate = 99; candidate >= 70; --candidate) {
        bool held = false;
        for (Int i = 1; i <= table.count && !held; ++i) held = table(i).unit == candidate;
        if (!held) return candidate;
    }
    utmess("A", "UTILITAI5_10");
    return -1;
}

void ulopen(Int unit, std::string_view fichie, std::string_view name, std::string_view acces,
            std::string_view autor) {
    associate(unit, fichie, name, acces, autor, false);
}

void ulaffe(Int unit, std::string_view fichie, std::string_view name, std::string_view acces,
            std::string_view autor) {
    associate(unit, fichie, name, acces, autor, true);
}

void uldefi(Int unit, std::string_view fichie, std::string_view name, std::string_view type,
            std::string_view acces, std::string_view autor) {
    init_if_needed();
    if (unit < 0) {
        ulopen(unit, " ", " ", " ", " ");
        return;
    }
    const char ktype = letter(type), kacc = letter(acces), kautor = letter(autor);
    if (ktype != 'A' && ktype != 'B' && ktype != 'L') {
        utmess("F", "UTILITAI5_4", {.sk = std::string(1, ktype)});
        return;
    }
    if (kacc != 'N' && kacc != 'O' && kacc != 'A') {
        utmess("F", "UTILITAI5_5", {.sk = std::string(1, kacc)});
        return;
    }
    if (kautor != 'N' && kautor != 'O') {
        utmess("F", "UTILITAI5_4", {.sk = std::string(1, kautor)});
        return;
    }
    if (ktype == 'A') {
        ulopen(unit, fichie, name, acces, autor);
        return;
    }

    const K16 k16(name);
    Int target = 0, freeSlot = 0;
    for (Int i = 1; i <= table.count; ++i) {
        UnitEntry& e = table(i);
        if (!blank(name) && e.name == k16) {
            if (ktype == 'L') {
                e.unit = unit;
            } else if (e.unit > 0 && e.unit != unit) {
                utmess("F", "UTILITAI5_7", {.sk = num_text(unit, 4)});
                return;
            }
            target = i;
            break;
        }
        if (blank(e.name) && blank(e.fname)) freeSlot = i;
    }
    Int slot = target != 0 ? target : freeSlot;
    if (slot == 0) {
        if (table.count + 1 > kMaxEntries) {
            utmess("F", "UTILITAI5_8", {.sk = std::to_string(kMaxEntries)});
            return;
        }
        slot = ++table.count;
    }
    UnitEntry& e = table(slot);
    e.fname = blank(fichie) ? std::string_view(default_file_name(unit)) : fichie;
    e.name = k16;
    e.unit = unit;
    e.type = ktype;
    e.access = kacc;
    e.modif = kautor;
    e.state = 'O';
}

bool ulexis(Int unit) {
    for (Int i = 1; i <= table.count; ++i)
        if (table(i).unit == unit) return true;
    if (file_exists(default_file_name(unit))) {
        ulopen(unit, " ", " ", "A", "O");
        return true;
    }
    return false;
}

Int ulisop(Int unit, TextOut name) {
    init_if_needed();
    if (unit < 0) {
        utmess("F", "UTILITAI5_4", {.sk = num_text(unit, 4)});
        return 0;
    }
    for (Int i = 1; i <= table.count; ++i) {
        if (table(i).unit == unit && table(i).state == 'O') {
            fassign(name, table(i).name);
            return i;
        }
    }
    fassign(name, "?");
    return 0;
}

void ulisog(Int unit, TextOut fname, char& state) {
    init_if_needed();
    if (unit < 0) {
        utmess("F", "UTILITAI5_4", {.sk = num_text(-unit, 4)});
        return;
    }
    for (Int i = 1; i <= table.count; ++i) {
        if (table(i).unit == unit) {
            fassign(fname, table(i).fname);
            state = table(i).state;
            return;
        }
    }
    fblank(fname);
    state = 'F';
}

void ultype(Int unit, char& type) {
    init_if_needed();
    if (unit < 0) {
        utmess("F", "UTILITAI5_4", {.sk = num_text(-unit, 4)});
        return;
    }
    ASSERT_T(ulexis(unit), "ulexis(unit)");
    type = 'A';
    for (Int i = 1; i <= table.count; ++i) {
        if (table(i).unit == unit) {
            type = table(i).type;
            return;
        }
    }
}

Int ulnomf(std::string_view fname, char& access, char& type) {
    const FixedText<255> f(fname);
    for (Int i = 1; i <= table.count; ++i) {
        const UnitEntry& e = table(i);
        if (e.type != '?' && e.fname == f) {
            access = e.access;
            type = e.type;
            return e.unit;
        }
    }
    access = '?';
    type = '?';
    return -1;
}

void ulposi(Int unit, std::string_view acces, Int& ierr) {
    ierr = 100;
    const std::string u2 = num_text(unit, 2);
    if (!ulisopen(unit)) utmess("E", "UTILITAI5_26", {.sk = u2});
    // Streams of this layer are always named and sequential, except the
    // standard output, which has no file name.
    else if (is_std_output(unit)) utmess("E", "UTILITAI5_25", {.sk = u2});

    const char acc = letter(acces);
    auto it = streams.find(unit);
    std::FILE* fp = it == streams.end() ? nullptr : it->second.fp;
    switch (acc) {
        case 'N':
            // Writing after a rewind replaces the contents: cut the file here.
            if (fp == nullptr || std::fseek(fp, 0, SEEK_SET) != 0 || ::ftruncate(::fileno(fp), 0) != 0) {
                utmess("E", "UTILITAI5_27", {.sk = u2});
                ierr = 104;
                return;
            }
            break;
        case 'O': break;
        case 'A':
            // After the last record; a last record without its end of line
            // gets one, so that the next write starts a record of its own.
            if (fp != nullptr && std::fseek(fp, 0, SEEK_END) == 0 && std::ftell(fp) > 0) {
                std::fseek(fp, -1, SEEK_END);
                const int last = std::fgetc(fp);
                std::fseek(fp, 0, SEEK_END);
                if (last != '\n') std::fputc('\n', fp);
                std::fflush(fp);
            }
            break;
        default: {
            utmess("E", "UTILITAI5_28", {.valk = {std::string(1, acc), u2}});
            ierr = 105;
            return;
        }
    }
    ierr = 0;
}

void ulimpr(Int iunit) {
    std::FILE* fp = ulfile(iunit);
    std::fprintf(fp, "LA TABLE A CONTENU JUSQU'A %4lld ASSOCIATION(S)\n", static_cast<long long>(table.count));
    for (Int i = 1; i <= table.count; ++i) {
        const UnitEntry& e = table(i);
        std::fprintf(fp, " %.*s\n", 255, e.fname.data());
        std::fprintf(fp, "      %.*s%3lld %-8s %-8s %-8s %c\n", 16, e.name.data(), static_cast<long long>(e.unit),
                     type_word(e.type), access_word(e.access), state_word(e.state), e.modif);
    }
    std::fflush(fp);
}

void ulclos() {
    for (Int i = 1; i <= table.count; ++i) {
        UnitEntry& e = table(i);
        if (e.unit <= 0 || e.unit == 6 || e.unit == 8) continue;
        if (e.state == 'O') stream_close(e.unit);
        e = UnitEntry{};
    }
}

void fclose(Int unit) {
    if (!stream_close(unit)) utmess("F", "UTILITAI_77", {.sk = num_text(unit, 3)});
}

std::FILE* ulfile(Int unit) {
    if (is_std_output(unit)) return stdout;
    auto it = streams.find(unit);
    if (it != streams.end()) return it->second.fp;
    if (!stream_open(unit, default_file_name(unit))) {
        utmess("F", "UTILITAI5_18", {.valk = {num_text(unit, 3), default_file_name(unit)}});
        return nullptr;
    }
    return streams[unit].fp;
}

bool ulisopen(Int unit) { return is_std_output(unit) || streams.count(unit) != 0; }
