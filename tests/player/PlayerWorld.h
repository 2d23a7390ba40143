/*
 * Builds a small running game for player tests and steps it by hand. The constructor makes the
 * event manager, the floor, the canvas and the player, then runs two frames, so a test starts with
 * a world already in motion. Builders add objects to the engine's scene and hand back references
 * into it, which hold only while the scene keeps those objects. Nothing added or turned takes part
 * in a frame until Run, Place or Press steps the engine, so tests arrange, step, then read the
 * label, buttons, bag or states.
 */
#pragma once
// A headless engine with physics and input, a floor, the player built by its
// rig, and builders for items, walls and visitors. Frames run at 1/60 s.
#include <memory>
#include <string>

#include "items/ItemPickUp.h"
#include "items/ItemPickUpUse.h"
#include "npc/NpcController.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "player/PlayerInventory.h"
#include "player/PlayerRig.h"
#include "player/PlayerStateManager.h"
#include "shift/GameEventManager.h"

namespace jm::test {

using namespace jm::platform;

// A usable tool for the tests: counts its uses and its bag changes.
class CountingTool : public CloneableComponent<CountingTool, ItemPickUpUse> {
 public:
  void Use() override { ++uses; }
  void GantiTas() override { ++bagChanges; }
  Fresh<int> uses = 0;  // a copy counts its own
  Fresh<int> bagChanges = 0;
};

struct PlayerWorld {
  explicit PlayerWorld(int maxInventory = 3) {
    Scene& scene = engine.scene();
    scene.CreateObject("GameEventManager").AddComponent<GameEventManager>();
    // The centre lies half the height below zero, which puts the top face at y = 0: feet placed at
    // y = 0 stand on it.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& body = scene.CreateObject("Player");
    player = &PlayerRig::Build(scene, body, canvas, PlayerRigOptions{maxInventory});
    Run(2);
  }

  SceneObject& Box(const std::string& name, const Vec3& centre, const Vec3& size) {
    SceneObject& o = engine.scene().CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size);
    return o;
  }

  // A holdable item lying in the world; `def` is shared by items that stack.
  template <typename T = ItemPickUp>
  T& Item(const std::string& name, const Vec3& at, std::shared_ptr<const ItemPickUpSO> def) {
    SceneObject& o = engine.scene().CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(Vec3(0.3f));
    // Kinematic, so gravity does not pull the item away from where the test put it.
    o.AddComponent<RigidBody>(RigidBody::Def{.kinematic = true});
    o.AddComponent<Outline>();
    T& item = o.AddComponent<T>();
    // Set after AddComponent has run, so code in T that needs the definition must wait for a later
    // call or frame.
    item.itemPUSO = std::move(def);
    return item;
  }

  // Makes a new definition on each call. Items meant to stack need the same pointer, so call this
  // once and pass the result to several Item calls. Def("Lamp", 2) gives the icon name "LampIcon".
  static std::shared_ptr<const ItemPickUpSO> Def(const std::string& name, int maxStack) {
    auto d = std::make_shared<ItemPickUpSO>();
    d->nameItem = name;
    d->maxStack = maxStack;
    d->iconItem = name + "Icon";
    return d;
  }

  NpcController& Visitor(const std::string& name, const Vec3& feet, NpcState state) {
    SceneObject& o = engine.scene().CreateObject(name);
    o.transform().SetPosition(feet);
    // The collider and the tag sit on a child while the controller sits on its parent, so code
    // that hits the collider has to climb one level to reach the visitor.
    SceneObject& body = engine.scene().CreateObject("Body", &o);
    body.SetTag("Npc");
    body.AddComponent<CapsuleCollider>(CapsuleCollider::Def{.radius = 0.3f, .height = 1.7f, .center = {0, 0.85f, 0}});
    auto& npc = o.AddComponent<NpcController>();
    npc.npcData.npcName = name;
    npc.npcData.npcState = state;
    return npc;
  }

  // Turns the view to look at a world point (yaw and pitch at once).
  void LookAt(const Vec3& target) {
    const Vec3 eye = player->mainCam->transform().position();
    const Vec3 d = target - eye;
    // Yaw is measured from +z towards +x, and pitch is negative for a target above the eye. An
    // offset of (1, 0, 0) gives yaw 90, pitch 0; (0, 1, 1) gives yaw 0, pitch -45. No frame runs
    // here, so step the world before checking what the player looks at.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    camera().SetManualRotation(pitch, yaw);
  }
  void Place(const Vec3& feet) {
    player->transform().SetPosition(feet);
    Run(1);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  void Press(const char* action) {
    // A frame runs with the value held and another with it released. Without the frame between,
    // the second value would overwrite the first before the engine had seen a press.
    input.SetActionValue(action, {1, 0});
    Run(1);
    input.SetActionValue(action, {0, 0});
    Run(1);
  }

  PlayerCamera& camera() const { return *player->mainCam->object().GetComponent<PlayerCamera>(); }
  PlayerInventory& bag() const { return *player->playerInventory; }
  PlayerStateManager& states() const { return *player->stateManager; }
  std::string Label() const { return player->crossHairNamaItem->text; }
  // Reads the image's enabled flag, not whether the object is active. A null button counts as
  // hidden, but a button without an Image would be dereferenced as null.
  static bool Shown(const Button* b) { return b && b->object().GetComponent<Image>()->enabled(); }
  bool InteractShown() const { return Shown(player->interactButton.get()); }
  bool ThrowShown() const { return Shown(player->throwButton.get()); }

  // Declared ahead of the services and the player because members initialise in this order and the
  // references below come from the engine. The fixed seed keeps random draws alike from run to
  // run.
  Engine engine{[] {
    EngineConfig c;
    c.seed = 3;
    return c;
  }()};
  Physics& physics = engine.AddService<Physics>();
  Input& input = engine.AddService<Input>();
  Player* player = nullptr;
};

}  // namespace jm::test
