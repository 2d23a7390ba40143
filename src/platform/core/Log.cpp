#include "platform/core/Log.h"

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
