#pragma once
// The visitors' voices: prepares the question buttons for each visitor and plays
// every line (arrival, question answers, verdict, holy water) on one positional
// voice channel, which moves to the speaker. A new line cuts the one playing.
// Each line closes the question panel and, once it has played (its length over
// its pitch), fades the ghost effect out; a newer line's wait replaces an older one's.
#include <vector>

#include "npc/NpcEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class AudioClip;
class AudioSource;
}  // namespace jm::platform

namespace jm {

class DialogChoiceButton;
class NpcController;

class DialogManager : public platform::Component {
 public:
  using Clips = std::vector<const platform::AudioClip*>;

  std::vector<platform::Ref<DialogChoiceButton>> listButtonChoice;
  platform::Ref<platform::AudioSource> audioSource;
  int questionCount = 3;
  Clips clipNpcManIn, clipNpcWomanIn;
  Clips voiceManOut, voiceManRuqyah, voiceManKuburan;
  Clips voiceWomanOut, voiceWomanRuqyah, voiceWomanKuburan;
  Clips voiceWomanNormalWater, voiceManNormalWater;
  Clips voiceWomanGhostWater, voiceManGhostWater;

  // The buttons shown for the visitor now set up, in their places (the rest are hidden).
  const std::vector<DialogChoiceButton*>& selection() const { return selection_; }
  int linesPlayed() const { return linesPlayed_; }
  // Raised as each line starts, with its clip (may be null) and pitch (subtitles, talking).
  platform::Signal<const platform::AudioClip*, float> onLinePlayed;

  void SetChoiceButton(NpcController& npc);
  void PlaySound(const platform::AudioClip* clip, float pitch, const platform::Vec3& soundPos);
  void PlaySoundInQueue(NpcGender gender, float pitch, const platform::Vec3& soundPos);
  void PlaySoundOutQueue(NpcGender gender, NpcAction action, float pitch, const platform::Vec3& soundPos);
  void PlaySoundHitWater(NpcGender gender, bool isGhost, float pitch, const platform::Vec3& soundPos);

  // Answers the visitors of the night whose game manager names this dialog.
  void OnCreate() override;
  // Makes room for every button and its label now, so that setting up a visitor
  // and showing the questions allocate nothing.
  void OnFirstFrame() override;

 private:
  bool IsTheNightsDialog() const;
  platform::Routine WaitToStopGhostEffect(double delay);
  void PlayFrom(const Clips& clips, const char* what, float pitch, const platform::Vec3& soundPos);
  int ClampedQuestionCount(int available);

  std::vector<DialogChoiceButton*> selection_;
  std::vector<DialogChoiceButton*> shuffled_;  // SetChoiceButton's working list
  int linesPlayed_ = 0;
  platform::RoutineId ghostWait_;
  bool warnedCount_ = false, warnedEmpty_ = false, warnedPitch_ = false;
  platform::Connection setUp_, arrived_, judged_, hitByWater_;
};

}  // namespace jm
