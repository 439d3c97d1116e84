// Test doubles of the MPI units: messages issued through utmess are recorded
// (fatal letters throw FakeFatal), the services the MPI operations ask (alarm
// count, status word, error mode, remaining time) are set by the tests, and a
// small in-memory store holds simple objects and collections of values.
#pragma once
#include <mpi.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vb/types.h"

struct RecordedMessage {
    std::string typ;
    std::string key;
    std::vector<std::string> valk;
    std::vector<Int> vali;
};

struct FakeFatal {
    RecordedMessage msg;
};

namespace fake {
extern std::vector<RecordedMessage> messages;
extern Int alarm_count;
extern Int status_word;
extern std::string error_mode;
}  // namespace fake

// The small store: an object (simple, contiguous collection, or member of a
// dispersed collection) is raw values of one type ("R", "C", "I", "S").
namespace fake {
struct StoreObject {
    std::string type;
    std::string kind = "S";  // "S" simple, "X" collection
    std::string storage;     // "CONTIG" or "DISPERSE" for collections
    Int nmaxoc = 0;
    std::vector<unsigned char> bytes;
};
extern std::map<std::string, StoreObject> store;
// Store calls made: "wkvect NAME KEY N", "jedetr NAME", "jelibe NAME".
extern std::vector<std::string> store_log;
// Name of member k of a dispersed collection in the small store.
std::string member_name(const std::string& collection, Int k);

template <typename T>
void put(const std::string& name, const std::string& type, const std::vector<T>& values) {
    auto& o = store[name];
    o.type = type;
    o.bytes.resize(values.size() * sizeof(T));
    std::memcpy(o.bytes.data(), values.data(), o.bytes.size());
}
template <typename T>
std::vector<T> get(const std::string& name) {
    const auto& o = store.at(name);
    std::vector<T> v(o.bytes.size() / sizeof(T));
    std::memcpy(v.data(), o.bytes.data(), o.bytes.size());
    return v;
}
}  // namespace fake

int world_rank();
int world_size();
