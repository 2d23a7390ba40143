#pragma once
// Executes RenderFrames. GL draws them; headless keeps the last one and draws
// nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace jm::platform {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
  bool empty() const { return rgba.empty(); }
  // The pixel at x, y (y from the top) as 0..255 channels.
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual bool drawsPixels() const = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The window's pixels as they stand (after Draw, before the swap).
  virtual PixelImage ReadScreen() { return {}; }
  // The context was lost: every GPU object is gone; make them again lazily.
  virtual void ContextLost() {}
};

}  // namespace jm::platform
