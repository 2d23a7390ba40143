/*
 * Checks a web link, finds the opener program and starts it as a detached process. Open runs these
 * steps in that order and logs the one that fails, so a refused link never reaches Resolve or
 * Spawn. What the opener does once it runs is not seen here.
 */
#include "platform/window/LinkOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace jm::platform {

namespace {
constexpr std::size_t kMaxLink = 4096;

// Only `s` is folded, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// A link as it may appear in the log: control characters shown as '?', long ones cut.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return url.size() > 200 ? out + "..." : out;
}

// The opener's full path from PATH, found before forking (the child only execs).
std::string Resolve(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  // An unset PATH falls back to these two directories; one that is set but empty gives no
  // candidates and so an empty result.
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const std::string candidate = std::string(dirs.substr(0, colon)) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  return {};
}

// Double fork: the opener is adopted by init, so no child is left to reap. The
// pipe (closed on exec) reports an exec failure back as an errno.
int Spawn(const std::string& exe, const std::string& url) {
  // execv wants non-const pointers but does not change the strings. The array ends in null and is
  // built before the fork, so the child need not allocate.
  std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  const pid_t child = ::fork();
  if (child < 0) {
    const int err = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return err;
  }
  if (child == 0) {
    ::setsid();
    // The middle process exits at once, which keeps the waitpid below short.
    if (::fork() == 0) {
      const int devnull = ::open("/dev/null", O_RDWR);
      if (devnull >= 0) ::dup2(devnull, 0), ::dup2(devnull, 1), ::dup2(devnull, 2);
      ::execv(exe.c_str(), argv.data());
      const int err = errno;
      [[maybe_unused]] auto n = ::write(fds[1], &err, sizeof err);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A successful exec closes the last write end and the read returns 0 bytes; a whole int is the
  // errno from a failed one. The parent has to close its own write end first, or the read would
  // wait for ever.
  int err = 0;
  ssize_t n;
  while ((n = ::read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(fds[0]);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}
}  // namespace

bool LinkOpener::IsOpenable(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithIgnoringCase(url, "https://")) rest = 8;
  else if (StartsWithIgnoringCase(url, "http://")) rest = 7;
  else return false;
  if (url.size() <= rest || url.size() > kMaxLink || url[rest] == '/') return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool LinkOpener::Open(const std::string& url) const {
  if (!IsOpenable(url)) {
    Log::Warning("Window: refused to open '{}': only http and https links are opened", Printable(url));
    return false;
  }
  const std::string exe = Resolve(program_);
  if (exe.empty()) {
    Log::Warning("Window: cannot open {}: '{}' was not found", url, program_);
    return false;
  }
  if (const int err = Spawn(exe, url); err != 0) {
    Log::Warning("Window: cannot open {}: starting '{}' failed: {}", url, exe, std::strerror(err));
    return false;
  }
  Log::Info("Window: opening {}", url);
  return true;
}

}  // namespace jm::platform
