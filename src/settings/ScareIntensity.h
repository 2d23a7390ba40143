#pragma once
// How hard the night scares: "full" (the default: the lightning's quick
// flickers, screams and thunder at their authored loudness) or "reduced" (one
// soft flash per strike that never jumps the sky or the sun by more than 0.5 in
// a frame, and the ghost effect, screams and thunder 6 dB quieter). Kept in the
// settings file under "scareIntensity" (carried over from the preference
// store's entry of that name while there is no settings file yet).
#include <string>
#include <string_view>

namespace jm {

enum class ScareLevel { Full, Reduced };

class ScareIntensity {
 public:
  static constexpr const char* kPrefsKey = "scareIntensity";
  static constexpr float kReducedGain = 0.50118723f;  // -6 dB

  // The settings' level.
  static ScareLevel Read();
  // Stores the level in the settings file.
  static void Write(ScareLevel level);
  static std::string_view Name(ScareLevel level);
  static float SoundGain(ScareLevel level) { return level == ScareLevel::Reduced ? kReducedGain : 1.0f; }
  // Gives the level's loudness to the sounds that scare.
  static void Apply(ScareLevel level);
};

}  // namespace jm
