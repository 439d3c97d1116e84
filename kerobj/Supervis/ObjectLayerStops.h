// Stops of the object layer: an assertion that fails or a stop with a message
// prints its location and text on the standard output (flushed after each
// write), then "ABORT - exit code 17", and aborts the process without raising
// an exception and without closing the store.
#pragma once
#include <string>

// "DEBUG: <file> #<line>: " twice, "Assertion failed: <condition>", then the
// location and the abort line.
[[noreturn]] void objectLayerAssertFailed(const char* file, int line, const char* condition);
// The location, the message, then the location and the abort line.
[[noreturn]] void objectLayerStop(const char* file, int line, const std::string& message);

// Assertion of the object layer reporting the condition as written.
#define AS_ASSERT(cond) \
    do { if (!(cond)) objectLayerAssertFailed(__FILE__, __LINE__, #cond); } while (0)
// Assertion of the object layer reporting a fixed condition text.
#define AS_ASSERT_T(cond, text) \
    do { if (!(cond)) objectLayerAssertFailed(__FILE__, __LINE__, text); } while (0)
// Stop of the object layer with a message.
#define AS_ABORT(message) objectLayerStop(__FILE__, __LINE__, (message))
