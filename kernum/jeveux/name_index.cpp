// In-memory index of the large repertories of names, kept beside the stored
// repertory and never saved.
//
// The stored repertory (its hash slots, their order and the names) is the
// one the base files hold; its hash code gathers names that differ only in
// digits ("N1" ... "N1000000") on a few probe sequences, so a search probes
// tens of slots. The index answers a search from a well-mixed hash of the
// name instead, and a creation walks only the part of the probe sequence that
// is not known to be taken: what it writes in the repertory is exactly what
// the probe sequence alone writes.
//
// An index belongs to the segment that holds the repertory's values (the key
// is the address of the repertory's first value): it is built on the first
// use of a repertory of at least kIndexFrom names, kept in step by the
// searches, creations and removals that go through it, checked against the
// repertory's header (hash size, name length, names in use) at each use and
// rebuilt when they differ, and freed with the segment (name_index_drop,
// called when a segment is given back). A found number is always checked
// against the stored name. Names beginning with '?' (the mark of a removed
// name) are never indexed and are searched by the probe sequence.
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

// Repertories with fewer names in use are searched by their probe sequence.
constexpr Int kIndexFrom = 64;
// Probes walked before the known taken part of a probe sequence is used.
constexpr Int kShortWalk = 4;

std::uint64_t mix_name(const char* p, std::size_t len) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ len;
    std::size_t k = 0;
    for (; k + 8 <= len; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + k, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (k < len) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + k, len - k);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return h;
}

struct Entry {
    std::uint32_t tag = 0;   // high bits of the mixed hash
    std::uint32_t num = 0;   // name number, 0: empty
    std::uint32_t slot = 0;  // hash slot of the stored repertory holding it
};

// The part of one probe sequence known to be taken by names in use: the
// next slot to examine and the probes already made.
struct Walked {
    Int slot = 0;
    Int probes = 0;
};

struct NameIndex {
    Int hsize = 0, namelen = 0, nused = 0;
    std::vector<Entry> table;  // open addressing, linear probing, power of two
    std::size_t count = 0;
    // Keyed by the exclusive or of the name's words, which fixes its whole
    // probe sequence: only sequences longer than kShortWalk are kept.
    std::unordered_map<std::uint32_t, Walked> walked;

    std::size_t mask() const { return table.size() - 1; }

    void reserve_for(std::size_t n) {
        std::size_t cap = 16;
        while (cap < 2 * n + 2) cap *= 2;
        table.assign(cap, Entry{});
        count = 0;
    }

    // Position of the name in the table, or of the empty entry where it would go.
    std::size_t position(const char* key, std::uint64_t h, const char* names, bool& found) const {
        const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
        std::size_t i = static_cast<std::size_t>(h) & mask();
        for (;; i = (i + 1) & mask()) {
            const Entry& e = table[i];
            if (e.num == 0) {
                found = false;
                return i;
            }
            if (e.tag == tag && std::memcmp(names + (e.num - 1) * namelen, key, static_cast<std::size_t>(namelen)) == 0) {
                found = true;
                return i;
            }
        }
    }

    void add(const char* key, const char* names, Int num, Int slot) {
        if (2 * (count + 1) > table.size()) grow(names);
        const std::uint64_t h = mix_name(key, static_cast<std::size_t>(namelen));
        bool found = false;
        const std::size_t i = position(key, h, names, found);
        table[i] = Entry{static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(num),
                         static_cast<std::uint32_t>(slot)};
        if (!found) ++count;
    }

    void grow(const char* names) {
        std::vector<Entry> old;
        old.swap(table);
        table.assign(old.size() * 2, Entry{});
        for (const Entry& e : old) {
            if (e.num == 0) continue;
            const char* key = names + (e.num - 1) * namelen;
            std::size_t i = static_cast<std::size_t>(mix_name(key, static_cast<std::size_t>(namelen))) & mask();
            while (table[i].num != 0) i = (i + 1) & mask();
            table[i] = e;
        }
    }

