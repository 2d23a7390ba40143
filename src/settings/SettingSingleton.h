#pragma once
// The scene's holder of the settings record and of the file's path. Each scene
// that needs one has its own; the record itself lives in the engine's
// SettingsService, so it is the same in every scene of the run.
#include <string>

#include "platform/core/Component.h"
#include "settings/SettingsSaveData.h"

namespace jm {

class SettingsService;

class SettingSingleton : public platform::Component {
 public:
  static SettingSingleton* Instance;

  std::string settingSaveLocation;
  SettingsSaveData* loadSettings = nullptr;  // the run's record (the service's)

  void OnCreate() override;
  void OnDestroyed() override;

  // Reads the file into the record, or loads the defaults when there is none.
  void LoadSettings();
  void LoadDefaultValue();
  // Writes the record to the file; false (logged) when it could not be written.
  bool SaveSettings(const SettingsSaveData& settingsSave);

  // The run's settings, with or without a holder in the scene (defaults when
  // no engine runs).
  static const SettingsSaveData& Current();

 private:
  SettingsService& service();
};

}  // namespace jm
