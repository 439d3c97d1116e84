// Test support for the store's bases: a store started on base files in a
// directory of its own, deterministic object contents, and a second process
// that reopens a saved base.
#pragma once
#include <string>
#include <utility>
#include <string_view>

#include "../process/fatal_exit.h"
#include "vb/types.h"

namespace jvbase {

// Sets a run option of the registered options object (text or number).
void set_option(std::string_view name, std::string_view python_value);
// A fresh empty directory under the work directory; its path.
std::string fresh_dir(std::string_view name);
// Starts the store with the global and volatile bases in dir (records of
// lbloc kilo-words, at most maxrec records each, room for nrep objects).
void start_store(const std::string& dir, Int lbloc = 1, Int maxrec = 200, Int memwords = 64 * 1024 * 1024,
                 Int nrep = 1000);
// Closes every open class (global saved, volatile destroyed).
void close_store();
// Runs this test executable again with the given test filter and one
// environment variable; answers its exit status (0: its tests passed).
int run_child(const std::string& filter, const std::string& env_name, const std::string& env_value);
// Bytes of a file; empty when absent.
std::string file_bytes(const std::string& path);
bool file_exists(const std::string& path);
// Disk address (record, byte offset of the values) of a simple object.
std::pair<Int, Int> disk_address(std::string_view name);

}  // namespace jvbase