    // Removes the entry at position i (backward shift of the entries after it).
    void erase_at(std::size_t i, const char* names) {
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & mask(); table[j].num != 0; j = (j + 1) & mask()) {
            const char* key = names + (table[j].num - 1) * namelen;
            const std::size_t home =
                static_cast<std::size_t>(mix_name(key, static_cast<std::size_t>(namelen))) & mask();
            // The entry at j may fill the hole when its home is not in (hole, j].
            const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (!between) {
                table[hole] = table[j];
                hole = j;
            }
        }
        table[hole] = Entry{};
        --count;
    }

    // Index of a stored repertory as it stands: every slot holding a name in use.
    void rebuild(const Int* slots, Int size, Int len, Int used, const char* names) {
        hsize = size;
        namelen = len;
        nused = used;
        walked.clear();
        reserve_for(static_cast<std::size_t>(nused));
        for (Int s = 1; s <= hsize; ++s) {
            const Int v = slots[s - 1];
            if (v <= 0) continue;
            const char* key = names + (v - 1) * namelen;
            if (key[0] == '?') continue;
            add(key, names, v, s);
        }
    }

    // A removed slot is a place for the next creation on its sequences: no
    // part of a sequence is known taken any more.
    void forget_walks() {
        if (!walked.empty()) walked.clear();
    }

    // Number and slot of a name (0 when absent).
    Int find(const char* key, const char* names, Int& slot) const {
        bool found = false;
        const std::size_t at = position(key, mix_name(key, static_cast<std::size_t>(namelen)), names, found);
        if (!found) return 0;
        slot = table[at].slot;
        return table[at].num;
    }

    void remove(const char* key, const char* names) {
        bool found = false;
        const std::size_t at = position(key, mix_name(key, static_cast<std::size_t>(namelen)), names, found);
        if (found) erase_at(at, names);
        forget_walks();
    }
};

// Where the probe sequence of a new name places it: its first removed slot
// before its first empty slot, and that empty slot (0 when the hsize probes
// meet none).
struct Place {
    Int empty = 0, remembered = 0, rem_num = 0;
    Int step = 0, hsize = 0;
    Walked* known = nullptr;  // the taken part of the sequence, when kept
    bool taken = true;        // every slot before the empty one holds a name in use

    // The name went into the empty slot: the taken part grows past it.
    void filled_empty() const {
        if (known == nullptr || !taken || empty == 0) return;
        known->slot = next_slot(empty);
        known->probes += 1;
    }
    Int next_slot(Int slot) const {
        const Int t = slot + step + 1;  // ((slot + step) mod hsize) + 1
        return t > hsize ? t - hsize : t;
    }
};

Place walk_to_place(NameIndex& ix, const Int* slots, Int hsize, std::uint32_t x) {
    Place p;
    p.hsize = hsize;
    p.step = hash_of_words(x, hsize - 2);
    Int slot = hash_of_words(x, hsize);
    for (Int probes = 0; probes < hsize; ++probes) {
        if (probes == kShortWalk && p.taken) {
            p.known = &ix.walked[x];
            if (p.known->probes > probes) {
                slot = p.known->slot;
                probes = p.known->probes;
                if (probes >= hsize) break;
            }
        }
        const Int v = slots[slot - 1];
        if (v == 0) {
            p.empty = slot;
            break;
        }
        if (v < 0) {
            p.taken = false;
            if (p.remembered == 0) {
                p.remembered = slot;
                p.rem_num = -v;
            }
        }
        slot = p.next_slot(slot);
        if (p.taken && p.known != nullptr) {
            p.known->slot = slot;
            p.known->probes = probes + 1;
        }
    }
    return p;
}

bool index_in_use = true;

std::unordered_map<std::intptr_t, std::unique_ptr<NameIndex>>& indexes() {
    static std::unordered_map<std::intptr_t, std::unique_ptr<NameIndex>> m;
    return m;
}

// The last indexes reached, to spare a search of the map on consecutive
// operations on the same repertories.
struct Recent {
    std::intptr_t key = 0;
    NameIndex* ix = nullptr;
};
Recent recent[8];
int recent_next = 0;

void forget_recent(std::intptr_t key) {
    for (Recent& r : recent)
        if (key == 0 || r.key == key) r = Recent{};
}

// The index of the repertory whose values start at `values` (made empty when new).
NameIndex& index_at(const void* values) {
    const std::intptr_t key = reinterpret_cast<std::intptr_t>(values);
    for (const Recent& r : recent)
        if (r.key == key) return *r.ix;
    auto& slot_of = indexes()[key];
    if (!slot_of) slot_of = std::make_unique<NameIndex>();
    recent[recent_next] = Recent{key, slot_of.get()};
    recent_next = (recent_next + 1) % 8;
    return *slot_of;
}

std::uint32_t name_xor(std::string_view kv) {
    std::uint32_t x = 0;
    for (int w = 0; w < 8; ++w) {
        std::uint32_t u = 0;
        for (int b = 3; b >= 0; --b) u = (u << 8) | static_cast<unsigned char>(kv[4 * w + b]);
        x ^= u;
    }
    return x;
}

}  // namespace

Int hash_of_words(std::uint32_t x, Int n) {
    const Int sx = static_cast<Int>(static_cast<std::int32_t>(x));
    // A name of 7-bit characters gives a non-negative sum; a byte of 128 or
    // more in the last byte of a word makes it negative, and its remainder
    // is brought back into 0..n-1 so that every name hashes inside the table.
    Int rem = sx % n;
    if (rem < 0) rem += n;
    return rem + 1;
}

Int jxhcod(std::string_view name32, Int n) {
    char buf[32];
    const std::size_t l = std::min<std::size_t>(name32.size(), 32);
    std::memcpy(buf, name32.data(), l);
    std::memset(buf + l, ' ', 32 - l);
    return hash_of_words(name_xor(std::string_view(buf, 32)), n);
}

