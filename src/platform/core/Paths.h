#pragma once
// Where the game's read-only runtime files (fonts, data, generated sounds and
// voices) live: inside the app package on the phone (an empty folder: runtime
// paths are then relative and read from the package, see PackagedAssets);
// else $JM_RUNTIME_DIR when set; else, for an installed game,
// share/jagamalam beside the executable's bin/ folder; else the build tree's
// runtime folder.
#include <filesystem>

namespace jm::platform {

std::filesystem::path RuntimeDir();
std::filesystem::path RuntimePath(const std::filesystem::path& relative);

// True when the runtime files come from the app package: always on the phone;
// on the desktop while a staged folder stands in for it (PackagedAssets sets it).
bool RuntimeFromPackage();
void SetRuntimeFromPackage(bool packaged);

}  // namespace jm::platform
