#pragma once
// The backend of runs without GL: keeps the last frame's state so tests can see
// what would be drawn.
#include "platform/render/RenderBackend.h"

namespace jm::platform {

class HeadlessBackend : public RenderBackend {
 public:
  const char* name() const override { return "headless"; }
  bool drawsPixels() const override { return false; }
  void Draw(const RenderFrame& frame) override;
  std::uint64_t framesSeen() const { return frames_; }

 private:
  std::uint64_t frames_ = 0;
};

}  // namespace jm::platform
