// Test doubles of the MPI units: messages issued through utmess are recorded
// (fatal letters throw FakeFatal), and the services the MPI operations ask
// (alarm count, status word, error mode, remaining time) are set by the tests.
#pragma once
#include <mpi.h>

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

int world_rank();
int world_size();
