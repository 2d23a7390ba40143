#include <string>
#include <vector>

#include "app/App.h"

#if defined(__ANDROID__)
#if __has_include(<android/log.h>)
#include <android/log.h>

#include "platform/core/Log.h"

namespace {
// A phone has no terminal: the game's log goes to the system log (adb logcat -s jagamalam).
void LogToLogcat() {
  jm::platform::Log::AddSink([](jm::platform::LogLevel level, std::string_view line) {
    const int priority = level == jm::platform::LogLevel::Error     ? ANDROID_LOG_ERROR
                         : level == jm::platform::LogLevel::Warning ? ANDROID_LOG_WARN
                                                                    : ANDROID_LOG_INFO;
    __android_log_print(priority, "jagamalam", "%.*s", static_cast<int>(line.size()), line.data());
  });
}
}  // namespace
#else
namespace {
void LogToLogcat() {}  // the desktop's check of this branch has no NDK headers
}  // namespace
#endif

// The phone: SDL's activity calls SDL_main in libmain.so on its own thread.
// argv[0] is SDL's placeholder; the activity passes no arguments of the game's.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
  LogToLogcat();
  return jm::RunApp(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#else
int main(int argc, char** argv) { return jm::RunApp(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
