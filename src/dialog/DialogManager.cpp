/*
 * Turns visitor events into voice lines and question buttons. The NpcController signals lead
 * either to SetChoiceButton, which deals out the buttons, or to a method that picks a clip list by
 * gender and case; PlayFrom draws a clip from that list and PlaySound starts it on the one shared
 * source. Each line also restarts a delayed routine that ends the ghost effect.
 */
#include "dialog/DialogManager.h"

#include <algorithm>

#include "dialog/DialogChoiceButton.h"
#include "npc/NpcController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

namespace jm {

using platform::Log;

// The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high; the last
// min then gives 0 when nothing is available. With questionCount 5 and 2 available, the bound and
// the result are both 2.
int DialogManager::ClampedQuestionCount(int available) {
  const int count = std::clamp(questionCount, 1, std::max(1, std::min(3, available)));
  if (count != questionCount && !warnedCount_) {
    Log::Warning("DialogManager: questionCount {} is outside 1..{}; using {}", questionCount,
                 std::min(3, available), count);
    warnedCount_ = true;
  }
  return std::min(count, available);
}

// The signals belong to the class, so one subscription hears every visitor. Ownership is checked
// at each event, not here, so it follows whichever dialog the game manager names at that moment.
void DialogManager::OnCreate() {
  setUp_ = Listen(NpcController::onSetUp, [this](NpcController& npc) {
    if (IsTheNightsDialog()) SetChoiceButton(npc);
  });
  arrived_ = Listen(NpcController::onArrived, [this](NpcController& npc) {
    if (IsTheNightsDialog()) PlaySoundInQueue(npc.npcData.npcGender, npc.npcData.npcPitch, npc.transform().position());
  });
  judged_ = Listen(NpcController::onJudged, [this](NpcController& npc, NpcAction action) {
    if (IsTheNightsDialog())
      PlaySoundOutQueue(npc.npcData.npcGender, action, npc.npcData.npcPitch, npc.transform().position());
  });
  hitByWater_ = Listen(NpcController::onHitByWater, [this](NpcController& npc, bool isGhost) {
    if (IsTheNightsDialog())
      PlaySoundHitWater(npc.npcData.npcGender, isGhost, npc.npcData.npcPitch, npc.transform().position());
  });
}

void DialogManager::OnFirstFrame() {
  // Clearing a vector keeps its capacity, so later refills stay within this room while the button
  // list does not grow.
  shuffled_.reserve(listButtonChoice.size());
  selection_.reserve(listButtonChoice.size());
  for (const auto& ref : listButtonChoice)
    if (DialogChoiceButton* b = ref.get()) b->MakeRoom();
}

bool DialogManager::IsTheNightsDialog() const {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->dialogManager.get() == this;
}

void DialogManager::SetChoiceButton(NpcController& npc) {
  std::vector<DialogChoiceButton*>& buttons = shuffled_;
  buttons.clear();
  for (const auto& ref : listButtonChoice)
    if (DialogChoiceButton* b = ref.get()) {
      // Hidden first, so buttons shown for the previous visitor do not linger beyond the new
      // count.
      b->object().SetActive(false);
      buttons.push_back(b);
    }
  selection_.clear();
  if (buttons.empty()) return;
  auto& rng = platform::Random::Shared();
  const int n = static_cast<int>(buttons.size());
  // Fisher-Yates shuffle: slot i swaps with a random slot from i to n - 1, possibly itself. The
  // first count slots are then a random pick without repeats.
  for (int i = 0; i < n; ++i) std::swap(buttons[static_cast<std::size_t>(i)],
                                        buttons[static_cast<std::size_t>(rng.Range(i, n))]);
  const NpcData& data = npc.npcData;
  const int count = ClampedQuestionCount(n);
  for (int k = 0; k < count; ++k) {
    DialogChoiceButton* b = buttons[static_cast<std::size_t>(k)];
    // Normal is the baseline for every shown button; one is set up again below, so with three
    // shown, two keep the normal voice.
    b->SetUp(data.npcGender, data.npcPitch, NpcType::Normal);
    b->object().SetActive(true);
    selection_.push_back(b);
  }
  // One of the shown questions answers in the visitor's true voice.
  selection_[static_cast<std::size_t>(rng.Range(0, count))]->SetUp(data.npcGender, data.npcPitch, data.npcType);
}

void DialogManager::PlaySound(const platform::AudioClip* clip, float pitch, const platform::Vec3& soundPos) {
  if (pitch <= 0) {
    // A zero pitch would never finish (and a source cannot play at it).
    if (!warnedPitch_) Log::Warning("DialogManager: voice pitch {} is not positive; playing at 1", pitch);
    warnedPitch_ = true;
    // Must happen before the wait is computed, as the clip length is divided by this value.
    pitch = 1;
  }
  if (platform::AudioSource* source = audioSource.get()) {
    source->Stop();
    source->clip = clip;
    source->pitch = pitch;
    // With a null clip the old line is still cut, and the steps below run as for any line.
    if (clip) source->Play();
    source->object().transform().SetPosition(soundPos);
  }
  ++linesPlayed_;
  onLinePlayed.Raise(clip, pitch);
  if (GameManager* gm = GameManager::Instance)
    if (CanvasManager* canvas = gm->canvasManager.get()) canvas->SetPanelQuestion(false);
  // Only the newest line's wait ends the ghost effect: an older one ending
  // meanwhile would cut the effect under the line now playing.
  const double length = clip ? clip->length() : 0.0;
  if (ghostWait_) StopRoutine(ghostWait_);
  // A 3 second clip at pitch 1.5 waits 2 seconds; a null clip waits 0.
  ghostWait_ = StartRoutine(WaitToStopGhostEffect(length / pitch));
}

platform::Routine DialogManager::WaitToStopGhostEffect(double delay) {
  co_await platform::Wait{delay};
  if (AudioManager* audio = AudioManager::instance) audio->StopGhostEffect();
}

void DialogManager::PlayFrom(const Clips& clips, const char* what, float pitch, const platform::Vec3& soundPos) {
  const platform::AudioClip* clip = nullptr;
  if (clips.empty()) {
    if (!warnedEmpty_) Log::Warning("DialogManager: no clips for the {} line; it stays silent", what);
    // One flag serves every kind of line, so only the first empty list met is logged.
    warnedEmpty_ = true;
  } else {
    clip = clips[static_cast<std::size_t>(platform::Random::Shared().Range(0, static_cast<int>(clips.size())))];
  }
  PlaySound(clip, pitch, soundPos);
}

void DialogManager::PlaySoundInQueue(NpcGender gender, float pitch, const platform::Vec3& soundPos) {
  PlayFrom(IsMan(gender) ? clipNpcManIn : clipNpcWomanIn, "arrival", pitch, soundPos);
}

void DialogManager::PlaySoundOutQueue(NpcGender gender, NpcAction action, float pitch,
                                      const platform::Vec3& soundPos) {
  const bool man = IsMan(gender);
  switch (action) {
    case NpcAction::Ruqyah: return PlayFrom(man ? voiceManRuqyah : voiceWomanRuqyah, "ruqyah", pitch, soundPos);
    case NpcAction::Grave: return PlayFrom(man ? voiceManKuburan : voiceWomanKuburan, "grave", pitch, soundPos);
    // Quit leaves the switch and falls to the leaving lines below.
    case NpcAction::Quit: break;
  }
  PlayFrom(man ? voiceManOut : voiceWomanOut, "leaving", pitch, soundPos);
}

void DialogManager::PlaySoundHitWater(NpcGender gender, bool isGhost, float pitch, const platform::Vec3& soundPos) {
  const Clips& clips = IsMan(gender) ? (isGhost ? voiceManGhostWater : voiceManNormalWater)
                                     : (isGhost ? voiceWomanGhostWater : voiceWomanNormalWater);
  PlayFrom(clips, "holy water", pitch, soundPos);
}

}  // namespace jm
