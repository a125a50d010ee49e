#pragma once
// The C library allocator's settings for a player that opens file after file
// for hours. Left to itself, glibc raises its mmap and trim thresholds each
// time a large block (a decoded frame, a demuxer buffer) is freed; from then
// on such blocks come from the per-thread heaps, and the free memory at their
// top is never given back (malloc_trim does not shrink those heaps). Each new
// decoder thread may take a heap of its own, so the resident memory grew with
// every file opened. Fixed thresholds keep large blocks in mappings of their
// own, returned when freed, and let the heaps shrink; fewer heaps hold less
// free memory between files.

namespace tandomo {

// Call first thing in main, before any thread starts.
void UseSteadyHeapSettings();

}  // namespace tandomo
