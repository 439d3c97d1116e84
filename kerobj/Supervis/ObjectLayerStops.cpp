// Stops of the object layer.
#include "Supervis/ObjectLayerStops.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* base_name(const char* file) {
    const char* base = std::strrchr(file, '/');
    return base ? base + 1 : file;
}

void location(const char* file, int line) {
    std::printf("DEBUG: %s #%d: ", base_name(file), line);
    std::fflush(stdout);
}

[[noreturn]] void abort_line(const char* file, int line) {
    location(file, line);
    std::printf("ABORT - exit code %d\n", 17);
    std::fflush(stdout);
    std::abort();
}

}  // namespace

void objectLayerAssertFailed(const char* file, int line, const char* condition) {
    location(file, line);
    location(file, line);
    std::printf("Assertion failed: %s\n", condition);
    std::fflush(stdout);
    abort_line(file, line);
}

void objectLayerStop(const char* file, int line, const std::string& message) {
    location(file, line);
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
    abort_line(file, line);
}
