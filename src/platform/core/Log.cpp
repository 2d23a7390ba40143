#include "platform/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cstdio>
#include <vector>

namespace jm::platform {

namespace {
struct LogState {
  std::FILE* file = nullptr;
  bool stderrEnabled = true;
  LogLevel minStderr = LogLevel::Info;
  std::uint64_t frame = 0;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
  static LogState s;
  return s;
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
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(args.size(), 0);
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
  try {
    return fmt::vformat(format, store);
  } catch (const fmt::format_error& e) {
    return fmt::format("{} (bad log format: {})", format, e.what());
  }
}

void Log::Format(LogLevel level, std::string_view format, std::initializer_list<LogArg> args) {
  Write(level, Text(format, args));
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  const std::string line = fmt::format("[{}] {}: {}", s.frame, ToString(level), message);
  if (s.stderrEnabled && level >= s.minStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  // Copy so that a sink may remove itself while being called.
  const auto sinks = s.sinks;
  for (const auto& [id, sink] : sinks) sink(level, line);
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
  const int id = State().nextSinkId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetFrame(std::uint64_t frame) { State().frame = frame; }

}  // namespace jm::platform
