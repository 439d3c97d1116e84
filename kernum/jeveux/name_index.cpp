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
constexpr Int kShortWalk = 8;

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

    // Index of the stored repertory as it stands: every slot holding a name in use.
    void rebuild(const Int* header, const char* names) {
        hsize = header[0];
        namelen = header[2];
        nused = header[4];
        walked.clear();
        reserve_for(static_cast<std::size_t>(nused));
        const Int* slots = header + 6;
        for (Int s = 1; s <= hsize; ++s) {
            const Int v = slots[s - 1];
            if (v <= 0) continue;
            const char* key = names + (v - 1) * namelen;
            if (key[0] == '?') continue;
            add(key, names, v, s);
        }
    }
};

bool index_in_use = true;

std::unordered_map<std::intptr_t, std::unique_ptr<NameIndex>>& indexes() {
    static std::unordered_map<std::intptr_t, std::unique_ptr<NameIndex>> m;
    return m;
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
    if (!m.empty()) m.erase(reinterpret_cast<std::intptr_t>(values));
}

void name_index_use(bool on) {
    index_in_use = on;
    if (!on) indexes().clear();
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
    auto& slot_of = indexes()[reinterpret_cast<std::intptr_t>(header)];
    if (!slot_of) slot_of = std::make_unique<NameIndex>();
    NameIndex& ix = *slot_of;
    if (ix.hsize != header[0] || ix.namelen != namelen || ix.nused != header[4]) ix.rebuild(header, names);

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
        // A removed slot is a place for the next creation on its sequences.
        ix.walked.clear();
        number = -Int(e.num);
        return true;
    }
    if (request != 3) return false;
    if (found) utmess("F", "JEVEUX1_35", {.valk = {kshort, repname}});

    // Creation: the first removed slot of the probe sequence before its first
    // empty slot, else that empty slot, as the probe sequence finds them.
    const Int hsize = header[0];
    const std::uint32_t x = name_xor(kv);
    Int slot = hash_of_words(x, hsize);
    const Int step = hash_of_words(x, hsize - 2);
    Int probes = 0, remembered = 0, rem_num = 0;
    bool taken = true;  // every slot walked so far holds a name in use
    Walked* known = nullptr;
    for (; probes < hsize; ++probes) {
        if (probes == kShortWalk && taken) {
            known = &ix.walked[x];
            if (known->probes > probes) {
                slot = known->slot;
                probes = known->probes;
                if (probes >= hsize) break;
            }
        }
        const Int v = slots[slot - 1];
        if (v == 0) break;
        if (v < 0) {
            taken = false;
            if (remembered == 0) {
                remembered = slot;
                rem_num = -v;
            }
        }
        slot = ((slot + step) % hsize) + 1;
        if (taken && known != nullptr) {
            known->slot = slot;
            known->probes = probes + 1;
        }
    }
    if (probes >= hsize) utmess("F", "JEVEUX1_36", {.valk = {kshort, repname}});
    const Int empty = slot;
    number = store_new_name(repname, key, header, names, capacity, nused, slot, remembered, rem_num);
    ix.add(key, names, number, slot);
    ix.nused = nused;
    if (remembered == 0 && taken && known != nullptr) {
        known->slot = ((empty + step) % hsize) + 1;
        known->probes = probes + 1;
    }
    return true;
}

}  // namespace jv
