// Ending the run from the system layer: prints the location, the text and the
// pending Python error, then aborts all processes with code 6.
#pragma once
#include "vb/types.h"

extern "C" {
[[noreturn]] void PRE_myabort(const char* file, unsigned line, const char* text);
[[noreturn]] void vbabrt(Int code);
// 1 once the run was aborted (read by the exit handler).
int get_sh_error_flag();
}

#define MYABORT(text) PRE_myabort(__FILE__, __LINE__, text)
