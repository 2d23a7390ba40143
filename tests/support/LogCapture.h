#pragma once
// Collects the log lines written while it lives (and keeps stderr quiet).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace jm::test {

class LogCapture {
 public:
  explicit LogCapture(bool quiet = true) {
    if (quiet) platform::Log::SetStderrEnabled(false);
    id_ = platform::Log::AddSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() {
    platform::Log::RemoveSink(id_);
    platform::Log::SetStderrEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view needle) const { return Count(needle) > 0; }
  int Count(std::string_view needle) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
  }
  // Index of the first line containing needle at or after `from`, or -1.
  int IndexOf(std::string_view needle, int from = 0) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
      if (lines[i].find(needle) != std::string::npos) return i;
    return -1;
  }

  std::vector<std::string> lines;

 private:
  int id_;
};

}  // namespace jm::test
