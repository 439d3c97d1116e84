// The supervisor: the per-command frame and the dispatch of a command to its
// numbered operator routine.
#pragma once
#include "vb/types.h"

// Runs the operator of the current command inside one store mark; with
// jxveri = 1 the store's consistency is checked afterwards.
// Both leave a failed command's store as a fatal message does: an exception
// that the message service did not raise is released on its way out
// (release_failed_command, back to the mark level of the call), then goes on.
void expass(Int jxveri);
// Runs the frame and the operator `number` (absent: asked of the current command).
void execop();
void execop(Int number);
// Jumps to the operator routine of `number`; no frame.
void ex0000(Int number);

// The two halves of the frame; `exception` true when called from the
// exception path of the message service.
void superv_before();
void superv_after(bool exception = false);
void cmd_ctxt_enter();
void cmd_ctxt_exit();

// Threads of the parallel regions and of BLAS.
Int vbthread_getnum();
Int vbthread_getmax();
void vbthread_blasset(Int n);
void vbthread_setnum(Int n, Int blas = 0);

// Operator routine: no arguments, reads the current command.
using OperatorRoutine = void (*)();
// Number of the operator table's entries (0 to 199).
inline constexpr Int kNbOperators = 200;
// True for the numbers of the table that have an operator routine.
bool operator_exists(Int number);
