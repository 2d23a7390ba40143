/*
 * Keeps the scare level as a word in the preference store and turns it into an audio gain. Name
 * supplies the words that Write stores, and they must match the ones Read compares against. Apply
 * sets the gain but stores nothing.
 */
#include "events/ScareIntensity.h"

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "settings/AudioManager.h"

namespace jm {

using platform::PrefsStore;

std::string_view ScareIntensity::Name(ScareLevel level) { return level == ScareLevel::Reduced ? "reduced" : "full"; }

ScareLevel ScareIntensity::Read() {
  const PrefsStore& store = PrefsStore::Shared();
  // An absent key means full and returns before the warning, which is meant for unknown words.
  if (!store.HasKey(kPrefsKey)) return ScareLevel::Full;
  const std::string value = store.GetString(kPrefsKey, "full");
  if (value == "reduced") return ScareLevel::Reduced;
  if (value != "full")
    platform::Log::Warning("Preference '{}' is '{}', but must be \"full\" or \"reduced\"; full is used", kPrefsKey, value);
  return ScareLevel::Full;
}

void ScareIntensity::Write(ScareLevel level) {
  PrefsStore& store = PrefsStore::Shared();
  store.SetString(kPrefsKey, std::string(Name(level)));
  store.Save();
}

void ScareIntensity::Apply(ScareLevel level) {
  if (AudioManager* audio = AudioManager::instance) audio->scareGain = SoundGain(level);
}

}  // namespace jm
