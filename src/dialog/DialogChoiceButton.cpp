/*
 * Plays a visitor's answer when its question is clicked. SetUp must run for each visitor before
 * PlaySound, because it stores the type, pitch and clip that the click uses; the click itself only
 * looks up who is present and where they stand.
 */
#include "dialog/DialogChoiceButton.h"

#include "dialog/DialogManager.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"

namespace jm {

void DialogChoiceButton::OnFirstFrame() {
  if (platform::Text* t = textQuestion.get()) t->text = question;
}

void DialogChoiceButton::MakeRoom() {
  if (platform::Text* t = textQuestion.get()) t->MakeRoomFor(question.size());
}

const NpcVoice& DialogChoiceButton::VoiceFor(NpcType type) const {
  switch (type) {
    case NpcType::Possesed: return possesedVoice;
    case NpcType::Suspicius: return suspiciusVoice;
    case NpcType::Ghost: return ghostVoice;
    // Normal leaves the switch for the final return, which also catches a value outside the enum.
    case NpcType::Normal: break;
  }
  return normalVoice;
}

void DialogChoiceButton::SetUp(NpcGender npcGender, float pitch, NpcType npcType) {
  dialogNpcType = npcType;
  currentPitch = pitch;
  currentVoice = VoiceFor(npcType).GetVoice(npcGender);
}

void DialogChoiceButton::PlaySound() {
  NpcManager* npcs = NpcManager::Instance;
  NpcController* npc = npcs ? npcs->npcCurrent.get() : nullptr;
  GameManager* gm = GameManager::Instance;
  DialogManager* dialog = gm ? gm->dialogManager.get() : nullptr;
  if (!npc || !dialog) {
    platform::Log::Info("Question \"{}\" asked with no visitor present; nothing plays", question);
    return;
  }
  // This tests the type given to SetUp, not the visitor's own, so a button set up as Normal gives
  // no ghost effect away.
  if (dialogNpcType == NpcType::Possesed || dialogNpcType == NpcType::Ghost)
    if (AudioManager* audio = AudioManager::instance) audio->PlayGhostEffect();
  dialog->PlaySound(currentVoice, currentPitch, npc->transform().position());
  npc->NpcTalking();
}

}  // namespace jm
