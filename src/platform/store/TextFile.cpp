/*
 * Reads whole files into a FileText, lists folders, and replaces files or moves them aside, with
 * system errors turned into words. Load is the reading path: it checks the path with stat, turns
 * to the package for a relative path that is not on disk, then drains the descriptor through
 * ReadAll. Read is Load with the reason dropped. WriteAtomic sends its bytes through WriteAll to a
 * temporary file before renaming it. The two injected faults are shared by the whole process, and
 * Load and WriteAtomic consult them before they touch the content.
 */
#include "platform/store/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/AsideSlots.h"
#include "platform/store/PackagedAssets.h"

namespace jm::platform {

namespace {

struct Injected {
  TextFile::FailWhen fails;
  int error = 0;
  // An empty `fails` never hits, which is how passing nullptr to the Inject functions turns a
  // fault off.
  bool Hits(const std::filesystem::path& p) const { return fails && fails(p); }
};
Injected& ReadFault() {
  static Injected f;
  return f;
}
Injected& WriteFault() {
  static Injected f;
  return f;
}

FileText Fail(ReadStatus status, std::string reason) { return FileText{status, {}, std::move(reason)}; }

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

// Reads all of an open descriptor; errno is kept on failure.
bool ReadAll(int fd, std::string& out, std::uintmax_t maxBytes) {
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal came before any byte was read, so nothing is lost by trying again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    // The total can pass maxBytes by at most one 64 KiB buffer before this stops it, so a file
    // that keeps growing cannot fill the memory. Load turns EFBIG into TooLarge.
    if (out.size() > maxBytes) {  // grew while being read
      errno = EFBIG;
      return false;
    }
  }
}

// write may take fewer bytes than asked, so this repeats from where the last call stopped: if 4 of
// 10 bytes are taken, p moves on by 4 and left becomes 6. Returns false with errno still set by
// the failed write.
bool WriteAll(int fd, std::string_view content) {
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

}  // namespace

FileText TextFile::Load(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Only ENOENT leads to the package. A file that is on disk but cannot be reached is reported
    // as Failed, not hidden behind a packaged copy.
    if (errno == ENOENT && path.is_relative() && PackagedAssets::Active()) {
      if (ReadFault().Hits(path)) return Fail(ReadStatus::Failed, std::strerror(ReadFault().error));
      return PackagedAssets::Read(path, maxBytes);
    }
    if (errno == ENOENT) return Fail(ReadStatus::Missing, "there is no such file");
    return Fail(ReadStatus::Failed, std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return Fail(ReadStatus::NotRegular, WhatItIs(st.st_mode));
  // A file of exactly maxBytes passes. ReadAll checks the limit again because the size may change
  // after the stat.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return Fail(ReadStatus::TooLarge,
                fmt::format("it holds {} bytes, above the limit of {} bytes", st.st_size, maxBytes));
  if (ReadFault().Hits(path)) return Fail(ReadStatus::Failed, std::strerror(ReadFault().error));
  // O_NONBLOCK keeps the open from waiting for a writer should the path have become a pipe since
  // the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Fail(ReadStatus::Failed, std::strerror(errno));
  FileText result{ReadStatus::Ok, {}, {}};
  result.text.reserve(static_cast<std::size_t>(st.st_size));
  const bool ok = ReadAll(fd, result.text, maxBytes);
  // Taken before close, which may overwrite errno. It means something only when ok is false.
  const int err = errno;
  ::close(fd);
  if (!ok) {
    if (err == EFBIG) return Fail(ReadStatus::TooLarge, fmt::format("it grew above the limit of {} bytes", maxBytes));
    return Fail(ReadStatus::Failed, std::strerror(err));
  }
  return result;
}

std::optional<std::string> TextFile::Read(const std::filesystem::path& path) {
  FileText f = Load(path, FileLimits::kAsset);
  if (!f.ok()) return std::nullopt;
  return std::move(f.text);
}

bool TextFile::Exists(const std::filesystem::path& path) {
  struct stat st {};
  // Whatever is on disk decides: a directory at this path gives false even if the package holds a
  // file of that name.
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  return errno == ENOENT && path.is_relative() && PackagedAssets::Active() && PackagedAssets::Exists(path);
}

std::vector<std::string> TextFile::ListFolder(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
    if (ec) Log::Error("Cannot read the folder '{}' ({})", folder.string(), ec.message());
  } else if (folder.is_relative() && PackagedAssets::Active() &&
             PackagedAssets::Exists(folder / PackagedAssets::kListingName)) {
    for (std::string& name : PackagedAssets::List(folder))
      if (std::filesystem::path(name).extension() == extension) names.push_back(std::move(name));
  } else {
    Log::Error("Cannot read the folder '{}' ({})", folder.string(), ec ? ec.message() : "there is no such folder");
  }
  // A directory iterator promises no order, so the sort makes the result the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
// The folder part of a path ("." when there is none), as parent_path() gives it.
void FolderOf(const std::string& path, std::string& out) {
  // "data/prefs.json" has its last slash at 4, so the first 4 characters, "data", remain. The text
  // is copied and then cut so that `out` keeps its memory between calls.
  std::size_t end = path.find_last_of('/');
  out.clear();
  if (end == std::string::npos) return out.push_back('.');
  while (end > 0 && path[end - 1] == '/') --end;  // "a//b" is in "a"
  out.assign(path);
  out.resize(end > 0 ? end : 1);  // "/b" is in "/"
}
}  // namespace

