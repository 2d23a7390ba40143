/*
 * Keeps one data folder for the whole process, chosen by Set or, failing that, by the first Get.
 * Get returns a reference to the stored path, so a later Set changes what that reference shows.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace jm::platform {

namespace {
// An empty optional means no folder has been chosen yet.
std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
#if defined(__ANDROID__)
  // The app's own files folder: private to it, kept across updates, removed with it.
  if (const char* internal = SDL_AndroidGetInternalStoragePath(); internal && *internal) return internal;
#endif
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "jagamalam";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "jagamalam";
  return std::filesystem::current_path() / "jagamalam-data";
}

bool DataFolder::Set(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("Cannot create the data folder '{}': {}", folder.string(), ec.message());
    return false;
  }
  // Stored only once the folder exists, so a failed Set leaves the earlier choice in force.
  Folder() = folder;
  return true;
}

const std::filesystem::path& DataFolder::Get() {
  if (!Folder()) Set(Default());
  // Set has failed and logged; storing the path anyway gives Get something to return and stops
  // later calls from trying again.
  if (!Folder()) Folder() = Default();
  return *Folder();
}

}  // namespace jm::platform
