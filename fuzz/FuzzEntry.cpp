// The libFuzzer entry of one program: JM_FUZZ_TARGET names its target.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzTargets.h"

namespace {
// An unknown name aborts, so a misnamed program cannot run on while testing nothing.
jm::fuzz::TargetFunction Target() {
  for (const auto& t : jm::fuzz::AllTargets())
    if (std::strcmp(t.name, JM_FUZZ_TARGET) == 0) return t.run;
  std::fprintf(stderr, "no fuzz target named %s\n", JM_FUZZ_TARGET);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Looked up once, on the first input, then reused.
  static const jm::fuzz::TargetFunction run = Target();
  const std::string broken = run(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "fuzz target %s: %s\n", JM_FUZZ_TARGET, broken.c_str());
    // The abort is what libFuzzer sees as a crash, so it keeps the input.
    std::abort();
  }
  return 0;
}
