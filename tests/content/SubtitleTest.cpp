// Subtitles of the visitors' lines in the built "Gameplay" scene: the speaker
// and the words, for the clip's length over its pitch, in two lines at most,
// and not at all once the player turns them off.
#include <gtest/gtest.h>

#include <memory>

#include "dialog/DialogManager.h"
#include "dialog/Subtitle.h"
#include "npc/VisitFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "settings/SettingsService.h"
#include "shift/GameManager.h"
#include "ui/CanvasManager.h"

using namespace jm;
using namespace jm::platform;

class SubtitleTest : public test::VisitFixture {
 protected:
  Subtitle& subtitle() { return *engine->scene().FindComponent<Subtitle>(); }
  DialogManager& dialog() { return *gm().dialogManager; }
  // A two-second line with words, known to the subtitle.
  const AudioClip* Line(const std::string& words) {
    clips.push_back(std::make_unique<AudioClip>("line", 1000, 1, std::vector<std::int16_t>(2000)));
    subtitle().lineTexts[clips.back().get()] = words;
    return clips.back().get();
  }
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(SubtitleTest, ShowsTheSpeakerAndWordsForTheClipsLengthOverItsPitch) {
  Start(21);
  NpcController* npc = NextWaiting();
  ASSERT_NE(npc, nullptr);
  ASSERT_TRUE(subtitle().showing()) << "the arrival line is subtitled";
  EXPECT_NE(subtitle().shownText().find(npc->npcData.npcName), std::string::npos);

  dialog().PlaySound(Line("Saya tidak ke mana-mana, Ustaz."), 0.8f, npc->transform().position());
  EXPECT_NEAR(subtitle().remaining(), 2.0 / 0.8, 1e-5);
  EXPECT_NE(subtitle().shownText().find("Saya tidak ke mana-mana, Ustaz."), std::string::npos);
  Seconds(2.4);
  EXPECT_TRUE(subtitle().showing());
  Seconds(0.2);
  EXPECT_FALSE(subtitle().showing());
  EXPECT_FALSE(subtitle().band->activeSelf());

  // A clip without words (a stand-in tone) clears the band.
  dialog().PlaySound(Line("Iya."), 1.0f, npc->transform().position());
  auto silent = std::make_unique<AudioClip>("tone", 1000, 1, std::vector<std::int16_t>(500));
  dialog().PlaySound(silent.get(), 1.0f, npc->transform().position());
  EXPECT_FALSE(subtitle().showing());
}

TEST_F(SubtitleTest, LongLinesWrapToTwoLinesAndAreCutWithAnEllipsis) {
  Start(22);
  const Text& t = *subtitle().text;
  const std::string name = "<b>Siti:</b> ";
  const std::string shortLine = "Permisi.";
  const std::string twoLines =
      "Saya datang dari kampung sebelah, disuruh keluarga datang ke sini karena tidak bisa tidur sejak minggu lalu.";
  std::string tooLong;
  for (int i = 0; i < 8; ++i) tooLong += twoLines + " ";
  const float width = 1300;
  struct Case {
    const std::string& words;
    int lines;
    bool cut;
  };
  for (const Case c : {Case{shortLine, 1, false}, Case{twoLines, 2, false}, Case{tooLong, 2, true}}) {
    const std::string fitted = Subtitle::Fit(name, c.words, t, width, Subtitle::kMaxLines);
    EXPECT_EQ(Subtitle::LineCount(fitted, t, width), c.lines) << fitted;
    const bool cut = fitted.ends_with(Subtitle::kEllipsis);
    EXPECT_EQ(cut, c.cut) << fitted;
    EXPECT_TRUE(fitted.starts_with(name));
    if (cut) {
      EXPECT_GT(fitted.size(), twoLines.size() / 2) << "the cut keeps what fits";
      EXPECT_NE(fitted[fitted.size() - std::string(Subtitle::kEllipsis).size() - 1], ' ');
    }
  }
  // One word longer than two lines is cut between letters.
  const std::string word(400, 'a');
  const std::string fitted = Subtitle::Fit("", word, t, width, 2);
  EXPECT_EQ(Subtitle::LineCount(fitted, t, width), 2);
  EXPECT_TRUE(fitted.ends_with(Subtitle::kEllipsis));
}

TEST_F(SubtitleTest, TurnedOffThereIsNoSubtitleAndTheChoiceIsKept) {
  Start(23);
  EXPECT_TRUE(Subtitle::ShowSubtitles()) << "on by default";
  Subtitle::SetShowSubtitles(false);
  SettingsService::Of(*engine).Load();
  EXPECT_FALSE(Subtitle::ShowSubtitles()) << "kept in the settings file";
  dialog().PlaySound(Line("Iya, Ustaz."), 1.0f, Vec3(0));
  EXPECT_FALSE(subtitle().showing());
  Subtitle::SetShowSubtitles(true);
  dialog().PlaySound(Line("Iya, Ustaz."), 1.0f, Vec3(0));
  EXPECT_TRUE(subtitle().showing());
}

// The answers show over the dialog's own panels; any other panel (the bed's,
// the pause) hides the band, which comes back when it closes if the line plays on.
TEST_F(SubtitleTest, AnotherPanelHidesTheBandUntilItClosesButTheDialogsPanelsDoNot) {
  Start(21);
  NpcController* npc = NextWaiting();
  ASSERT_NE(npc, nullptr);
  CanvasManager& panels = *gm().canvasManager;
  panels.SetPanelDialog(true);
  panels.SetPanelQuestion(true);
  Seconds(0.3);
  dialog().PlaySound(Line("Saya tidak ke mana-mana, Ustaz."), 0.25f, npc->transform().position());  // 8 s
  Seconds(0.1);
  EXPECT_TRUE(subtitle().band->activeSelf()) << "over the questions";
  for (void (CanvasManager::*open)(bool) : {&CanvasManager::SetPanelSleep, &CanvasManager::SetPanelPause}) {
    (panels.*open)(true);
    Seconds(0.3);
    EXPECT_TRUE(subtitle().showing());
    EXPECT_FALSE(subtitle().band->activeSelf()) << "under the panel, clear of its buttons";
    (panels.*open)(false);
    Seconds(0.4);
    EXPECT_TRUE(subtitle().band->activeSelf()) << "back once it closed";
  }
}
