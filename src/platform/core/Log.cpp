#include "platform/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace jm::platform {

namespace {
using ArgStore = fmt::dynamic_format_arg_store<fmt::format_context>;

struct LogState {
  std::FILE* file = nullptr;
  bool stderrEnabled = true;
  LogLevel minStderr = LogLevel::Info;
  std::uint64_t frame = 0;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
  // While a line is being delivered the sink list stays put (a sink may be the
  // one running): removed sinks get id 0 and added ones wait here.
  std::vector<std::pair<int, Log::Sink>> added;
  int delivering = 0;
  bool removedWhileDelivering = false;
};
LogState& State() {
  static LogState s;
  return s;
}

// A line's arguments and text, kept per thread so that once they have grown to
// the longest line, logging allocates nothing. A line logged from inside a sink
// uses storage of its own: the outer line is still being read.
struct LineStorage {
  ArgStore args;
  fmt::memory_buffer text;
  bool inUse = false;
};
LineStorage& KeptStorage() {
  thread_local LineStorage s;
  return s;
}

// Lends the kept storage, or a fresh one while the kept one is lent out.
class LineLease {
 public:
  LineLease() : kept_(KeptStorage()), nested_(kept_.inUse) {
    if (nested_) own_ = std::make_unique<LineStorage>();
    else kept_.inUse = true;
    storage().args.clear();
    storage().text.clear();
  }
  ~LineLease() {
    if (!nested_) kept_.inUse = false;
  }
  LineLease(const LineLease&) = delete;
  LineLease& operator=(const LineLease&) = delete;
  LineStorage& storage() { return nested_ ? *own_ : kept_; }

 private:
  LineStorage& kept_;
  bool nested_;
  std::unique_ptr<LineStorage> own_;
};

void Collect(ArgStore& store, std::initializer_list<LogArg> args) {
  for (const LogArg& a : args) {
    switch (a.kind()) {
      case LogArg::Kind::Bool: store.push_back(a.integer() != 0); break;
      case LogArg::Kind::Char: store.push_back(static_cast<char>(a.integer())); break;
      case LogArg::Kind::Int: store.push_back(a.integer()); break;
      case LogArg::Kind::UInt: store.push_back(a.unsignedInteger()); break;
      case LogArg::Kind::Float: store.push_back(a.floatValue()); break;
      case LogArg::Kind::Double: store.push_back(a.doubleValue()); break;
      // The text outlives the call: the store keeps a view, not a copy.
      case LogArg::Kind::Text: store.push_back(a.text()); break;
      case LogArg::Kind::Pointer: store.push_back(a.pointer()); break;
    }
  }
}

// Appends `format` with `args` put in; a malformed format appends the format
// itself with the reason instead.
void AppendFormatted(LineStorage& line, std::string_view format, std::initializer_list<LogArg> args) {
  Collect(line.args, args);
  const std::size_t start = line.text.size();
  try {
    fmt::vformat_to(fmt::appender(line.text), format, line.args);
  } catch (const fmt::format_error& e) {
    line.text.resize(start);
    fmt::format_to(fmt::appender(line.text), "{} (bad log format: {})", format, e.what());
  }
}

void AppendPrefix(fmt::memory_buffer& text, LogLevel level) {
  fmt::format_to(fmt::appender(text), "[{}] {}: ", State().frame, ToString(level));
}

void WriteLine(std::FILE* to, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), to);
  std::fputc('\n', to);
}

void SettleSinks(LogState& s) {
  if (s.removedWhileDelivering) std::erase_if(s.sinks, [](const auto& p) { return p.first == 0; });
  s.removedWhileDelivering = false;
  for (auto& p : s.added) s.sinks.push_back(std::move(p));
  s.added.clear();
}

void Deliver(LogLevel level, std::string_view line) {
  LogState& s = State();
  if (s.stderrEnabled && level >= s.minStderr) WriteLine(stderr, line);
  if (s.file) {
    WriteLine(s.file, line);
    std::fflush(s.file);
  }
  struct Delivering {
    LogState& s;
    explicit Delivering(LogState& state) : s(state) { ++s.delivering; }
    ~Delivering() {
      if (--s.delivering == 0) SettleSinks(s);
    }
  } delivering(s);
  // Sinks added meanwhile hear from the next line on.
  const std::size_t count = s.sinks.size();
  for (std::size_t i = 0; i < count; ++i)
    if (s.sinks[i].first != 0) s.sinks[i].second(level, line);
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string Log::Text(std::string_view format, std::initializer_list<LogArg> args) {
  LineLease lease;
  AppendFormatted(lease.storage(), format, args);
  return fmt::to_string(lease.storage().text);
}

void Log::Format(LogLevel level, std::string_view format, std::initializer_list<LogArg> args) {
  LineLease lease;
  LineStorage& line = lease.storage();
  AppendPrefix(line.text, level);
  AppendFormatted(line, format, args);
  Deliver(level, {line.text.data(), line.text.size()});
}

void Log::Write(LogLevel level, std::string_view message) {
  LineLease lease;
  fmt::memory_buffer& text = lease.storage().text;
  AppendPrefix(text, level);
  text.append(message);
  Deliver(level, {text.data(), text.size()});
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  State().file = std::fopen(path.c_str(), "w");
  return State().file != nullptr;
}

void Log::CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
void Log::SetMinimumStderrLevel(LogLevel level) { State().minStderr = level; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  const int id = s.nextSinkId++;
  (s.delivering > 0 ? s.added : s.sinks).emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::erase_if(s.added, [id](const auto& p) { return p.first == id; });
  if (s.delivering == 0) {
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
    return;
  }
  for (auto& p : s.sinks)
    if (p.first == id) {
      p.first = 0;
      s.removedWhileDelivering = true;
    }
}

void Log::SetFrame(std::uint64_t frame) { State().frame = frame; }

}  // namespace jm::platform
