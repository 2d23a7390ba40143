/*
 * Starts one looping routine per voice, all drawing from the bed's one generator. The plan must be
 * filled in before the first frame, and without clips no voice is made. A voice runs until its
 * AudioSource is gone.
 */
#include "content/NightSoundBed.h"

#include <algorithm>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace jm {

using namespace jm::platform;

void NightSoundBed::OnFirstFrame() {
  if (plan.clips.empty()) return;
  std::uint64_t seed = 1469598103934665603ull;  // FNV-1a of the name
  for (const char c : object().name()) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  rng_.Seed(seed);
  for (int i = 0; i < std::max(plan.voices, 1); ++i) {
    SceneObject& o = scene().CreateObject(object().name() + std::to_string(i + 1), &object());
    auto& s = o.AddComponent<AudioSource>();
    s.group = Audio::kSfx;
    s.spatial = !plan.spots.empty();
    s.minDistance = plan.distance.x;
    s.maxDistance = plan.distance.y;
    voices_.emplace_back(s);
    StartRoutine(Voice(s));
  }
}

Routine NightSoundBed::Voice(Ref<AudioSource> source) {
  co_await Wait{Draw({0, plan.every.y})};  // voices start apart
  while (AudioSource* s = source.get()) {
    if (!plan.spots.empty()) {
      s->transform().SetPosition(plan.spots[static_cast<std::size_t>(Pick(plan.spots.size()))]);
    }
    const AudioClip* clip = plan.clips[static_cast<std::size_t>(Pick(plan.clips.size()))];
    // The floor of 0.1 keeps the division by pitch in the wait below from blowing up.
    const float pitch = std::max(Draw(plan.pitch), 0.1f);
    s->PlayOnce(clip, std::clamp(Draw(plan.volume), 0.0f, 1.0f), pitch);
    ++plays_;
    // Pitch changes how long a play lasts: a 3 s clip at 1.5 ends after 2 s, and the drawn pause
    // follows.
    co_await Wait{clip->length() / pitch + Draw(plan.every)};
  }
}

}  // namespace jm
