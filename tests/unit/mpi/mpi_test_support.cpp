#include "mpi_test_support.h"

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
