#include "platform/window/Window.h"

namespace jm::platform {

namespace {
Window* g_window = nullptr;
}

Window* Window::Current() { return g_window; }
void Window::SetCurrent(Window* w) { g_window = w; }

}  // namespace jm::platform