void name_index_drop(const void* values) {
    auto& m = indexes();
    if (m.empty()) return;
    forget_recent(reinterpret_cast<std::intptr_t>(values));
    m.erase(reinterpret_cast<std::intptr_t>(values));
}

void name_index_use(bool on) {
    index_in_use = on;
    if (on) return;
    forget_recent(0);
    indexes().clear();
}

Int indexed_names() {
    Int n = 0;
    for (const auto& [key, ix] : indexes()) n += static_cast<Int>(ix->count);
    return n;
}

bool jjcodn_indexed(Int request, std::string_view repname, const char* key, std::string_view kv, Int* header,
                    char* names, Int& capacity, Int& nused, Int& number) {
    const Int namelen = header[2];
    if (!index_in_use) return false;
    if (header[4] < kIndexFrom || key[0] == '?') {
        // The probe sequence changes the repertory behind an index.
        if (request != 0) name_index_drop(header);
        return false;
    }
    NameIndex& ix = index_at(header);
    if (ix.hsize != header[0] || ix.namelen != namelen || ix.nused != header[4])
        ix.rebuild(header + 6, header[0], namelen, header[4], names);

    const std::uint64_t h = mix_name(key, static_cast<std::size_t>(namelen));
    bool found = false;
    const std::size_t at = ix.position(key, h, names, found);
    const std::string_view kshort(key, static_cast<std::size_t>(namelen));
    Int* slots = header + 6;
    if (request == 0) {
        number = found ? ix.table[at].num : 0;
        return true;
    }
    if (request == -3) {
        // An absent name goes the way of the probe sequence (its message).
        if (!found) return false;
        const Entry e = ix.table[at];
        slots[e.slot - 1] = -Int(e.num);
        names[(e.num - 1) * namelen] = '?';
        ix.erase_at(at, names);
        ix.forget_walks();
        number = -Int(e.num);
        return true;
    }
    if (request != 3) return false;
    if (found) utmess("F", "JEVEUX1_35", {.valk = {kshort, repname}});

    // Creation at the place the probe sequence finds.
    const Place p = walk_to_place(ix, slots, header[0], name_xor(kv));
    if (p.empty == 0) utmess("F", "JEVEUX1_36", {.valk = {kshort, repname}});
    Int slot = p.empty;
    number = store_new_name(repname, key, header, names, capacity, nused, slot, p.remembered, p.rem_num);
    ix.add(key, names, number, slot);
    ix.nused = nused;
    if (p.remembered == 0) p.filled_empty();
    return true;
}

namespace {

// The validated index of the directory of class ic; nullptr when the class
// is searched by its probe sequence.
NameIndex* class_index(Int ic) {
    JvClass& c = cl(ic);
    if (!index_in_use || c.nobjused < kIndexFrom || c.hcod == nullptr) return nullptr;
    NameIndex& ix = index_at(c.hcod);
    if (ix.hsize != c.nhash || ix.namelen != 32 || ix.nused != c.nobjused)
        ix.rebuild(c.hcod, c.nhash, 32, c.nobjused, c.rnom);
    return &ix;
}

}  // namespace

bool class_index_ready(Int ic) { return class_index(ic) != nullptr; }

Int class_index_find(Int ic, const char* name32, Int& slot) {
    NameIndex* ix = class_index(ic);
    return ix == nullptr ? 0 : ix->find(name32, cl(ic).rnom, slot);
}

void class_index_removed(Int ic, const char* name32) {
    if (NameIndex* ix = class_index(ic)) ix->remove(name32, cl(ic).rnom);
}

bool class_index_place(Int ic, const FixedText<32>& nom, Int& slot, Int& remembered, Int& rem_num) {
    JvClass& c = cl(ic);
    NameIndex* ix = class_index(ic);
    const Place p = walk_to_place(*ix, c.hcod, c.nhash, name_xor(nom.view()));
    slot = p.empty;
    remembered = p.remembered;
    rem_num = p.rem_num;
    return p.empty != 0;
}

void class_index_added(Int ic, const char* name32, Int num, Int slot) {
    JvClass& c = cl(ic);
    if (c.hcod == nullptr) return;
    const auto it = indexes().find(reinterpret_cast<std::intptr_t>(c.hcod));
    if (it == indexes().end()) return;
    NameIndex& ix = *it->second;
    // In step with the directory: the index holds every name but this one.
    if (ix.nused != c.nobjused && ix.nused + 1 != c.nobjused) return;
    ix.add(name32, c.rnom, num, slot);
    ix.nused = c.nobjused;
}

void class_index_drop(Int ic) {
    if (cl(ic).hcod != nullptr) name_index_drop(cl(ic).hcod);
}

}  // namespace jv
