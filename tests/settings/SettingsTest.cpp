// The settings file and screen in the real scenes: what a first start shows,
// what applying writes, what the next start applies, and how hand-broken
// files load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "dialog/Subtitle.h"
#include "platform/core/Clock.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/TextFile.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerCamera.h"
#include "settings/SettingSingleton.h"
#include "settings/SettingsFixture.h"
#include "ui/CanvasManager.h"
#include "ui/DisplayFPS.h"

namespace jm::test {
namespace {

using namespace jm::platform;

// Reads each setting where it takes effect, such as the camera, the sun or the mixer, so a value
// that is stored but not applied fails.
class SettingsTest : public SettingsFixture {
 protected:
  float CameraSensitivity() { return engine->scene().FindComponent<PlayerCamera>()->sensitivity; }
  LightShadows SunShadows() { return renderer->Sun()->shadows; }
  // Lists names in the data folder only, not in its subfolders. A folder counts as an entry just
  // like a file.
  std::set<std::string> DataFolderFiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
  }
  // Works in the gameplay scene only, since it goes through that scene's canvas. The main menu
  // tests open the screen through SettingManager instead.
  void OpenScreen() {
    gm().canvasManager->SetPanelSetting(true);
    Seconds(0.3);
  }
};

TEST_F(SettingsTest, AFirstStartShowsAndAppliesTheDefaultsAndWritesNothing) {
  Start();
  const float sliders[] = {Control<Slider>("SliderBGM").value(), Control<Slider>("SliderSFX").value(),
                           Control<Slider>("SliderSensitivity").value(), Control<Slider>("SliderResolution").value(),
                           Control<Slider>("SliderDrawDistance").value()};
  // In the order music, effects, sensitivity, resolution, draw distance. The first four act as
  // tenths, so 4 becomes a volume of 0.4 and 2 a sensitivity of 0.2, while draw distance picks an
  // entry from a list.
  EXPECT_EQ(std::vector<float>(std::begin(sliders), std::end(sliders)), (std::vector<float>{4, 10, 2, 10, 3}));
  EXPECT_TRUE(Control<Toggle>("ToggleShadow").isOn());
  EXPECT_TRUE(Control<Toggle>("ToggleFPS").isOn());
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kMusic), 0.4f);
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kSfx), 1.0f);
  EXPECT_FLOAT_EQ(CameraSensitivity(), 0.2f);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 1.0f);
  EXPECT_FLOAT_EQ(Camera::Main()->farClip, 75);
  EXPECT_EQ(SunShadows(), LightShadows::Soft) << "the authored soft shadows stay";
  // Lets a second pass so that a late write would be caught too.
  Seconds(1);
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SettingsTest, AMovedSliderActsAtOnceAndLeavingWithoutApplyingPutsEverythingBack) {
  Start();
  OpenScreen();
  Control<Slider>("SliderBGM").SetValue(7);
  Control<Slider>("SliderSensitivity").SetValue(6);
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kMusic), 0.7f) << "the music follows the slider";
  EXPECT_FLOAT_EQ(CameraSensitivity(), 0.6f);
  // Toggles differ from sliders: the control flips at once, but the sun keeps its shadows until
  // the apply.
  ASSERT_TRUE(Click("ToggleShadow"));
  Frames(1);
  EXPECT_FALSE(Control<Toggle>("ToggleShadow").isOn());
  EXPECT_EQ(SunShadows(), LightShadows::Soft) << "a toggle waits for the apply";
  EXPECT_FALSE(std::filesystem::exists(file()));

  // Leaves without applying. The live values that the sliders changed must go back along with the
  // controls themselves.
  ASSERT_TRUE(Click("ButtonKembali"));
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Control<Slider>("SliderBGM").value(), 4);
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kMusic), 0.4f);
  EXPECT_FLOAT_EQ(CameraSensitivity(), 0.2f);
  EXPECT_TRUE(Control<Toggle>("ToggleShadow").isOn());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SettingsTest, TheScreenSaysAChangeIsNotKeptUntilItIsApplied) {
  Start();
  // Finds the note even while it is hidden and asks whether it is really visible, parents
  // included. A missing note also reads as not shown, so the checks for true are what prove that
  // it exists.
  auto noteShown = [&] {
    const SceneObject* note = engine->scene().FindIncludingInactive("TextBelumDiterapkan");
    return note && note->activeInHierarchy();
  };
  OpenScreen();
  EXPECT_FALSE(noteShown()) << "nothing changed yet";
  ASSERT_TRUE(Click("TabPermainan"));  // the hints switch is on the play page
  Frames(1);
  EXPECT_FALSE(noteShown()) << "a page turned is no change";
  ASSERT_TRUE(Click("ToggleHints"));
  Frames(1);
  EXPECT_TRUE(noteShown()) << "a switched toggle is not kept yet";
  // The note depends on whether the values differ from the kept ones, not on whether something was
  // touched, so switching back must hide it again.
  ASSERT_TRUE(Click("ToggleHints"));
  Frames(1);
  EXPECT_FALSE(noteShown()) << "switched back: nothing to keep";
  Control<Slider>("SliderBGM").SetValue(7);
  Frames(1);
  EXPECT_TRUE(noteShown()) << "a moved slider acts at once but is not kept yet";
  ASSERT_TRUE(Click("ButtonKembali"));
  Seconds(0.3);
  EXPECT_FALSE(noteShown());

  OpenScreen();
  EXPECT_FALSE(noteShown()) << "leaving put the change back";
  ASSERT_TRUE(Click("TabPermainan"));
  Frames(1);
  ASSERT_TRUE(Click("ToggleHints"));
  Frames(1);
  ASSERT_TRUE(noteShown());
  ASSERT_TRUE(Click("ButtonTerapkan"));
  Frames(1);
  EXPECT_FALSE(noteShown()) << "applied: kept";
  EXPECT_FALSE(SettingSingleton::Current().hints);
}

