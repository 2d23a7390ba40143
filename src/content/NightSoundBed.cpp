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

namespace {
float Draw(Vec2 range) { return Random::Shared().Range(range.x, range.y); }
}  // namespace

void NightSoundBed::OnFirstFrame() {
  if (plan.clips.empty()) return;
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
      const int spot = Random::Shared().Range(0, static_cast<int>(plan.spots.size()));
      s->transform().SetPosition(plan.spots[static_cast<std::size_t>(spot)]);
    }
    const AudioClip* clip = plan.clips[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(plan.clips.size())))];
    const float pitch = std::max(Draw(plan.pitch), 0.1f);
    s->PlayOnce(clip, std::clamp(Draw(plan.volume), 0.0f, 1.0f), pitch);
    ++plays_;
    co_await Wait{clip->length() / pitch + Draw(plan.every)};
  }
}

}  // namespace jm
