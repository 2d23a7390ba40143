#pragma once
// Runs a built program as a child process, no shell involved, and collects
// what it prints.
#include <string>
#include <vector>

namespace jm::test {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// `env` empty: the child inherits this environment; otherwise it gets exactly
// these NAME=value entries. A child still running after `timeoutSeconds` is killed.
ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args, int timeoutSeconds,
                         const std::vector<std::string>& env = {});

}  // namespace jm::test
