/*
 * Converts the scare level between the settings record's text and the enum, and passes its gain to
 * the audio manager. Write only stores the level; Apply is what makes it heard.
 */
#include "settings/ScareIntensity.h"

#include "platform/core/Engine.h"
#include "settings/AudioManager.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsService.h"

namespace jm {

std::string_view ScareIntensity::Name(ScareLevel level) { return level == ScareLevel::Reduced ? "reduced" : "full"; }

ScareLevel ScareIntensity::Read() {
  // Any text other than "reduced" counts as full.
  return SettingSingleton::Current().scareIntensity == "reduced" ? ScareLevel::Reduced : ScareLevel::Full;
}

void ScareIntensity::Write(ScareLevel level) {
  // The running game's settings, or the file's when no game runs.
  SettingsService unbound;
  SettingsService& settings = platform::Engine::HasCurrent() ? SettingsService::Of(platform::Engine::Current()) : unbound;
  // Starts from a copy of the whole record, so saving the level keeps the other settings.
  SettingsSaveData changed = settings.record();
  changed.scareIntensity = std::string(Name(level));
  settings.Save(changed);
}

void ScareIntensity::Apply(ScareLevel level) {
  if (AudioManager* audio = AudioManager::instance) audio->scareGain = SoundGain(level);
}

}  // namespace jm
