#pragma once
// Runs the built voice generator as a child process with a chosen PATH.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace jm::test {

struct VoicegenResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline VoicegenResult RunVoicegen(std::vector<std::string> args, const std::string& path = "/usr/bin:/bin") {
  VoicegenResult result;
  int pipefd[2];
  if (::pipe(pipefd) != 0) return result;
  std::string exe = JM_VOICEGEN_EXECUTABLE;
  std::vector<char*> argv{exe.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string pathVar = "PATH=" + path;
  char* envp[] = {pathVar.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    ::dup2(pipefd[1], 2);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    ::execve(exe.c_str(), argv.data(), envp);
    ::_exit(127);
  }
  ::close(pipefd[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) result.output.append(buf, static_cast<std::size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace jm::test
