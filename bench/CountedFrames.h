#pragma once
// Instruction counts of a stretch of frames when run under callgrind, which
// this machine's noisy neighbours do not change:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --instr-atstart=no BENCH ...
// (no rasteriser threads, so the GL driver's work is counted with ours). Each
// stretch is dumped under its name; elsewhere this does nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace jm::bench {

class CountedFrames {
 public:
  explicit CountedFrames(const char* name) : name_(name) {
#ifdef CALLGRIND_START_INSTRUMENTATION
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
  }
  ~CountedFrames() {
#ifdef CALLGRIND_START_INSTRUMENTATION
    CALLGRIND_DUMP_STATS_AT(name_);
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
  }
  CountedFrames(const CountedFrames&) = delete;
  CountedFrames& operator=(const CountedFrames&) = delete;

 private:
  [[maybe_unused]] const char* name_;
};

}  // namespace jm::bench
