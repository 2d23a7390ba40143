#include "platform/store/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace jm::platform {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string s((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  return s;
}

static bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TextFile::WriteAtomic(const std::filesystem::path& path, std::string_view content) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write '{}': {}", tmp.string(), std::strerror(errno));
    return false;
  }
  const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!ok) {
    Log::Error("Cannot write '{}': {}", tmp.string(), std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace '{}': {}", path.string(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::filesystem::path TextFile::KeepAside(const std::filesystem::path& path) {
  std::filesystem::path target = path.string() + ".bad";
  for (int n = 2; std::filesystem::exists(target) && n < 1000; ++n) target = path.string() + ".bad" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    Log::Error("Cannot keep '{}' aside: {}", path.string(), ec.message());
    return {};
  }
  return target;
}

}  // namespace jm::platform
