#pragma once
// The game's log: three levels to stderr and optionally a file. Each line starts
// with the frame number and carries no wall-clock time, so two runs with the same
// seed and input produce the same lines.
//
// Log::Info("Visitor {} paid {:.2f}", name, amount) takes the usual format
// syntax. The arguments are turned into small LogArg values here and formatted
// in Log.cpp, so a file that logs does not parse the formatting library.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace jm::platform {

enum class LogLevel { Info, Warning, Error };

// One argument of a log line: a number, a character, a truth value, a pointer
// or a view of a text that outlives the call.
class LogArg {
 public:
  enum class Kind : std::uint8_t { Bool, Char, Int, UInt, Float, Double, Text, Pointer };

  LogArg(bool v) : kind_(Kind::Bool) { value_.i = v; }
  LogArg(char v) : kind_(Kind::Char) { value_.i = v; }
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  LogArg(T v) : kind_(std::is_signed_v<T> ? Kind::Int : Kind::UInt) {
    if constexpr (std::is_signed_v<T>) value_.i = v;
    else value_.u = v;
  }
  template <typename T>
    requires std::is_enum_v<T>
  LogArg(T v) : LogArg(static_cast<std::underlying_type_t<T>>(v)) {}
  // A float keeps its own shortest text ("0.1", not the double's digits).
  LogArg(float v) : kind_(Kind::Float) { value_.f = v; }
  LogArg(double v) : kind_(Kind::Double) { value_.d = v; }
  LogArg(long double v) : LogArg(static_cast<double>(v)) {}
  LogArg(std::string_view v) : kind_(Kind::Text) { value_.s = {v.data(), v.size()}; }
  LogArg(const std::string& v) : LogArg(std::string_view(v)) {}
  LogArg(const char* v) : LogArg(std::string_view(v ? v : "(null)")) {}
  LogArg(const void* v) : kind_(Kind::Pointer) { value_.p = v; }

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return value_.i; }
  std::uint64_t unsignedInteger() const { return value_.u; }
  float floatValue() const { return value_.f; }
  double doubleValue() const { return value_.d; }
  std::string_view text() const { return {value_.s.data, value_.s.size}; }
  const void* pointer() const { return value_.p; }

 private:
  struct TextView {
    const char* data;
    std::size_t size;
  };
  Kind kind_;
  union {
    std::int64_t i;
    std::uint64_t u;
    float f;
    double d;
    TextView s;
    const void* p;
  } value_{};
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view line)>;

  template <typename... Args>
  static void Info(std::string_view format, const Args&... args) {
    Format(LogLevel::Info, format, {LogArg(args)...});
  }
  template <typename... Args>
  static void Warning(std::string_view format, const Args&... args) {
    Format(LogLevel::Warning, format, {LogArg(args)...});
  }
  template <typename... Args>
  static void Error(std::string_view format, const Args&... args) {
    Format(LogLevel::Error, format, {LogArg(args)...});
  }

  // The text of `format` with `args` put in; a malformed format gives the
  // format itself with the reason, never an exception.
  static std::string Text(std::string_view format, std::initializer_list<LogArg> args);
  static void Format(LogLevel level, std::string_view format, std::initializer_list<LogArg> args);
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