TEST_F(SettingsTest, TheDrawDistanceSliderPicksTheNearestEntryHalvesToEven) {
  Start();
  // The list is 12.5, 25, 50, 75. Values beyond it take the nearest end: 7 gives entry 3 and -1
  // gives entry 0. Halves go to the even number, so 0.5 picks entry 0 and 2.5 picks entry 2.
  // Rounding halves up would give 25 and 75 there, so these two cases tell the rules apart.
  const std::pair<float, float> cases[] = {{0, 12.5f}, {1, 25}, {2, 50}, {3, 75}, {7, 75},
                                           {-1, 12.5f}, {2.5f, 50}, {3.5f, 75}, {0.5f, 12.5f}, {1.5f, 50}};
  for (const auto& [value, far] : cases) {
    screen().SetDrawDistance(value);
    EXPECT_FLOAT_EQ(Camera::Main()->farClip, far) << "slider value " << value;
  }
}

TEST_F(SettingsTest, ApplyingWritesTheSevenKeysInOrderThenOursAndTheNextStartAppliesThem) {
  Start();
  OpenScreen();
  // Controls are set directly, without turning pages, because Control also finds those that are
  // inactive.
  Control<Slider>("SliderBGM").SetValue(7);
  Control<Slider>("SliderSFX").SetValue(3);
  Control<Slider>("SliderSensitivity").SetValue(5);
  Control<Slider>("SliderResolution").SetValue(8);
  Control<Slider>("SliderDrawDistance").SetValue(1);
  Control<Slider>("SliderFov").SetValue(72);
  Control<Toggle>("ToggleShadow").SetIsOn(false);
  Control<Toggle>("ToggleFPS").SetIsOn(false);
  Control<Toggle>("ToggleSubtitles").SetIsOn(false);
  Control<Toggle>("ToggleScareReduced").SetIsOn(true);
  Control<Toggle>("ToggleInvertY").SetIsOn(true);
  Control<Toggle>("ToggleHints").SetIsOn(false);
  ASSERT_TRUE(Click("ButtonTerapkan"));
  Frames(1);
  EXPECT_EQ(SunShadows(), LightShadows::None);
  EXPECT_FLOAT_EQ(Camera::Main()->farClip, 25);

  const auto text = TextFile::Read(file());
  ASSERT_TRUE(text);
  // The ordered variant keeps the keys as they stand in the file. The plain json type sorts them
  // by name, which would make the check on their order meaningless.
  const auto j = nlohmann::ordered_json::parse(*text);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  // The whole list is compared, so a new setting must be added here in its place. Keys the test
  // never touched, such as language, are written as well.
  EXPECT_EQ(keys, (std::vector<std::string>{"BGMVolume", "SFXVolume", "sensitivity", "resolution", "drawDistance",
                                            "shadow", "showFps", "fullscreen", "invertY", "fov", "subtitles",
                                            "scareIntensity", "pauseOnFocusLoss", "language", "adsMode", "hints"}));
  EXPECT_EQ(j["hints"], false);
  EXPECT_EQ(j["BGMVolume"], 7);
  EXPECT_EQ(j["shadow"], false);
  EXPECT_EQ(j["scareIntensity"], "reduced");
  EXPECT_NE(text->find("\n    \"SFXVolume\": 3"), std::string::npos) << "one key per line, indented:\n" << *text;

  // Builds a new engine over the same data folder, so what follows can come only from the file.
  // Sliders are again tenths: 5 gives a sensitivity of 0.5 and 8 a render scale of 0.8.
  Start();  // the next start
  EXPECT_FLOAT_EQ(Control<Slider>("SliderBGM").value(), 7);
  EXPECT_FLOAT_EQ(Control<Slider>("SliderFov").value(), 72);
  EXPECT_FALSE(Control<Toggle>("ToggleShadow").isOn());
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kMusic), 0.7f);
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kSfx), 0.3f);
  EXPECT_FLOAT_EQ(CameraSensitivity(), 0.5f);
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.8f);
  EXPECT_FLOAT_EQ(Camera::Main()->farClip, 25);
  EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 72);
  EXPECT_EQ(SunShadows(), LightShadows::None);
  EXPECT_FALSE(engine->scene().FindComponent<DisplayFPS>()->fpsText->enabled()) << "the frame rate is hidden";
  EXPECT_FALSE(Subtitle::ShowSubtitles());
  EXPECT_EQ(SettingSingleton::Current().scareIntensity, "reduced");
  EXPECT_TRUE(engine->scene().FindComponent<PlayerCamera>()->invertY);
  EXPECT_EQ(SettingSingleton::Current().language, "id");
}

