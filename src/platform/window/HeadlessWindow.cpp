/*
 * Stands in for a window: it keeps a size, and it answers link requests without opening anything.
 */
#include "platform/window/HeadlessWindow.h"

#include "platform/core/Log.h"
#include "platform/window/LinkOpener.h"

namespace jm::platform {

HeadlessWindow::HeadlessWindow(int width, int height) : size_(UsableSize(width, height, "the headless window")) {}

void HeadlessWindow::SetSize(int width, int height) {
  const Vec2 before = size_;
  size_ = UsableSize(width, height, "the requested");
  // Listeners get the size that UsableSize returned, and only when it differs from the last one.
  if (size_ != before) onResized.Raise(size_);
}

bool HeadlessWindow::OpenLink(const std::string& url) {
  if (!LinkOpener::IsOpenable(url)) return LinkOpener().Open(url);  // refuses and logs
  Log::Info("Window: no desktop in this run; not opening {}", url);
  return true;
}

}  // namespace jm::platform