bool TextFile::WriteAtomic(const std::filesystem::path& path, std::string_view content, std::string* whyNot) {
  // The caller passes the error number in because the clean-up steps and the logging can change
  // errno before it is turned into words.
  auto fail = [&](const std::string& what, int err) {
    const std::string why = fmt::format("{}: {}", what, std::strerror(err));
    Log::Error("Cannot write '{}': {}", path.string(), why);
    if (whyNot) *whyNot = why;
    return false;
  };
  // Kept texts: a save of the game or the store allocates no paths.
  thread_local std::string tmp, dir;
  // The temporary file is in the target's own folder because rename can replace a file in one step
  // only within one file system.
  tmp.assign(path.native()).append(".tmp");
  if (WriteFault().Hits(path)) return fail("writing " + tmp, WriteFault().error);
  // O_TRUNC clears what an interrupted save may have left under this name.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating " + tmp, errno);
  // The content must be on the disk before the rename. Otherwise a crash could leave the new name
  // pointing at an incomplete file.
  const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail("writing " + tmp, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int renameErr = errno;
    ::unlink(tmp.c_str());
    return fail("replacing the old file", renameErr);
  }
  // The rename itself must reach the disk too.
  FolderOf(path.native(), dir);
  // The new content is already in place here, so a folder that cannot be opened does not turn the
  // save into a failure.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// AsideSlots::Next picks the free name using the disk operations given here, and the final move is
// made below. Each failing rename or remove leaves its reason in `problem`, so the log can tell
// why no name was found.
std::filesystem::path TextFile::KeepAside(const std::filesystem::path& path) {
  std::string problem;
  const AsideSlots::Ops ops{
      [](const std::string& name) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as a name in use.
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
      },
      [&](const std::string& from, const std::string& to) {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) problem = fmt::format("cannot move '{}' to '{}': {}", from, to, ec.message());
        return !ec;
      },
      [&](const std::string& name) {
        std::error_code ec;
        std::filesystem::remove(name, ec);
        if (ec) problem = fmt::format("cannot remove '{}': {}", name, ec.message());
        return !ec;
      }};
  const std::string target = AsideSlots::Next(path.string(), kAsideLimit, ops);
  if (!target.empty()) {
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (!ec) return target;
    problem = ec.message();
  }
  Log::Error("Cannot keep '{}' aside ({}); it is left in place", path.string(), problem);
  return {};
}

void TextFile::InjectReadFailure(FailWhen fails, int error) { ReadFault() = Injected{std::move(fails), error}; }
void TextFile::InjectWriteFailure(FailWhen fails, int error) { WriteFault() = Injected{std::move(fails), error}; }

}  // namespace jm::platform
