/*
 * Locates programs on the search path and runs them as child processes, blocking the calling
 * thread until the child ends. Error output goes through a file, not a pipe, so a talkative child
 * cannot stall on a full buffer while the parent waits.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace voicegen {

std::optional<std::filesystem::path> ProcessRunner::Find(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    // Directories can pass the X_OK test too, hence the second check.
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

ProcessResult ProcessRunner::Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                                 const std::filesystem::path& errorLog) {
  ProcessResult result;
  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are made (the generator runs several threads).
  std::vector<std::string> copy;
  copy.reserve(args.size() + 1);
  copy.push_back(program.string());
  copy.insert(copy.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of copy, so copy must not change or grow from here until
  // the exec.
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Close-on-exec keeps both descriptors out of programs started by other threads; the copies dup2
  // makes in the child do not carry the flag.
  const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const int logFd = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (nullFd < 0 || logFd < 0) {
    if (nullFd >= 0) ::close(nullFd);
    if (logFd >= 0) ::close(logFd);
    result.errors = "cannot open /dev/null or " + errorLog.string();
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(nullFd, 0);
    ::dup2(nullFd, 1);
    ::dup2(logFd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(nullFd);
  ::close(logFd);
  // exitCode is still -1 here, so callers testing for nonzero see the failure.
  if (pid < 0) {
    result.errors = "fork failed";
    return result;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by signal 9 gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream log(errorLog);
  result.errors.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace voicegen
