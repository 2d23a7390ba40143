#pragma once
// Executes RenderFrames. GL draws them; headless keeps the last one and draws
// nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/window/Screenshot.h"

namespace jm::platform {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual bool drawsPixels() const = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The window's pixels as they stand (after Draw, before the swap), rows from the top.
  virtual Screenshot::Image ReadScreen() { return {}; }
  // The context was lost: every GPU object is gone; make them again lazily.
  virtual void ContextLost() {}
};

}  // namespace jm::platform
