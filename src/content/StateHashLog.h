#pragma once
// Logs the state hash every N frames ("State hash: <16 hex digits>", after the
// frame number every log line starts with), so that two runs with the same seed
// and input can be compared frame by frame (--state-hash N).
#include <cstdint>

#include "platform/core/Service.h"

namespace jm {

class StateHashLog : public platform::Service {
 public:
  explicit StateHashLog(std::uint64_t everyFrames) : every_(everyFrames == 0 ? 1 : everyFrames) {}
  // At the end of the frame, when the frame's changes are all made.
  void OnEndFrame() override;

 private:
  std::uint64_t every_;
};

}  // namespace jm
