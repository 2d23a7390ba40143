/*
 * Loads a voice bank from a small JSON text, pours it into a DialogManager and checks that the
 * lines have clips of more than half a second. Both tests share one rig, which holds a log
 * capture, an engine with headless audio and the dialog component to fill. One loads with the
 * default runtime directory, the other with an empty one, where tones have to pass the same length
 * checks as voices.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/DataAsset.h"
#include "content/VoiceBank.h"
#include "dialog/DialogManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm;
using namespace jm::platform;

namespace {

struct BankRig {
  BankRig() {
    AudioConfig c;
    c.backend = AudioBackendKind::Headless;
    engine.AddService<Audio>(c);
    dialog = &engine.scene().CreateObject("Dialog").AddComponent<DialogManager>();
  }
  // The ASSERTs leave only this helper, not the calling test, so checks placed after a call still
  // run.
  void ExpectEveryLinePlaysForARealLength(const VoiceBank& bank) {
    bank.FillDialog(*dialog);
    for (const auto* clips : {&dialog->clipNpcManIn, &dialog->clipNpcWomanIn, &dialog->voiceManOut,
                              &dialog->voiceWomanRuqyah, &dialog->voiceManKuburan, &dialog->voiceWomanGhostWater,
                              &dialog->voiceManNormalWater}) {
      ASSERT_FALSE(clips->empty());
      for (const AudioClip* c : *clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->length(), 0.5);
      }
    }
    // Three is the least either test expects: an empty JSON object gives 3 questions, and
    // "questionButtons": 4 gives 4.
    ASSERT_GE(bank.questions().size(), 3u);
    for (const auto& q : bank.questions()) {
      EXPECT_FALSE(q.text.empty());
      for (const NpcVoice& v : q.voices) {
        ASSERT_FALSE(v.manVoice.empty());
        ASSERT_FALSE(v.girlVoice.empty());
        EXPECT_GT(v.manVoice.front()->length(), 0.5);
        EXPECT_GT(v.girlVoice.front()->length(), 0.5);
      }
    }
  }

  // Declared before the engine, so it is built first and destroyed last, and covers the engine's
  // whole life.
  test::LogCapture log;
  Engine engine;
  DialogManager* dialog;
};

}  // namespace

TEST(VoiceBank, TheGeneratedVoicesFillEveryClipArrayAndQuestion) {
  BankRig rig;
  const VoiceBank bank = VoiceBank::Load(DataAsset::FromText("npc.json", "{}"));
  rig.ExpectEveryLinePlaysForARealLength(bank);
  EXPECT_EQ(bank.questionCount(), 3);
}

TEST(VoiceBank, WithoutDialogLinesTonesStandInForEveryLine) {
  test::TempDir empty("novoices");
  ::setenv("JM_RUNTIME_DIR", empty.path().c_str(), 1);
  // Built before the load so that its log capture sees the message checked below.
  BankRig rig;
  const VoiceBank bank = VoiceBank::Load(DataAsset::FromText("npc.json", R"({"questionButtons": 4})"));
  ::unsetenv("JM_RUNTIME_DIR");
  EXPECT_TRUE(rig.log.Contains("placeholder questions and tones stand in"));
  EXPECT_EQ(bank.questions().size(), 4u);
  rig.ExpectEveryLinePlaysForARealLength(bank);
}
