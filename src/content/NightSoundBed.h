#pragma once
// One sound of the night outside (crickets, frogs, the dog, gusts of wind),
// played by a few voices of its own, each its own source: a voice waits a pause
// drawn at random, moves to a spot drawn at random, and plays one of the clips
// once at a drawn pitch and volume. Voices never play in step and no two
// minutes sound the same, unlike one long loop. Pauses are game time, so the
// night outside stands still while the game is paused. The draws come from the
// bed's own generator (seeded by its name), never the game's shared one: what
// the night sounds like must not change who comes to the counter.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace jm::platform {
class AudioClip;
class AudioSource;
}  // namespace jm::platform

namespace jm {

struct SoundBedPlan {
  std::vector<const platform::AudioClip*> clips;
  int voices = 1;
  platform::Vec2 every{2, 8};    // seconds between one play's end and the next
  platform::Vec2 pitch{1, 1};
  platform::Vec2 volume{1, 1};   // 0..1, times the bed's group volume
  platform::Vec2 distance{1, 30};
  std::vector<platform::Vec3> spots;  // none: not positional
};

class NightSoundBed : public platform::Component {
 public:
  SoundBedPlan plan;

  void OnFirstFrame() override;
  // How many clips its voices have started (tests, the log).
  int plays() const { return plays_; }
  const std::vector<platform::Ref<platform::AudioSource>>& voices() const { return voices_; }

 private:
  platform::Routine Voice(platform::Ref<platform::AudioSource> source);

  float Draw(platform::Vec2 range) { return rng_.Range(range.x, range.y); }
  int Pick(std::size_t count) { return rng_.Range(0, static_cast<int>(count)); }

  platform::Random rng_;
  std::vector<platform::Ref<platform::AudioSource>> voices_;
  int plays_ = 0;
};

}  // namespace jm
