// The dialog's question buttons, voice channel and ghost effect on a small rig
// with the real audio service (headless).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "dialog/DialogChoiceButton.h"
#include "dialog/DialogManager.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "settings/AudioManager.h"
#include "shift/GameManager.h"
#include "support/LogCapture.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

namespace {

// Plays dialog lines on a headless engine and checks which clips sound, how loud the ghost effect
// is and whether the question panel closes. The rig wires the managers, five question buttons, a
// voice source, a ghost source and one visitor. A test describes the visitor through Visitor,
// which makes the manager choose the buttons, then starts a line from a button or from the manager
// and steps time with Seconds. Playing reads the result from the audio service's voices. Choosing
// must come before reading the selection, and frames must run before a timed change can show.
struct DialogRig {
  DialogRig() : audio(engine.AddService<Audio>(Headless())) {
    // A fixed seed makes the random choices below the same in every run.
    Random::Shared().Seed(5);
    Scene& s = engine.scene();
    s.BeginBatch();  // as a scene build does
    SceneObject& managers = s.CreateObject("Managers");
    gm = &managers.AddComponent<GameManager>();
    canvas = &managers.AddComponent<CanvasManager>();
    gm->canvasManager = canvas;
    npcs = &managers.AddComponent<NpcManager>();
    dialog = &managers.AddComponent<DialogManager>();
    gm->dialogManager = dialog;
    dialog->audioSource = s.CreateObject("Voice").AddComponent<AudioSource>();
    dialog->questionCount = 3;
    questionPanel = &s.CreateObject("PanelQuestion");
    canvas->panelQuestion = questionPanel;

    SceneObject& am = s.CreateObject("AudioManager");
    audioManager = &am.AddComponent<AudioManager>();
    audioManager->ghostEffectSource = s.CreateObject("Ghost", &am).AddComponent<AudioSource>();
    audioManager->ghostEffectSource->clip = &Clip("ghost", 5);
    audioManager->ghostEffectSource->loop = true;
    audioManager->volumeGhostEffect = 0.7f;

    for (int i = 0; i < 5; ++i) {
      auto& b = s.CreateObject("Question" + std::to_string(i)).AddComponent<DialogChoiceButton>();
      // The order follows the loop index t below, so clip "q3t1w" is the woman's take of question
      // 3's possesed record. Each take has its own clip, which lets a test tell by pointer which
      // record was used.
      NpcVoice* records[] = {&b.normalVoice, &b.possesedVoice, &b.suspiciusVoice, &b.ghostVoice};
      for (int t = 0; t < 4; ++t) {
        records[t]->manVoice = {&Clip(fmt::format("q{}t{}m", i, t), 2.0)};
        records[t]->girlVoice = {&Clip(fmt::format("q{}t{}w", i, t), 2.0)};
      }
      dialog->listButtonChoice.emplace_back(b);
      buttons.push_back(&b);
    }
    visitor = &s.CreateObject("Visitor").AddComponent<NpcController>();
    npcs->npcCurrent = visitor;
    // The references above are filled in before the batch closes and the first frame runs.
    s.EndBatch();
    engine.RunFrame();
  }
  // The static pointer outlives the rig. Clearing it here, before the engine member is destroyed,
  // keeps it from pointing into a scene that is gone.
  ~DialogRig() { AudioManager::instance = nullptr; }
  static AudioConfig Headless() {
    AudioConfig c;
    c.backend = AudioBackendKind::Headless;
    return c;
  }
  // Makes a mono clip at 8000 samples a second, so 2.0 s is 16000 samples. The audio service takes
  // ownership, and the caller keeps only a reference.
  const AudioClip& Clip(const std::string& name, double seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 8000), 500);
    return audio.AddClip(std::make_unique<AudioClip>(name, 8000, 1, std::move(s)));
  }
  void Visitor(NpcType type, NpcGender gender, float pitch) {
    visitor->npcData.npcType = type;
    visitor->npcData.npcGender = gender;
    visitor->npcData.npcPitch = pitch;
    // The buttons are chosen from the visitor's data, so the fields are set first.
    dialog->SetChoiceButton(*visitor);
  }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
  // 32.9999 is not cut down to 32.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.RunFrame();
  }
  std::vector<const AudioClip*> Playing(const AudioSource& source) const {
    std::vector<const AudioClip*> out;
    for (const AudioVoice& v : audio.voices())
      if (v.source.get() == &source && v.playing) out.push_back(v.clip);
    return out;
  }

  // Must stay the first member: the audio reference below is bound to a service added to this
  // engine.
  Engine engine;
  Audio& audio;
  GameManager* gm;
  CanvasManager* canvas;
  NpcManager* npcs;
  DialogManager* dialog;
  AudioManager* audioManager;
  SceneObject* questionPanel;
  NpcController* visitor;
  std::vector<DialogChoiceButton*> buttons;
};

}  // namespace

