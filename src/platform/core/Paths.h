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

}  // namespace jm::platform