TEST_F(SettingsTest, AnApplyThatCannotBeWrittenKeepsTheOldFileAppliesForNowAndSaysSo) {
  // A file with a single key, so that any rewrite would show, even one with the same music volume.
  std::ofstream(file()) << R"({"BGMVolume": 6})";
  Start();
  OpenScreen();
  Control<Slider>("SliderSensitivity").SetValue(9);
  // Fails writes by the start of the file name, so files with other names can still be written.
  TextFile::InjectWriteFailure([](const std::filesystem::path& p) { return p.filename().string().starts_with("settings"); });
  ASSERT_TRUE(Click("ButtonTerapkan"));
  Frames(1);
  // Lifted before the checks, because the hook is static and would go on failing writes in later
  // tests.
  TextFile::InjectWriteFailure(nullptr);
  EXPECT_EQ(TextFile::Read(file()), std::optional<std::string>(R"({"BGMVolume": 6})"));
  // The slider's 9 acts as 0.9 even though the file still lacks it. The player is told by a notice
  // as well as by the log.
  EXPECT_FLOAT_EQ(CameraSensitivity(), 0.9f) << "applied for this run";
  EXPECT_TRUE(log.Contains("Settings: not saved ("));
  EXPECT_TRUE(log.Contains(std::string("Notice: ") + SettingManager::kNotSaved));
}

TEST_F(SettingsTest, TheStoredSubtitleAndScareChoicesAreCarriedIntoTheFileOnce) {
  PrefsStore::Shared().SetInt("ShowSubtitles", 0);
  PrefsStore::Shared().SetString("scareIntensity", "reduced");
  // Must be saved before Start, which resets the shared store, so values held only in memory would
  // not count.
  ASSERT_TRUE(PrefsStore::Shared().Save());
  Start("MainMenu");
  EXPECT_FALSE(Control<Toggle>("ToggleSubtitles").isOn());
  EXPECT_TRUE(Control<Toggle>("ToggleScareReduced").isOn());
  screen().OpenScreen(true);
  Seconds(0.3);
  // Reverses the old stored choice and applies it. If the old entry were carried over again at the
  // next start, subtitles would be off once more.
  Control<Toggle>("ToggleSubtitles").SetIsOn(true);
  ASSERT_TRUE(Click("ButtonTerapkan"));
  Frames(1);
  Start("MainMenu");
  EXPECT_TRUE(SettingSingleton::Current().subtitles) << "the file holds the choice now, not the old entry";
  EXPECT_EQ(SettingSingleton::Current().scareIntensity, "reduced");
}