TEST(Dialog, EachVisitorGetsThreeOfFiveQuestionsAndExactlyOneAnswersInItsTrueVoice) {
  DialogRig rig;
  for (NpcType type : {NpcType::Normal, NpcType::Possesed, NpcType::Suspicius, NpcType::Ghost}) {
    std::set<DialogChoiceButton*> everShown;
    std::set<int> revealingPlaces;
    // Even visits are a man and odd ones a woman, so both sets of takes are covered for each type.
    for (int visit = 0; visit < 200; ++visit) {
      rig.Visitor(type, visit % 2 ? NpcGender::Woman : NpcGender::Man, 1.1f);
      int shown = 0, revealing = 0;
      for (DialogChoiceButton* b : rig.buttons) {
        if (!b->object().activeSelf()) continue;
        ++shown;
        everShown.insert(b);
        // Each shown button plays its own record's take for the answer it was given.
        const NpcVoice& record = b->VoiceFor(b->dialogNpcType);
        EXPECT_EQ(b->currentVoice, (visit % 2 ? record.girlVoice : record.manVoice).front());
        // A ghost visitor may give normal or ghost answers, but never a possesed or suspicius one.
        EXPECT_TRUE(b->dialogNpcType == NpcType::Normal || b->dialogNpcType == type);
        // Normal visitors are excluded because all three of their answers match their type and
        // would be counted as revealing.
        if (type != NpcType::Normal && b->dialogNpcType == type) ++revealing;
        EXPECT_FLOAT_EQ(b->currentPitch, 1.1f);
      }
      EXPECT_EQ(shown, 3);
      EXPECT_EQ(revealing, type == NpcType::Normal ? 0 : 1) << "exactly one revealing answer";
      const auto& sel = rig.dialog->selection();
      ASSERT_EQ(sel.size(), 3u);
      // Collects the position within the selection, not the button's number, to show that the
      // revealing answer is not tied to one place.
      for (std::size_t k = 0; k < sel.size(); ++k)
        if (sel[k]->dialogNpcType != NpcType::Normal) revealingPlaces.insert(static_cast<int>(k));
    }
    EXPECT_EQ(everShown.size(), 5u) << "every question comes up";
    EXPECT_EQ(revealingPlaces.size(), type == NpcType::Normal ? 0u : 3u) << "the revealing one is any of the three";
  }
}

TEST(Dialog, AGhostAnswerBringsTheGhostEffectWhichFadesOnceTheAnswerHasPlayed) {
  DialogRig rig;
  rig.Visitor(NpcType::Ghost, NpcGender::Man, 0.8f);
  DialogChoiceButton* revealing = nullptr;
  for (DialogChoiceButton* b : rig.dialog->selection())
    if (b->dialogNpcType == NpcType::Ghost) revealing = b;
  ASSERT_NE(revealing, nullptr);
  AudioSource& ghost = *rig.audioManager->ghostEffectSource;
  revealing->PlaySound();
  EXPECT_TRUE(ghost.isPlaying());
  EXPECT_FLOAT_EQ(ghost.volume, 0.7f);
  EXPECT_EQ(rig.dialog->audioSource->pitch, 0.8f);
  rig.Seconds(2.45);  // a 2 s answer at pitch 0.8 lasts 2.5 s
  EXPECT_FLOAT_EQ(ghost.volume, 0.7f);
  // Now 3.0 s in, half a second after the answer ended: below 0.42 but not yet stopped.
  rig.Seconds(0.55);
  EXPECT_LT(ghost.volume, 0.7f * 0.6f);
  EXPECT_TRUE(ghost.isPlaying());
  // At 3.6 s the fade is over, and the source is stopped as well as turned down to zero.
  rig.Seconds(0.6);
  EXPECT_FALSE(ghost.isPlaying());
  EXPECT_EQ(ghost.volume, 0.0f);

  // A normal answer leaves the ghost effect alone.
  for (DialogChoiceButton* b : rig.dialog->selection())
    if (b != revealing) b->PlaySound();
  EXPECT_FALSE(ghost.isPlaying());
}

