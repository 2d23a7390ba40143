/*
 * Passes quit and exit-code requests to the current engine, if there is one, and links to the
 * current window. The version text is one function-local string that its getter and setter share.
 */
#include "platform/window/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/window/LinkOpener.h"
#include "platform/window/Window.h"

namespace jm::platform {

namespace {
std::string& Version() {
  static std::string version = "0.0.0";
  return version;
}
}  // namespace

void Application::Quit(int exitCode) {
  Log::Info("Application: quit");
  if (Engine::HasCurrent()) Engine::Current().Quit(exitCode);
}

void Application::SetExitCode(int exitCode) {
  if (Engine::HasCurrent()) Engine::Current().SetExitCode(exitCode);
}

bool Application::OpenLink(const std::string& url) {
  if (Window* w = Window::Current()) return w->OpenLink(url);
  if (!LinkOpener::IsOpenable(url)) return LinkOpener().Open(url);  // refuses and logs
  // Without a window, an acceptable link still returns true though nothing opens, so true does not
  // prove that a browser was started.
  Log::Info("Window: no window in this run; not opening {}", url);
  return true;
}

const std::string& Application::VersionText() { return Version(); }
void Application::SetVersionText(std::string version) { Version() = std::move(version); }

}  // namespace jm::platform
