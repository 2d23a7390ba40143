// The player in the real "Gameplay" scene, driven by a scripted input file:
// from the wake-up point through the house to the counter, where a waiting
// visitor is looked at and talked to.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/HouseBuilder.h"
#include "items/ItemInteractRotate.h"
#include "items/ItemPickUpInteract.h"
#include "content/Scenes.h"
#include "content/VisitLayout.h"
#include "platform/ads/LocalAdService.h"
#include "platform/audio/Audio.h"
#include "platform/nav/Navigation.h"
#include "platform/ui/UiService.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/TextFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "platform/render/Camera.h"
#include "shift/GameManager.h"
#include "support/LogCapture.h"
#include "support/RouteScript.h"
#include "support/TempDir.h"
#include "ui/CanvasManager.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class PlayerRouteTest : public ::testing::Test {
 protected:
  PlayerRouteTest() {
    DataFolder::Set(dir.path());
    PrefsStore::ResetShared();
    RegisterScenes(registry);
    StartEngine();
    engine->RunFrame();
  }
  // The game's headless services, as the game installs them.
  void StartEngine() {
    engine.reset();
    PrefsStore::ResetShared();
    EngineConfig cfg;
    cfg.seed = 5;
    engine = std::make_unique<Engine>(cfg);
    engine->AddService<Input>();
    engine->AddService<Physics>();
    engine->AddService<Navigation>(true, VisitNavSettings());
    AudioConfig audio;
    audio.backend = AudioBackendKind::Headless;
    engine->AddService<Audio>(audio);
    engine->AddService<UiService>(*engine);
    engine->AddService<LocalAdService>();
    engine->SetSceneRegistry(&registry);
    EXPECT_TRUE(engine->LoadScene("Gameplay"));
  }
  ~PlayerRouteTest() override {
    engine.reset();
    PrefsStore::ResetShared();
  }
  Player& player() const { return *Player::player; }
  Vec3 Feet() const { return player().transform().position(); }
  void Play(const std::string& script) {
    Input& input = *Input::Current();
    std::string error;
    auto parsed = ScriptedInput::Parse(script, "route", [&](std::string_view n) { return input.FindAction(n); }, error);
    ASSERT_TRUE(parsed) << error;
    input.SetScript(std::move(*parsed));
  }
  // A fresh start walking the route file tests/e2e/player_route_NAME.txt up to `frames`.
  void WalkRoute(const char* name, std::uint64_t frames) {
    StartEngine();
    const std::string path = std::string(JM_SOURCE_DIR) + "/tests/e2e/player_route_" + name + ".txt";
    const auto text = TextFile::Read(path);
    ASSERT_TRUE(text) << path;
    Play(*text);
    RunUntil(frames);
  }
  void RunUntil(std::uint64_t frame) {
    while (Time::frameCount() < frame) engine->RunFrame();
  }
  TempDir dir{"route"};
  LogCapture log;
  SceneRegistry registry;
  std::unique_ptr<Engine> engine;
};

