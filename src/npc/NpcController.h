#pragma once
// One visitor of the pool: its looks, its walk on the navigation mesh, its
// reactions and the judging of the verdict it is given.
//
// A walk that cannot finish is never left hanging: a visitor pushed off the
// mesh is put back on its nearest point; one whose goal has no path, or that
// makes no progress for kStuckSeconds, or walks longer than kMaxWalkSeconds, is
// moved to the mesh point nearest its goal and ends its walk there. If even the
// goal is off the mesh it goes back to the pool (and, if it was the visitor of
// the moment, the next one is called), so a night never runs out of visitors.
#include <optional>
#include <vector>

#include "npc/NPC.h"
#include "npc/NPCSkinMeshRenderer.h"
#include "npc/NpcData.h"
#include "npc/NpcEnums.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Signal.h"

namespace jm::platform {
class NavAgent;
class Animator;
class MeshRenderer;
class SceneObject;
}  // namespace jm::platform

namespace jm {

class NpcController : public platform::CloneableComponent<NpcController, NPC>, public platform::ClonedHook {
 public:
  static constexpr double kStuckSeconds = 8.0;     // no progress toward the goal for this long
  static constexpr double kMaxWalkSeconds = 90.0;  // no walk in the house takes this long
  static constexpr float kProgressStep = 0.25f;    // metres that count as progress
  static constexpr float kRecoverRadius = 4.0f;    // how far to look for the mesh
  static constexpr float kOffMeshTolerance = 0.5f; // metres from the mesh that count as off it
  static constexpr double kMeshCheckSeconds = 0.2;  // how often a walker is checked against the mesh

  // What a visitor of a night asks of the conversation around it, for the
  // dialog to answer: the answer buttons once it is set up, its greeting on
  // arriving, its cry when holy water hits it (true: as a ghost). Raised only
  // outside the main menu and while a game manager exists.
  static platform::Signal<NpcController&> onSetUp;
  static platform::Signal<NpcController&> onArrived;
  static platform::Signal<NpcController&, bool> onHitByWater;
  // A verdict the visitor has just been given, for its answer to be voiced.
  static platform::Signal<NpcController&, NpcAction> onJudged;

  NpcController() = default;
  void OnCloned(const platform::CloneMap& map) override;

  platform::Ref<platform::NavAgent> agent;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::MeshRenderer> mataRend;
  platform::Ref<platform::MeshRenderer> skinRend;
  std::vector<NPCSkinMeshRenderer> listSkinMesh;
  NpcData npcData;
  NpcAction playerGuessNpc = NpcAction::Quit;
  int amountPaymentInK = 50;
  int amountCompensationInK = 20;
  platform::Fresh<bool> hasReachedTarget = false;
  bool isMainMenu = false;

  void OnCreate() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick(float dt) override;

  // Looks.
  void SetUp(NpcGender npcGender, bool isMainMenu);
  void AssignSkin(NpcSkinMesh type, platform::MeshRenderer* mesh);
  static void UpdateMeshMaterials(platform::MeshRenderer& currentMesh, const platform::MeshRenderer& newMesh);
  void GantiWarnaMata();
  void GantiWarnaKulit();

  // Walking and judging.
  void SetTarget(platform::SceneObject* target, NpcState state);
  void OnTargetPosition();
  void PlayerGuess(NpcAction type);
  void NpcGoToQuit();
  void NpcGoToRuqyah();
  void NpcGoToGrave();
  void NpcEnd();
  void HideNpc();
  void NpcTalking();
  void NpcHurting();
  void NpcAngry();

  // The verdict has been judged for this visit.
  bool judged() const { return judged_; }
  const platform::Vec3& goal() const { return goal_; }

 private:
  platform::Routine NpcQuitRandom();
  void SetAnimBool(const char* name, bool value);
  void SetAnimTrigger(const char* name);
  void SetRootMotion(bool on);
  void WatchWalk();
  bool StartPath();
  void RecoverWalk(const char* reason);
  static bool IsRightVerdict(NpcType type, NpcAction action);
  bool IsBeingCalled() const;
  static platform::Color Untinted(platform::MeshRenderer& r, std::optional<platform::Color>& base);
  void ClearTints();

  platform::Fresh<platform::Vec3> goal_;
  platform::Fresh<double> walkStart_ = 0, lastProgress_ = 0;
  platform::Fresh<double> nextMeshCheck_ = 0;  // game time of the next look for the mesh under a walker
  platform::Fresh<float> bestRemaining_ = 0;
  platform::Fresh<bool> recoverPending_ = false;
  platform::Fresh<bool> walking_ = false;  // between SetTarget and the end of that walk
  platform::Fresh<bool> judged_ = false;
  platform::Connection tintEyes_, tintSkin_;
  platform::Fresh<std::optional<platform::Color>> eyesBase_, skinBase_;  // untinted colours, once tinted
};

}  // namespace jm
