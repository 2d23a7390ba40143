#pragma once
// Keeps a visitor's body whole and alive around its look parts, after the
// animator has posed it each frame:
//  - the limb pieces (sleeves, trouser legs, the right foot, the skin of arms,
//    legs and feet) wear the mesh their look part's variant gives them and
//    share that part's paints, so a new outfit or a skin tint reaches them too;
//  - the neck turns the head toward the player while the visitor waits;
//  - the animator's "IsTalk" holds while one of this visitor's lines plays
//    (its length over its pitch), "IsScream" while it is taken to the ruqyah room.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "content/VisitorLookParts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class Animator;
class AudioClip;
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class DialogManager;
class NpcController;

class VisitorLookRig : public platform::CloneableComponent<VisitorLookRig>, public platform::ClonedHook {
 public:
  // Each variant's limb pieces, by the variant's own mesh.
  using Extras = std::unordered_map<const platform::Mesh*, std::array<platform::MeshPtr, kLookSlotCount>>;
  struct Follower {
    platform::Ref<platform::MeshRenderer> piece;
    platform::Ref<platform::MeshRenderer> source;
    LookSlot slot = LookSlot::SleeveL;
  };
  static constexpr float kMaxHeadTurn = 70;    // degrees either side of the body's front
  static constexpr float kHeadTurnSpeed = 160; // degrees per second

  VisitorLookRig() = default;
  void OnCloned(const platform::CloneMap& map) override;

  std::shared_ptr<const Extras> extras;
  std::vector<Follower> followers;
  platform::Ref<NpcController> npc;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::SceneObject> neck;

  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick(float dt) override;

  // A line of this visitor is playing (game time).
  bool talking() const;
  float headTurn() const { return headTurn_; }

 private:
  void Dress();
  void TurnHead(float dt);
  void OnLine(const platform::AudioClip* clip, float pitch);

  platform::Fresh<std::vector<const platform::Mesh*>> seen_;
  platform::Fresh<double> talkUntil_ = -1;
  platform::Fresh<float> headTurn_ = 0;
  platform::Fresh<platform::Ref<DialogManager>> dialog_;
  platform::Connection line_;
};

}  // namespace jm
