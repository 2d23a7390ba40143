#include "platform/store/PackagedAssets.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/Paths.h"

namespace jm::platform {

namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

// Package paths always use '/', whatever the host.
std::string PackagePath(const std::filesystem::path& relative) {
  return Root().empty() ? relative.generic_string() : (Root() / relative).generic_string();
}

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
}  // namespace

bool PackagedAssets::Active() { return RuntimeFromPackage(); }

void PackagedAssets::SetRoot(std::filesystem::path root) {
  Root() = std::move(root);
  // The flag follows the root, so an empty root also switches reading from the package off.
  SetRuntimeFromPackage(!Root().empty());
}

FileText PackagedAssets::Read(const std::filesystem::path& relative, std::uintmax_t maxBytes) {
  // Joining an absolute path to the root would discard the root, so such paths are turned away
  // before SDL sees them.
  if (relative.empty() || relative.is_absolute()) return FileText{ReadStatus::Missing, {}, "not a packaged path"};
  std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(PackagePath(relative).c_str(), "rb"));
  if (!rw) return FileText{ReadStatus::Missing, {}, "there is no such file in the package"};
  const Sint64 size = SDL_RWsize(rw.get());
  // SDL gives a negative size when it cannot tell; the limit is then enforced only by the check
  // inside the read loop.
  if (size >= 0 && static_cast<std::uintmax_t>(size) > maxBytes)
    return FileText{ReadStatus::TooLarge, {},
                    fmt::format("it holds {} bytes, above the limit of {} bytes", size, maxBytes)};
  FileText result{ReadStatus::Ok, {}, {}};
  if (size > 0) result.text.reserve(static_cast<std::size_t>(size));
  char buf[64 * 1024];
  for (;;) {
    // Zero can mean the end or an error, which is why the total is compared with the announced
    // size after the loop.
    const std::size_t n = SDL_RWread(rw.get(), buf, 1, sizeof buf);
    if (n == 0) break;
    result.text.append(buf, n);
    // Checked after each append, so the text can pass the limit by at most one 64 KiB buffer
    // before it is refused.
    if (result.text.size() > maxBytes)
      return FileText{ReadStatus::TooLarge, {}, fmt::format("it grew above the limit of {} bytes", maxBytes)};
  }
  if (size > 0 && result.text.size() != static_cast<std::size_t>(size))
    return FileText{ReadStatus::Failed, {},
                    fmt::format("only {} of its {} bytes could be read ({})", result.text.size(), size, SDL_GetError())};
  return result;
}

bool PackagedAssets::Exists(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(PackagePath(relative).c_str(), "rb"));
  return rw != nullptr;
}

std::vector<std::string> PackagedAssets::List(const std::filesystem::path& folder) {
  // A missing or oversized listing gives an empty list, with no reason passed on to the caller.
  const FileText listing = Read(folder / kListingName, FileLimits::kData);
  std::vector<std::string> names;
  if (!listing.ok()) return names;
  std::istringstream lines(listing.text);
  for (std::string line; std::getline(lines, line);) {
    // getline removes only the newline, so a listing with CRLF line ends would otherwise give
    // names ending in '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only plain names inside the folder: a listing cannot point elsewhere.
    if (line.empty() || line == kListingName || line.find('/') != std::string::npos || line == "..") continue;
    names.push_back(line);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace jm::platform
