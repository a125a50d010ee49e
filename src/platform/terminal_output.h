#pragma once

// What the player and its sound libraries write to the terminal. By default
// the terminal stays quiet: the engine's own messages are off, the sound
// libraries' probing is dropped, and a machine without a sound device gets
// one clear line. TANDOMO_VERBOSE=1 in the environment shows everything (an
// environment variable, since the command line's switches are compared by
// their positions).

namespace tandomo {

// True when TANDOMO_VERBOSE is "1"; read once.
bool VerboseOutput();

// Quiets the sound libraries' own messages unless VerboseOutput(): the
// PipeWire client log level (when the user has not set one) and ALSA's
// error handler. Safe to call more than once; call it before the engine's
// first handle exists, best before any other thread runs.
void QuietSoundLibraries();

// Writes the one line that says audio cannot play, the first time only.
void ReportNoSoundDevice();

}  // namespace tandomo
