/*
 * Runs a program with fork and exec and collects its stdout and stderr through one pipe. The
 * parent polls the pipe without blocking, so that it can also watch the deadline, until the pipe
 * closes or time runs out.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace jm::test {

namespace {
// exec needs an array of pointers that ends in null. These point into `strings`, which must stay
// alive and unchanged while they are used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}
}  // namespace

ProcessResult RunProcess(const std::string& exe, const std::vector<std::string>& args, int timeoutSeconds,
                         const std::vector<std::string>& env) {
#ifdef JM_SANITIZED
  timeoutSeconds *= 5;
#endif
  ProcessResult result;
  int pipefd[2];
  if (::pipe(pipefd) != 0) return result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    ::dup2(pipefd[1], 2);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    std::vector<std::string> argStrings{exe};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = env;
    std::vector<char*> argv = Pointers(argStrings);
    if (env.empty())
      ::execv(exe.c_str(), argv.data());
    else
      ::execve(exe.c_str(), argv.data(), Pointers(envStrings).data());
    ::_exit(127);
  }
  ::close(pipefd[1]);
  ::fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buf[65536];
  int status = 0;
  bool exited = false;
  while (true) {
    const ssize_t n = ::read(pipefd[0], buf, sizeof buf);
    if (n > 0) {
      result.output.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) break;  // all writers closed
    // The loop goes on after the child has exited, since output may still be in the pipe. `exited`
    // prevents a second wait for a child already reaped.
    if (!exited && ::waitpid(pid, &status, WNOHANG) == pid) exited = true;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::close(pipefd[0]);
  if (!exited) ::waitpid(pid, &status, 0);
  // A child killed at the deadline gives 128 + 9 = 137; a failed exec gives 127.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace jm::test
