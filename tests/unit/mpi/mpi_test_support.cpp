#include "mpi_test_support.h"

#include <cstdio>

#include "jeveux/jeveux.h"
#include "mpi/neighbour_services.h"
#include "supervis/utmess.h"
#include "vb/text.h"

namespace fake {
std::vector<RecordedMessage> messages;
Int alarm_count = 0;
Int status_word = 0;
std::string error_mode = "ABORT";
}  // namespace fake

void utmess(std::string_view typ, std::string_view key, const MessArgs& args) {
    RecordedMessage m{std::string(typ), std::string(key), {}, {}};
    for (auto k : args.valk) m.valk.emplace_back(k);
    if (args.sk) m.valk.emplace_back(*args.sk);
    m.vali = args.vali;
    if (args.si) m.vali.push_back(*args.si);
    fake::messages.push_back(m);
    const char t = typ.empty() ? 'F' : typ[0];
    if (typ.size() < 2 && (t == 'F' || t == 'M' || t == 'S' || t == 'Z')) throw FakeFatal{m};
}

namespace fake {
std::map<std::string, StoreObject> store;
std::vector<std::string> store_log;

std::string member_name(const std::string& collection, Int k) {
    char num[16];
    std::snprintf(num, sizeof num, "%08lld", static_cast<long long>(k));
    return std::string(K24(collection).view()) + num;
}
}  // namespace fake

namespace {
std::size_t value_size(char type) { return type == 'C' ? 16 : type == 'S' ? 4 : 8; }
fake::StoreObject& object(std::string_view name) { return fake::store.at(std::string(trim_right(name))); }
}  // namespace

void jemarq() {}
void jedema() {}
void uttcpu(std::string_view, std::string_view, std::string_view) {}
FixedText<32> jexnum(std::string_view collection, Int number) {
    return FixedText<32>(fake::member_name(std::string(trim_right(collection)), number));
}
void jeexin(std::string_view name, Int& iret) { iret = fake::store.count(std::string(trim_right(name))) ? 1 : 0; }
void jelira(std::string_view name, std::string_view attribute, Int& ival) {
    const auto& o = object(name);
    if (attribute == "NMAXOC") {
        ival = o.nmaxoc;
    } else {
        ival = static_cast<Int>(o.bytes.size() / value_size(o.type[0]));  // LONMAX, LONT
    }
}
void jelira(std::string_view name, std::string_view attribute, TextOut cval) {
    const auto& o = object(name);
    if (attribute == "XOUS") fassign(cval, o.kind);
    if (attribute == "TYPE") fassign(cval, o.type);
    if (attribute == "STOCKAGE") fassign(cval, o.storage);
}
void jeveuoc(std::string_view name, std::string_view, void*& pointer) { pointer = object(name).bytes.data(); }
void wkvectc(std::string_view name, std::string_view key, Int n, void*& pointer) {
    fake::store_log.push_back("wkvect " + std::string(name) + " " + std::string(key) + " " + std::to_string(n));
    auto& o = fake::store[std::string(trim_right(name))];
    o.type = std::string(1, key.back());
    o.bytes.assign(static_cast<std::size_t>(n) * value_size(o.type[0]), 0);
    pointer = o.bytes.data();
}
void jedetr(std::string_view name) {
    fake::store_log.push_back("jedetr " + std::string(name));
    fake::store.erase(std::string(trim_right(name)));
}
void jelibe(std::string_view name) { fake::store_log.push_back("jelibe " + std::string(trim_right(name))); }

Int gtalrm() { return fake::alarm_count; }
void ststat(Int flag) { fake::status_word = flag == 0 ? 0 : (fake::status_word | flag); }
bool gtstat(Int flag) { return flag == 0 ? fake::status_word == 0 : (fake::status_word & flag) == flag; }
void onerrf(std::string_view, TextOut get, Int& lget) {
    fassign(get, fake::error_mode);
    lget = static_cast<Int>(fake::error_mode.size());
}
void uttrst(double& remaining) { remaining = 100.0; }

int world_rank() {
    int r = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &r);
    return r;
}

int world_size() {
    int s = 1;
    MPI_Comm_size(MPI_COMM_WORLD, &s);
    return s;
}