TEST(Dialog, ANewLineCutsTheOnePlayingAndEveryLineClosesTheQuestionPanel) {
  DialogRig rig;
  rig.Visitor(NpcType::Normal, NpcGender::Woman, 1.0f);
  // Both clips last 3 s and the test runs 0.6 s, so the arrival can only vanish by being cut, not
  // by ending.
  const AudioClip& arrival = rig.Clip("arrival", 3);
  const AudioClip& out = rig.Clip("out", 3);
  rig.dialog->clipNpcWomanIn = {&arrival};
  rig.dialog->voiceWomanOut = {&out};
  rig.questionPanel->SetActive(true);
  rig.dialog->PlaySoundInQueue(NpcGender::Woman, 1.0f, {1, 0, 2});
  EXPECT_FALSE(rig.questionPanel->activeSelf());
  rig.Seconds(0.5);
  EXPECT_EQ(rig.Playing(*rig.dialog->audioSource), std::vector<const AudioClip*>{&arrival});
  // The first line closed the panel. Without opening it again, the next check would pass whatever
  // the second line did.
  rig.questionPanel->SetActive(true);
  rig.dialog->PlaySoundOutQueue(NpcGender::Woman, NpcAction::Quit, 1.0f, {4, 0, 2});
  EXPECT_FALSE(rig.questionPanel->activeSelf());
  rig.Seconds(0.1);
  EXPECT_EQ(rig.Playing(*rig.dialog->audioSource), std::vector<const AudioClip*>{&out});
  // The voice source is moved to the position passed with the line.
  EXPECT_EQ(rig.dialog->audioSource->transform().position(), Vec3(4, 0, 2));
}

TEST(Dialog, ALinePlayedAtPitchZeroStillEnds) {
  DialogRig rig;
  test::LogCapture log;
  const AudioClip& arrival = rig.Clip("arrival", 1);
  rig.dialog->clipNpcManIn = {&arrival};
  rig.dialog->PlaySoundInQueue(NpcGender::Man, 0.0f, {0, 0, 0});
  EXPECT_EQ(log.Count("voice pitch 0 is not positive"), 1);
  // The 1 s clip must be over after 1.2 s, so it cannot run much below normal speed: at pitch 0.8
  // it would last 1.25 s.
  rig.Seconds(1.2);
  EXPECT_TRUE(rig.Playing(*rig.dialog->audioSource).empty());
}

TEST(Dialog, TheGhostEffectLastsItsFullTimeAndAskingAgainWhileItFadesKeepsTheNextOne) {
  DialogRig rig;
  rig.Visitor(NpcType::Ghost, NpcGender::Man, 1.0f);
  DialogChoiceButton* revealing = nullptr;
  for (DialogChoiceButton* b : rig.dialog->selection())
    if (b->dialogNpcType == NpcType::Ghost) revealing = b;
  ASSERT_NE(revealing, nullptr);
  AudioSource& ghost = *rig.audioManager->ghostEffectSource;
  // A short arrival line's wait is still running when the 2 s ghost answer starts.
  rig.dialog->clipNpcManIn = {&rig.Clip("arrival-short", 0.5)};
  rig.dialog->PlaySoundInQueue(NpcGender::Man, 1.0f, {0, 0, 0});
  // The arrival would end at 0.5 s. The answer starts at 0.2 s and ends at 2.2 s, so the check at
  // 1.9 s lies between the two.
  rig.Seconds(0.2);
  revealing->PlaySound();
  rig.Seconds(1.7);  // the arrival's wait ended long ago; the answer still plays
  EXPECT_FLOAT_EQ(ghost.volume, 0.7f) << "an older line's wait must not cut the effect";
  EXPECT_TRUE(ghost.isPlaying());
  // 2.7 s in, half a second past the answer's end.
  rig.Seconds(0.8);  // the answer's 2 s are over: fading
  EXPECT_LT(ghost.volume, 0.7f);
  EXPECT_TRUE(ghost.isPlaying());
  // Asked again mid-fade: the new answer's effect plays at full volume to its own end.
  revealing->PlaySound();
  EXPECT_FLOAT_EQ(ghost.volume, 0.7f);
  // The new answer runs from 2.7 s to 4.7 s. At 4.2 s the earlier fade would have finished, so
  // full volume shows that it was dropped.
  rig.Seconds(1.5);
  EXPECT_TRUE(ghost.isPlaying()) << "the old fade must not silence the new effect";
  EXPECT_FLOAT_EQ(ghost.volume, 0.7f);
  // At 5.9 s the second effect has faded out in its turn, so replacing a fade does not leave the
  // loop running.
  rig.Seconds(1.7);
  EXPECT_FALSE(ghost.isPlaying());
}
