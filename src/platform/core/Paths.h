#pragma once
// Where the game's read-only runtime files (fonts, data, generated sounds) live:
// $JM_RUNTIME_DIR when set, else the build tree's runtime folder.
#include <filesystem>

namespace jm::platform {

std::filesystem::path RuntimeDir();
std::filesystem::path RuntimePath(const std::filesystem::path& relative);

}  // namespace jm::platform
