#pragma once
// The "Gameplay" scene built for real, with a saved game that owns the tools
// (so they are spawned at the item spawn point), the real first-person player
// and the scanner's view, driven by keys fed to the input service at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ItemTemplates.h"
#include "items/ItemPickUp.h"
#include "items/RefillAirSumur.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRect.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerRig.h"
#include "shift/GameManager.h"
#include "support/GameplayFixture.h"

namespace jm::test {

inline const std::vector<std::string> kOwnedTools = {"Termometer", "Pengukur Nadi", "Air Suci", "Scanner Sakti",
                                                     "Batu",       "Batu",          "Batu",     "Kunci"};

class ItemsFixture : public GameplayFixture {
 protected:
  ItemsFixture() : GameplayFixture("items") {}

  // A saved game of `day` that owns `owned` (the starter flashlight comes with every game).
  static void SaveOwning(const std::vector<std::string>& owned, int water = 20, int day = 1) {
    std::string list;
    for (const std::string& n : owned) list += (list.empty() ? "\"" : ",\"") + n + "\"";
    auto& store = platform::PrefsStore::Shared();
    store.SetString("SaveGame", "{\"countDay\":" + std::to_string(day) +
                                    ",\"playerMoney\":50000,\"amountWater\":" + std::to_string(water) +
                                    ",\"listIdItemOwned\":[\"Senter\"," + list + "]}");
    store.SetInt("IsNewPlayer", 1);
    ASSERT_TRUE(store.Save());
  }

  // A test that draws sets this before Start: the renderer then draws into it.
  virtual void AddRenderer(platform::Engine&) {}

  void Start(const std::vector<std::string>& owned = kOwnedTools, std::uint64_t seed = 7) {
    SaveOwning(owned, 20, startDay);
    NewEngine(seed);
    input = &engine->AddService<platform::Input>();
    AddRenderer(*engine);
    ASSERT_TRUE(LoadGameplay());
    // The scene brings its own player once it has one; until then the rig is added here.
    if (!Player::player) BuildPlayer();
    player = Player::player;
    if (!player->scannerMask) player->scannerMask = ItemTemplates::BuildScannerMask(engine->scene());
    // Every owned item is spawned, one a quarter second, and comes to rest.
    Seconds(0.25 * static_cast<double>(owned.size() + 1) + 1.5);
  }

  void BuildPlayer() {
    platform::Scene& scene = engine->scene();
    scene.BeginBatch();
    platform::SceneObject& canvas = scene.CreateObject("PlayerCanvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::LayoutRect>().Stretch();
    PlayerRig::Build(scene, *gm().playerObject, canvas);
    scene.EndBatch();
  }

  // A key pressed for one frame and let go the next.
  void Press(platform::Key key) {
    input->FeedKey(key, true);
    Frames(1);
    input->FeedKey(key, false);
    Frames(1);
  }
  void Interact() { Press(platform::Key::E); }
  void Throw() { Press(platform::Key::Q); }

  // Puts the player standing at `at` (feet).
  void PlacePlayer(const platform::Vec3& at) {
    auto* cc = player->charControl.get();
    cc->SetEnabled(false);
    player->transform().SetPosition(at);
    cc->SetEnabled(true);
    Frames(2);
  }
  platform::Vec3 Eye() const { return player->mainCam->transform().position(); }
  // Turns the view so that the centre of the screen is on `target`.
  void LookAt(const platform::Vec3& target) {
    Frames(1);
    const platform::Vec3 d = target - Eye();
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::asin(d.y / glm::length(d)));
    player->mainCam->object().GetComponent<PlayerCamera>()->SetManualRotation(pitch, yaw);
    Frames(1);
  }

  // The spawned copy of an owned item (the templates sit under an inactive root).
  template <typename T = ItemPickUp>
  std::vector<T*> Spawned(const std::string& name) {
    std::vector<T*> all, out;
    engine->scene().FindComponents(all, true);
    for (T* t : all)
      if (t->itemPUSO && t->itemPUSO->nameItem == name && t->object().name() != name) out.push_back(t);
    return out;
  }
  // The scene's well (the game keeps it as its water stock).
  RefillAirSumur& well() { return *gm().waterManager->object().GetComponent<RefillAirSumur>(); }
  template <typename T = ItemPickUp>
  T& One(const std::string& name) {
    auto v = Spawned<T>(name);
    EXPECT_FALSE(v.empty()) << name;
    return *v.front();
  }
  // Clear floor in every layout of the night: the room behind the counter (under
  // a ceiling once the house stands) and the open ground west of the house.
  static constexpr platform::Vec3 kRoom{0, 0, -2.8f};
  static constexpr platform::Vec3 kOutside{-5.8f, 0, -9};
  // Moves a lying item to a clear spot of the floor (away from the spawn pile) and lets it settle.
  void Clear(ItemPickUp& item, const platform::Vec3& at) {
    item.transform().SetPosition(at + platform::Vec3(0, 0.15f, 0));
    Seconds(0.8);
  }
  // Walks up to a lying item, looks at it and presses interact.
  void PickUp(ItemPickUp& item) {
    const platform::Vec3 at = item.transform().position();
    PlacePlayer({at.x, 0, at.z - 1.2f});
    LookAt(item.transform().position());
    Interact();
  }
  // Stands across the counter from the waiting visitor and looks at its chest.
  NpcController& FaceWaitingVisitor() {
    EXPECT_TRUE(RunUntil([&] { return Waiting() != nullptr; }, 40));
    NpcController& npc = *Waiting();
    const platform::Vec3 at = npc.transform().position();
    PlacePlayer({at.x, 0, at.z - 2.0f});
    LookAt(at + platform::Vec3(0, 1.2f, 0));
    return npc;
  }
  NpcController* Waiting() {
    NpcController* n = NpcManager::Instance ? NpcManager::Instance->npcCurrent.get() : nullptr;
    return n && n->npcData.npcState == NpcState::Waiting ? n : nullptr;
  }
  Inventory& Slot() { return *player->SelectedSlot(); }

  platform::Input* input = nullptr;
  Player* player = nullptr;
  int startDay = 1;  // the day of the saved game Start writes
};

}  // namespace jm::test
