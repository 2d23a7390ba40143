#pragma once
// Whole-file text reading and atomic writing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jm::platform {

class TextFile {
 public:
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // Writes a temporary file beside the target, syncs it, renames it over the
  // target and syncs the folder: a crash leaves the old or the new content,
  // never a mix. False (logged) on failure; the old file is then untouched.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view content);
  // Renames a bad file to "<name>.bad" (or ".bad2", ...) so nothing is lost.
  // Returns the new path, or empty on failure.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);
};

}  // namespace jm::platform
