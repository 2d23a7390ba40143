// The night's components connect to signals that outlive them (the game-wide
// events kept across scenes, the clock's and the loader's static signals, the
// input actions). Destroyed mid-frame they are no longer called; freed, they
// leave no handler behind. Under the sanitizers a handler left on a freed
// component is a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "items/Interactor.h"
#include "items/Item.h"
#include "items/ItemPickUp.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "scenes/ASyncSceneLoader.h"
#include "shift/GameEventManager.h"
#include "shift/TimeManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {
namespace {

using namespace jm::platform;

class LifetimesTest : public GameplayFixture {
 protected:
  LifetimesTest() : GameplayFixture("lifetimes") {}
  void NewNight() {
    NewEngine(7);
    engine->AddService<Input>();
  }

  struct Outliving {
    std::string name;
    std::function<std::size_t()> count;
    std::function<void()> raise;
  };
  // The signals that stay when the night's scene goes.
  std::vector<Outliving> Signals() {
    GameEventManager* ev = GameEventManager::instance;
    Input* in = Input::Current();
    auto inputCount = [in] {
      std::size_t n = 0;
      for (const auto& a : in->actions()) n += a->onStarted.Count() + a->onPerformed.Count() + a->onCancelled.Count();
      return n;
    };
    auto inputRaise = [in] {
      for (const auto& a : in->actions()) {
        InputContext started{a.get(), InputPhase::Started, Vec2(1, 0)};
        a->onStarted.Raise(started);
        InputContext cancelled{a.get(), InputPhase::Cancelled, Vec2(0)};
        a->onCancelled.Raise(cancelled);
      }
    };
    return {
        {"OnChangeTas", [ev] { return ev->OnChangeTas.Count(); }, [ev] { ev->ChangeTas(); }},
        {"OnSensitityChange", [ev] { return ev->OnSensitityChange.Count(); }, [ev] { ev->SensitivityChange(0.9f); }},
        {"OnRandomWarnaMata", [ev] { return ev->OnRandomWarnaMata.Count(); }, [ev] { ev->RandomWarnaMata(); }},
        {"OnGameTimeChanged", [] { return TimeManager::OnGameTimeChanged.Count(); },
         [] { TimeManager::OnGameTimeChanged.Raise(21.5f); }},
        {"OnSceneFinishLoaded", [] { return ASyncSceneLoader::OnSceneFinishLoaded.Count(); },
         [] { ASyncSceneLoader::OnSceneFinishLoaded.Raise(); }},
        {"input actions", inputCount, inputRaise},
    };
  }
  std::vector<std::size_t> Counts() {
    std::vector<std::size_t> out;
    for (const Outliving& s : Signals()) out.push_back(s.count());
    return out;
  }
  static std::size_t Index(const std::vector<Outliving>& signals, const std::string& name) {
    for (std::size_t i = 0; i < signals.size(); ++i)
      if (signals[i].name == name) return i;
    ADD_FAILURE() << "no signal " << name;
    return 0;
  }
  void RaiseAll() {
    for (const Outliving& s : Signals()) s.raise();
  }
};

TEST_F(LifetimesTest, LeavingTheNightEndsEveryConnectionItsComponentsMade) {
  NewNight();
  ui = &engine->AddService<UiService>(*engine);
  engine->SetSceneRegistry(&registry);
  ASSERT_TRUE(engine->LoadScene("MainMenu"));
  Frames(2);
  const std::vector<Outliving> signals = Signals();
  const std::vector<std::size_t> first = Counts();
  std::vector<std::vector<std::size_t>> menus;  // the counts back in the menu after each night
  for (int round = 0; round < 2; ++round) {
    const std::vector<std::size_t> before = Counts();
    ASSERT_TRUE(engine->LoadScene("Gameplay"));
    Frames(3);
    const std::vector<std::size_t> night = Counts();
    ASSERT_TRUE(engine->LoadScene("MainMenu"));
    RaiseAll();  // still the night's frame: the change happens at its end
    Frames(2);
    RaiseAll();
    EXPECT_EQ(Player::player, nullptr);
    menus.push_back(Counts());
    // The player, its camera and the events listen to these during the night only.
    for (const char* heard : {"OnSensitityChange", "OnGameTimeChanged", "input actions"}) {
      const std::size_t i = Index(signals, heard);
      EXPECT_GT(night[i], before[i]) << heard;
      EXPECT_EQ(menus.back()[i], first[i]) << heard;
    }
  }
  // What the first night keeps across scenes (the ad manager) stays; the second adds nothing.
  EXPECT_EQ(menus[1], menus[0]);
}

TEST_F(LifetimesTest, ComponentsDestroyedMidFrameAreNotCalledAndLeaveNoHandler) {
  NewNight();
  ASSERT_TRUE(LoadGameplay());
  Scene& scene = engine->scene();
  // One of every holdable item out in the house (the tools hear the bag changes).
  for (const Ref<ItemPickUp>& t : gm().listItemPrefab) {
    SceneObject& copy = scene.Instantiate(t->object(), Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    copy.SetActive(true);
  }
  Frames(3);
  const std::vector<std::size_t> before = Counts();

  PlayerCamera* camera = scene.FindComponent<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  const float sensitivity = camera->sensitivity;
  Player* player = Player::player;
  ASSERT_NE(player, nullptr);
  std::vector<Item*> items;
  scene.FindComponents(items, true);
  ASSERT_FALSE(items.empty());
  std::vector<Ref<Component>> gone{Ref<Component>(camera), Ref<Component>(player)};
  for (Item* item : items) gone.emplace_back(item);

  for (const Ref<Component>& c : gone) scene.Destroy(*c);
  // Interacting with the items wakes their interactors' handlers too.
  for (Item* item : items)
    if (Interactor* i = item->interactor.get()) i->CallInteract();
  RaiseAll();
  EXPECT_EQ(camera->sensitivity, sensitivity);   // destroyed: the new sensitivity is not taken
  EXPECT_EQ(player->joystickValue, Vec2(0, 0));  // nor a move
  Frames(1);
  for (const Ref<Component>& c : gone) EXPECT_FALSE(c);
  RaiseAll();
  const std::vector<std::size_t> after = Counts();
  const std::vector<Outliving> signals = Signals();
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_LE(after[i], before[i]) << signals[i].name;
  for (const char* dropped : {"OnChangeTas", "OnSensitityChange", "input actions"}) {
    const std::size_t i = Index(signals, dropped);
    EXPECT_LT(after[i], before[i]) << dropped;
  }
  Frames(30);  // the rest of the night runs on without them
}

}  // namespace
}  // namespace jm::test
