#pragma once
// Runs a program with an argv array through fork and exec: no shell ever sees
// the arguments, so a line's text cannot turn into a command.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace voicegen {

struct ProcessResult {
  int exitCode = -1;    // 128 + signal when killed, 127 when exec failed
  std::string errors;   // what the program wrote to stderr
};

class ProcessRunner {
 public:
  // The program's full path from $PATH, or nothing when it is not installed.
  static std::optional<std::filesystem::path> Find(const std::string& name);
  // stdin and stdout go to /dev/null; stderr is collected through errorLog.
  static ProcessResult Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& errorLog);
};

}  // namespace voicegen
