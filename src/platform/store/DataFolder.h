#pragma once
// The persistent data folder: --data-dir when given; on the phone the app's own
// files folder (internal storage); else $XDG_DATA_HOME/jagamalam,
// else ~/.local/share/jagamalam. Created on first use.
#include <filesystem>
#include <optional>

namespace jm::platform {

class DataFolder {
 public:
  static std::filesystem::path Default();
  // Sets the folder for this run (creating it); false (logged) if it cannot be made.
  static bool Set(const std::filesystem::path& folder);
  static const std::filesystem::path& Get();
  static std::filesystem::path File(const std::string& name) { return Get() / name; }
};

}  // namespace jm::platform
