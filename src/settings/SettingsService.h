#pragma once
// Keeps the player's settings for the whole run, across scene changes: an
// engine service, so no scene object has to survive a scene load for it. It
// reads "settings.json" from the data folder once (on first use) and writes it
// atomically when the player applies. A file that cannot be used at all (not
// readable, not JSON, not an object, a folder) is kept aside and the defaults
// load; a file with some bad values keeps the good ones.
#include <filesystem>

#include "platform/core/Service.h"
#include "settings/SettingsSaveData.h"

namespace jm {

namespace platform {
class Engine;
}

class SettingsService : public platform::Service {
 public:
  static constexpr const char* kFileName = "settings.json";

  // The engine's service, added on first use.
  static SettingsService& Of(platform::Engine& engine);

  // The record, loaded from the file on first use.
  SettingsSaveData& record();
  bool loaded() const { return loaded_; }
  std::filesystem::path path() const;

  // Reads the file again (or loads the defaults); returns the record.
  SettingsSaveData& Load();
  // Writes `settings` to the file (atomically) and keeps it as the record.
  // False (logged) when the file could not be written.
  bool Save(const SettingsSaveData& settings);

 private:
  void LoadDefaults();
  SettingsSaveData record_;
  bool loaded_ = false;
};

}  // namespace jm