TEST_F(PlayerRouteTest, WalksFromTheBedToTheCounterAndTalksToTheWaitingVisitor) {
  const Vec3 wake = GameManager::Instance->wakeUpPosition->transform().position();
  ASSERT_LT(glm::length(Feet() - wake), 0.05f) << "the night starts at the wake-up point";
  ASSERT_TRUE(GameManager::Instance->canvasManager->panelDialog);
  SceneObject& dialog = *GameManager::Instance->canvasManager->panelDialog;
  ASSERT_FALSE(dialog.activeSelf());

  const float yaw = player().mainCam->object().GetComponent<PlayerCamera>()->rotationY;
  RouteScript route(Feet(), yaw);
  route.WalkTo({1.8f, 0, -11.0f});  // to the bedroom door
  route.WalkTo({0, 0, -11.0f});     // into the hallway
  route.WalkTo(HouseBuilder::kBehindCounter);
  route.WalkTo(HouseBuilder::kBehindCounter + Vec3(0, 0, 0.01f));  // face the counter
  Play(route.text());
  RunUntil(route.endFrame());
  const float seconds = static_cast<float>(route.endFrame()) / 60.0f;
  EXPECT_GE(seconds, 5.0f);
  EXPECT_LE(seconds, 8.0f) << "the walk from the bed to the counter";
  EXPECT_LT(glm::length(Feet() - HouseBuilder::kBehindCounter), 0.35f)
      << "arrived at (" << Feet().x << ", " << Feet().z << ")";

  // The night's first visitor has walked in from the street by now, or does so shortly.
  NpcController* visitor = nullptr;
  for (int i = 0; i < 600 && !visitor; ++i) {
    engine->RunFrame();
    NpcController* current = NpcManager::Instance ? NpcManager::Instance->npcCurrent.get() : nullptr;
    if (current && current->npcData.npcState == NpcState::Waiting) visitor = current;
  }
  ASSERT_NE(visitor, nullptr);
  engine->RunFrame();
  engine->RunFrame();
  EXPECT_EQ(player().playerStateEnum, PlayerState::FacingNPCState);
  EXPECT_FALSE(player().crossHairNamaItem->text.empty());
  EXPECT_EQ(player().crossHairNamaItem->text, visitor->npcData.npcName);
  EXPECT_TRUE(player().interactButton->object().GetComponent<Image>()->enabled());
  Play(fmt::format("{} press Interact\n{} release Interact\n", Time::frameCount() + 1, Time::frameCount() + 3));
  RunUntil(Time::frameCount() + 4);
  EXPECT_TRUE(dialog.activeSelf()) << "interacting opens the dialog";

  // The open dialog holds the player: the keys do not walk.
  const Vec3 talking = Feet();
  Play(fmt::format("{} axis Move 0 1\n{} axis Move 0 0\n", Time::frameCount() + 1, Time::frameCount() + 30));
  RunUntil(Time::frameCount() + 32);
  EXPECT_LT(glm::length(Feet() - talking), 0.01f) << "no walking while the dialog is open";

  // Closed by its button, the dialog lets go: walking on into the counter stops at it.
  Play(fmt::format("{} click ButtonTutup\n{} axis Move 0 1\n{} axis Move 0 0\n", Time::frameCount() + 1,
                   Time::frameCount() + 30, Time::frameCount() + 120));
  RunUntil(Time::frameCount() + 122);
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_NEAR(Feet().z, -0.3f - 0.3f, 0.06f) << "the counter's back face less the body's radius";
}