TEST_F(SettingsTest, LosingTheWindowPausesTheNightOnlyWhenThePlayerWantsItAndSavesEitherWay) {
  // Pausing runs first on purpose for the check: the second start must come up at time scale 1
  // although the first ended at 0.
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause on focus loss" : "run on");
    std::ofstream(file()) << (pause ? R"({"pauseOnFocusLoss": true})" : R"({"pauseOnFocusLoss": false})");
    Start();
    // The log is kept across both rounds, so the saves are counted from here and must grow by
    // exactly one.
    const int saves = log.Count("Game saved");
    desktop().SimulateFocus(false);
    Seconds(0.5);
    EXPECT_EQ(CanvasManager::IsOpen(gm().canvasManager->panelPause), pause);
    EXPECT_DOUBLE_EQ(Time::timeScale(), pause ? 0.0 : 1.0);
    EXPECT_EQ(log.Count("Game saved"), saves + 1);
    desktop().SimulateFocus(true);
  }
}

// One damaged settings file and what must come of it. The values are those expected after loading,
// not those written in the file.
struct BrokenFile {
  const char* name;
  const char* content;  // nullptr: a folder stands where the file would
  float bgm, sensitivity, drawDistance;
  bool shadow;
  // A part of the log line that must appear; a file with several faults is checked for one of
  // them.
  const char* logged;
  // True if the file is to be renamed with ".bad" at the end, false if it must stay under its own
  // name.
  bool keptAside;
};

class SettingsFileTest : public SettingsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SettingsFileTest, LoadsSensiblyLogsWhatWasWrongAndTouchesNothingElse) {
  const BrokenFile& c = GetParam();
  // An empty string is still content and writes an empty file. Only a null pointer makes the
  // folder.
  if (c.content)
    std::ofstream(file()) << c.content;
  else
    std::filesystem::create_directory(file());
  // Taken before the start, so that anything the load creates, renames or removes shows up in the
  // comparison at the end.
  const auto before = DataFolderFiles();
  Start("MainMenu");
  Seconds(1);
  const SettingsSaveData& s = SettingSingleton::Current();
  EXPECT_FLOAT_EQ(s.BGMVolume, c.bgm);
  EXPECT_FLOAT_EQ(s.sensitivity, c.sensitivity);
  EXPECT_FLOAT_EQ(s.drawDistance, c.drawDistance);
  EXPECT_EQ(s.shadow, c.shadow);
  EXPECT_FLOAT_EQ(Control<Slider>("SliderBGM").value(), c.bgm);
  EXPECT_FLOAT_EQ(MixerVolume(Audio::kMusic), c.bgm / 10);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  std::set<std::string> expected = before;
  // Setting a file aside swaps one name for another. In the other cases the list must not change
  // at all, so values corrected while loading leave no extra file behind.
  if (c.keptAside) {
    expected.erase("settings.json");
    expected.insert("settings.json.bad");
  }
  EXPECT_EQ(DataFolderFiles(), expected);
}

// The first four files are valid JSON objects and are mended key by key: a missing or mistyped
// value takes its default, while a number out of range takes the nearest limit, so 99 becomes 10,
// -3 becomes 1 and 1e9 becomes 3. The last four cannot be read as an object, so everything is
// default (4, 2, 3, shadows on) and the file is set aside. The names become test names, so they
// hold only letters.
INSTANTIATE_TEST_SUITE_P(
    HandBroken, SettingsFileTest,
    ::testing::Values(
        BrokenFile{"OnlyTheMusic", R"({"BGMVolume": 7})", 7, 2, 3, true, "'sensitivity' missing, default 2", false},
        BrokenFile{"WrongTypes", R"({"BGMVolume": "loud", "sensitivity": 4, "shadow": 1, "drawDistance": [2]})", 4, 4,
                   3, true, "'BGMVolume' is not a number, default 4", false},
        BrokenFile{"OutOfRange", R"({"BGMVolume": 99, "sensitivity": -3, "drawDistance": 1e9, "shadow": false})", 10,
                   1, 3, false, "'BGMVolume' 99 is outside 0..10, 10 used", false},
        BrokenFile{"UnknownChoices", R"({"BGMVolume": 4, "sensitivity": 2, "drawDistance": 3, "shadow": true,
                   "language": "fr", "scareIntensity": "loud"})", 4, 2, 3, true,
                   "'language' is not one of the known values, default \"id\"", false},
        BrokenFile{"NotJson", "{\"BGMVolume\": 7,", 4, 2, 3, true, "is not valid JSON; kept aside as 'settings.json.bad'",
                   true},
        BrokenFile{"Empty", "", 4, 2, 3, true, "is empty; kept aside", true},
        BrokenFile{"AList", "[7, 10, 2]", 4, 2, 3, true, "is not a JSON object; kept aside", true},
        BrokenFile{"AFolder", nullptr, 4, 2, 3, true, "is a folder; kept aside", true}),
    [](const ::testing::TestParamInfo<BrokenFile>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace jm::test
