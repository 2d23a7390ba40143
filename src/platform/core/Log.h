#pragma once
// The game's log: three levels to stderr and optionally a file. Each line starts
// with the frame number and carries no wall-clock time, so two runs with the same
// seed and input produce the same lines.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace jm::platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view line)>;

  template <typename... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);

  // Opens (truncates) a log file that receives every line from now on.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Stderr output can be silenced (benchmarks); file and sinks still receive lines.
  static void SetStderrEnabled(bool enabled);
  static void SetMinimumStderrLevel(LogLevel level);
  // Extra receivers (tests read what was logged). Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The frame number printed at the start of each line.
  static void SetFrame(std::uint64_t frame);
};

const char* ToString(LogLevel level);

}  // namespace jm::platform
