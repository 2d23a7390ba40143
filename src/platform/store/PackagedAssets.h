#pragma once
// The runtime files (data, fonts, sounds, voices, pictures) as the phone ships
// them: inside the app's package, readable only through SDL's file access
// (SDL_RWFromFile opens a relative path from the package's assets) and with no
// folder listing, so each shipped folder carries a "files.txt" naming its files
// (written when the package is staged, see android/stage-assets).
//
// On the phone the package is always there; on the desktop a staged folder can
// stand in for it (SetRoot), which is how the phone's way of reading is tested.
// While the package is in use the runtime folder is the package itself: the
// runtime paths are relative (see RuntimeDir) and TextFile reads them here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/TextFile.h"

namespace jm::platform {

class PackagedAssets {
 public:
  static constexpr const char* kListingName = "files.txt";

  // True when the runtime files come from a package (always on the phone).
  static bool Active();
  // Desktop stand-in for the package: relative paths are opened inside `root`
  // through the same SDL file access. Empty turns it off.
  static void SetRoot(std::filesystem::path root);

  // The whole packaged file at `relative` (statuses as TextFile::Load: Missing,
  // TooLarge or Failed, with the reason).
  static FileText Read(const std::filesystem::path& relative, std::uintmax_t maxBytes);
  static bool Exists(const std::filesystem::path& relative);
  // The file names the folder's listing gives, in name order; none without one.
  static std::vector<std::string> List(const std::filesystem::path& folder);
};

}  // namespace jm::platform
