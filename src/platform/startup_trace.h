#pragma once

// Where the start-up spends its time: with TANDOMO_STARTUP_TRACE=1 in the
// environment, each step named here writes one line to the terminal,
// "startup <ms> <step>", the milliseconds counted from the start of the
// process. Silent otherwise; a step costs a flag test then.
//
// With the trace on, TANDOMO_STARTUP_STOP_AT=<step> also stops the process
// (SIGSTOP) right after that step's line, so that a test can send a signal
// at exactly that point of the start and then let it go on (SIGCONT).

namespace tandomo {

// True when TANDOMO_STARTUP_TRACE is "1"; read once.
bool StartupTraceEnabled();

// Writes the step's line when the trace is on (and stops there when asked).
void StartupMark(const char* step);

}  // namespace tandomo
