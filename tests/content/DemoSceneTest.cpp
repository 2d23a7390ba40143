/*
 * Exercises the demo room in three ways: in this process with headless sound, as the built game
 * with scripted clicks, and as the built game drawing a picture. The first test steps the engine
 * by hand, because the fade and the pointer events take effect as frames run. The other two see
 * only what the game leaves behind: its exit code, its log and the screenshot.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <fstream>

#include "content/DemoScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "support/GameProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace jm::platform;

TEST(DemoScene, ThePanelFadesInAndItsButtonAndSliderWorkHeadless) {
  jm::test::LogCapture log;
  Engine engine;
  AudioConfig audio;
  audio.backend = AudioBackendKind::Headless;
  engine.AddService<Audio>(audio);
  auto& ui = engine.AddService<UiService>(engine);
  jm::BuildDemoScene(engine.scene(), engine);
  // The panel fades in over these frames; its alpha must have reached exactly 1 by the check
  // below.
  for (int i = 0; i < 20; ++i) engine.RunFrame();
  // The room's pieces are there and alive.
  EXPECT_EQ(engine.scene().Find("Moon")->GetComponent<Light>()->shadows, LightShadows::Soft);
  EXPECT_EQ(engine.scene().Find("Lampu")->GetComponent<Light>()->type, LightType::Spot);
  EXPECT_GT(engine.scene().Find("Debu")->GetComponent<ParticleSystem>()->particleCount(), 0u);
  EXPECT_NE(engine.scene().Find("Botol")->GetComponent<Outline>(), nullptr);
  EXPECT_TRUE(engine.scene().Find("Dengung")->GetComponent<AudioSource>()->isPlaying());
  SceneObject* panel = engine.scene().Find("PanelDemo");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(ui.layout().nodes()[ui.layout().NodeOf(panel)].alpha, 1.0f);

  // Two presses show that the count goes up, which a label set once to a fixed text would not.
  ASSERT_TRUE(ui.ClickByName("BtnDemo"));
  ASSERT_TRUE(ui.ClickByName("BtnDemo"));
  EXPECT_EQ(engine.scene().Find("Count")->GetComponent<Text>()->text, "Ditekan <b>2</b> kali");
  EXPECT_TRUE(log.Contains("Demo button pressed (2)"));

  // Drag the slider's handle to the right end.
  const UiNode& s = ui.layout().nodes()[ui.layout().NodeOf(engine.scene().Find("SliderVolume"))];
  // Layout rectangles are in canvas units and the pointer in window pixels, so positions are
  // multiplied by the scale. At scale 2, a slider at x 100 and 200 wide has its middle at 200
  // units, which is pixel 400.
  const float scale = ui.layout().canvases()[s.canvas].scale;
  const Vec2 from = Vec2(s.visual.x + s.visual.width * 0.5f, s.visual.y + s.visual.height * 0.5f) * scale;
  // from.y is already in pixels, so it is divided by the scale before the whole point is
  // multiplied again. The end lies 50 units past the right edge, and the value must still stop at
  // 1.
  const Vec2 to = Vec2(s.visual.x + s.visual.width + 50, from.y / scale) * scale;
  // Press, move and release each get a frame of their own, so the interface sees a drag and not
  // three events at once.
  ui.InjectPointer({0, from, PointerAction::Down});
  engine.RunFrame();
  ui.InjectPointer({0, to, PointerAction::Move});
  engine.RunFrame();
  ui.InjectPointer({0, to, PointerAction::Up});
  engine.RunFrame();
  EXPECT_FLOAT_EQ(engine.scene().Find("SliderVolume")->GetComponent<Slider>()->value(), 1.0f);
  EXPECT_EQ(engine.scene().Find("VolumeLabel")->GetComponent<Text>()->text, "Volume: 100%");
  EXPECT_FLOAT_EQ(engine.scene().Find("Dengung")->GetComponent<AudioSource>()->volume, 1.0f);
}

TEST(DemoScene, ScriptedClicksPressTheDemoButtonInTheBuiltGame) {
  jm::test::TempDir dir;
  {
    // The inner block closes the script, so all of it is in the file when the game opens it.
    std::ofstream script(dir / "input.txt");
    // Each line is a frame, an action and a name. The last names a button that does not exist,
    // which must be logged without changing the exit code.
    script << "10 click BtnDemo\n20 click BtnDemo\n25 click NoSuchButton\n";
  }
  const auto r = jm::test::RunGame({"--headless", "--scene", "Demo", "--frames", "30", "--data-dir",
                                    dir.path().string(), "--input", (dir / "input.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("[10] info: Demo button pressed (1)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[20] info: Demo button pressed (2)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("no active, interactable element named 'NoSuchButton'"), std::string::npos) << r.output;
}

TEST(DemoScene, AnOffscreenScreenshotShowsTheLitRoomUnderThePanel) {
  jm::test::TempDir dir;
  const auto shot = (dir / "demo.png").string();
  const auto r = jm::test::RunGame({"--offscreen", "--scene", "Demo", "--frames", "30", "--screenshot", shot,
                                    "--data-dir", dir.path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  int w = 0, h = 0, n = 0;
  // The 3 asks for red, green and blue whatever the file holds, so the step of 3 bytes in at() is
  // right even if n says 4.
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << r.output;
  // Takes fractions of the width and height, which must stay below 1. In a 640x360 picture, (0.5,
  // 0.5) is column 320 of row 180, at byte (180 * 640 + 320) * 3 = 346560.
  auto at = [&](float fx, float fy) {
    const unsigned char* p = px + (static_cast<std::size_t>(fy * h) * w + static_cast<std::size_t>(fx * w)) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto pool = at(0.42f, 0.68f);    // the spot's warm pool on the floor
  const auto button = at(0.70f, 0.56f);  // the green button
  const auto panel = at(0.95f, 0.40f);   // the dark panel
  // at() returns copies, so the pixels can be freed before the checks.
  stbi_image_free(px);
  EXPECT_GT(pool[0], 150);
  EXPECT_GT(pool[0], pool[2]);  // warm light
  EXPECT_GT(button[1], 150);
  // The margin of 50 over red tells green from a bright white or yellow.
  EXPECT_GT(button[1], button[0] + 50);
  EXPECT_LT(panel[0] + panel[1] + panel[2], 90);
}
