#pragma once
// The voice manifest: clip id -> file (relative to the manifest), duration in
// seconds and the stamp of the plan that made it.
#include <filesystem>
#include <map>
#include <string>

namespace voicegen {

struct ManifestEntry {
  std::string file;
  double duration = 0.0;
  std::string stamp;
};

struct Manifest {
  std::map<std::string, ManifestEntry> clips;

  // An unreadable or missing manifest reads as empty: every clip is then rebuilt.
  static Manifest Read(const std::filesystem::path& path);
  // Written beside the target and renamed over it.
  bool Write(const std::filesystem::path& path) const;
};

}  // namespace voicegen
