#pragma once
// A question button of the dialog. Each visitor set-up chooses the answer it
// plays: the normal voice, or the visitor's true type's voice on the one
// revealing question.
#include <string>

#include "dialog/NpcVoice.h"
#include "npc/NpcEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class AudioClip;
}  // namespace jm::platform

namespace jm {

class DialogChoiceButton : public platform::CloneableComponent<DialogChoiceButton> {
 public:
  platform::Ref<platform::Text> textQuestion;
  std::string question;
  NpcVoice normalVoice, suspiciusVoice, possesedVoice, ghostVoice;
  NpcType dialogNpcType = NpcType::Normal;
  const platform::AudioClip* currentVoice = nullptr;
  float currentPitch = 1;

  void OnFirstFrame() override;
  // Makes the question label's room now (the button first shows with the first visitor).
  void MakeRoom();
  void SetUp(NpcGender npcGender, float pitch, NpcType npcType);
  // The click action: plays the answer from the current visitor.
  void PlaySound();

  const NpcVoice& VoiceFor(NpcType type) const;
};

}  // namespace jm