// The route files used for the screenshots of the house bring the player where they say.
TEST_F(PlayerRouteTest, TheScreenshotRoutesArriveAtTheCounterTheWellAndTheGraveyardGate) {
  struct Case {
    const char* file;
    std::uint64_t frames;
    Vec3 end;
    float yaw;
  };
  const Case cases[] = {{"counter", 376, HouseBuilder::kBehindCounter, 0},
                        {"well", 260, {0.4f, 0, -14.8f}, 210},
                        {"gate", 701, HouseBuilder::kGraveyardGate + Vec3(-0.15f, 0, 0), 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WalkRoute(c.file, c.frames);
    EXPECT_LT(glm::length(Feet() - c.end), 0.3f) << "ended at (" << Feet().x << ", " << Feet().z << ")";
    EXPECT_NEAR(player().orientation->transform().eulerAngles().y, c.yaw, 1.0f);
  }
}

// The gift visitor in the bedroom: faced, it shows its name and the interact
// button; its offer panel's watch button plays a house ad, and an ad watched to
// its end and closed pays the gift as the night's bonus, with its notice.
TEST_F(PlayerRouteTest, WalksToTheGiftVisitorWatchesItsAdAndIsPaid) {
  const float yaw = player().mainCam->object().GetComponent<PlayerCamera>()->rotationY;
  RouteScript route(Feet(), yaw);
  route.WalkTo({3.2f, 0, -8.6f});
  route.WalkTo({3.21f, 0, -8.6f});  // face the gift visitor, east
  Play(route.text());
  RunUntil(route.endFrame() + 2);
  EXPECT_EQ(player().playerStateEnum, PlayerState::FacingNPCState);
  EXPECT_EQ(player().crossHairNamaItem->text, "Pemberi Hadiah");
  EXPECT_TRUE(player().interactButton->object().GetComponent<Image>()->enabled());

  const int money = GameManager::Instance->MoneyPlayer();
  const std::uint64_t f = Time::frameCount();
  Play(fmt::format("{} press Interact\n{} release Interact\n{} click ButtonTontonIklan\n", f + 1, f + 3, f + 30));
  RunUntil(f + 31);
  SceneObject* offer = engine->scene().Find("PanelHadiah");
  ASSERT_NE(offer, nullptr) << "interacting opens the gift visitor's offer";
  for (int i = 0; i < 120 && !engine->persistentScene().Find("IklanPenuh"); ++i) engine->RunFrame();
  ASSERT_NE(engine->persistentScene().Find("IklanPenuh"), nullptr) << "the watch button plays an ad";
  const std::uint64_t shown = Time::frameCount();
  Play(fmt::format("{} click ButtonTutupIklanPenuh\n", shown + 5 * 60 + 30));
  RunUntil(shown + 6 * 60);
  EXPECT_EQ(engine->persistentScene().Find("IklanPenuh"), nullptr);
  EXPECT_EQ(GameManager::Instance->MoneyPlayer(), money + 5000);
  EXPECT_EQ(GameManager::Instance->resultData.bonusIncome, 5000);
  EXPECT_TRUE(log.Contains("Notice: Mendapat Uang <color=#00FF00>Rp 5.000</color>"));
}

// The fixtures' routes: from the wake-up point to the counter and back to the bed,
// to the shop, to the reward-ad sign, and to the store room's key and then through its door.
TEST_F(PlayerRouteTest, TheBedShopAndRewardAdRoutesEndFacingTheFixtureWithItsPanelOpen) {
  struct Case {
    const char* file;
    std::uint64_t frames;
    Vec3 end;
    const char* fixture;
    const char* panel;
  };
  const Case cases[] = {{"bed", 705, {2.9f, 0, -7.4f}, "Kasur", "PanelSleep"},
                        {"shop", 417, {3.2f, 0, -1.5f}, "Toko", "PanelShop"},
                        {"rewardad", 390, {2.35f, 0, -3.25f}, "Hadiah Iklan", "PanelRewardAd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WalkRoute(c.file, c.frames);
    EXPECT_LT(glm::length(Feet() - c.end), 0.3f) << "ended at (" << Feet().x << ", " << Feet().z << ")";
    EXPECT_EQ(player().crossHairNamaItem->text, c.fixture);
    EXPECT_TRUE(log.Contains(std::string("Panel open: ") + c.panel));
  }
}

TEST_F(PlayerRouteTest, TheKeyRouteFetchesTheKeyUnlocksTheStoreRoomAndLeavesByItsFarDoor) {
  WalkRoute("key", 0);
  auto* door = engine->scene().Find("Pintu Gudang")->GetComponent<ItemInteractRotate>();
  ItemPickUpInteract* key = door->key.get();
  ASSERT_NE(key, nullptr);
  RunUntil(380);
  EXPECT_EQ(player().holdItem.get(), key) << "picked up in the back yard";
  RunUntil(800);
  EXPECT_TRUE(door->isKeyAttached);
  EXPECT_FALSE(door->isOpened) << "putting the key in does not open the door";
  RunUntil(1040);
  EXPECT_TRUE(door->isOpened);
  EXPECT_EQ(key->object().parent(), door->keyPos.get());
  EXPECT_LT(Feet().x, HouseBuilder::kStoreWallX - 2.2f) << "out by the far door, ended at (" << Feet().x << ", "
                                                        << Feet().z << ")";
}

}  // namespace
}  // namespace jm::test
