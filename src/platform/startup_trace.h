#pragma once

// Where the start-up spends its time: with TANDOMO_STARTUP_TRACE=1 in the
// environment, each step named here writes one line to the terminal,
// "startup <ms> <step>", the milliseconds counted from the start of the
// process. Silent otherwise; a step costs a flag test then.

namespace tandomo {

// True when TANDOMO_STARTUP_TRACE is "1"; read once.
bool StartupTraceEnabled();

// Writes the step's line when the trace is on.
void StartupMark(const char* step);

}  // namespace tandomo
