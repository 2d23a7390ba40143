#include "npc/NpcController.h"

#include <algorithm>
#include <optional>

#include "npc/NpcManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/render/ColorHSV.h"
#include "platform/render/MeshRenderer.h"
#include "settings/AudioManager.h"
#include "shift/CoreManager.h"
#include "shift/GameEventManager.h"
#include "shift/GameManager.h"
#include "shift/Helper.h"

namespace jm {

platform::Signal<NpcController&> NpcController::onSetUp;
platform::Signal<NpcController&> NpcController::onArrived;
platform::Signal<NpcController&, bool> NpcController::onHitByWater;
platform::Signal<NpcController&, NpcAction> NpcController::onJudged;

using platform::Log;

namespace {
// The verdict's notice, written in the same room each time.
std::string& VerdictNotice() {
  static std::string text = [] {
    std::string room;
    room.reserve(128);
    return room;
  }();
  return text;
}
}  // namespace

// A copy of a template points at the copy's own parts, not the template's.
void NpcController::OnCloned(const platform::CloneMap& map) {
  agent = map.Map(agent.get());
  anim = map.Map(anim.get());
  mataRend = map.Map(mataRend.get());
  skinRend = map.Map(skinRend.get());
  for (NPCSkinMeshRenderer& part : listSkinMesh) part.skinMesh = map.Map(part.skinMesh.get());
}

void NpcController::OnCreate() {
  VerdictNotice();  // its room is made with the first visitor, not at a verdict
  if (!agent) agent = object().GetComponent<platform::NavAgent>();
}

void NpcController::OnActivated() {
  GameEventManager* events = GameEventManager::instance;
  if (!events) return;
  tintEyes_ = Listen(events->OnRandomWarnaMata, [this] { GantiWarnaMata(); });
  tintSkin_ = Listen(events->OnRandomWarnaMata, [this] { GantiWarnaKulit(); });
}

void NpcController::OnDeactivated() {
  tintEyes_.Disconnect();
  tintSkin_.Disconnect();
}

// ---- Looks -----------------------------------------------------------------

void NpcController::SetUp(NpcGender npcGender, bool mainMenu) {
  isMainMenu = mainMenu;
  judged_ = false;
  ClearTints();
  const auto type = static_cast<NpcType>(platform::Random::Shared().Range(0, kNpcTypeCount));
  Log::Info("Type NPC : {}", ToString(type));
  npcData.SetUpNpc(type, npcGender);
  object().SetName(npcData.npcName);
  if (!isMainMenu && GameManager::Instance) onSetUp.Raise(*this);
  object().SetActive(true);
}

void NpcController::AssignSkin(NpcSkinMesh type, platform::MeshRenderer* mesh) {
  if (!mesh) return;
  for (NPCSkinMeshRenderer& part : listSkinMesh)
    if (part.skinType == type) {
      platform::MeshRenderer* current = part.skinMesh.get();
      if (!current) return;
      UpdateMeshMaterials(*current, *mesh);
      // New paint: its colour is the untinted one from now on.
      if (current == mataRend.get()) eyesBase_.reset();
      if (current == skinRend.get()) skinBase_.reset();
      return;
    }
}

// The part's own copies are kept from one dressing to the next and take the
// new look's settings, so dressing a visitor allocates nothing once it has worn
// each part; a tint still changes only this visitor.
void NpcController::UpdateMeshMaterials(platform::MeshRenderer& currentMesh, const platform::MeshRenderer& newMesh) {
  currentMesh.SetMesh(newMesh.mesh());
  currentMesh.SetOwnCopiesOf(newMesh.sharedMaterials());
}

// The visitor of the moment. Only it takes a tint, from its own type: one
// still walking off in view keeps its looks, or it would give the next away.
bool NpcController::IsBeingCalled() const {
  const NpcManager* npcs = NpcManager::Instance;
  return npcs && npcs->npcCurrent.get() == this;
}

// The colour a renderer's first material had before any tint of this visitor,
// remembered on the first tint so that a second one never tints the tint.
platform::Color NpcController::Untinted(platform::MeshRenderer& r, std::optional<platform::Color>& base) {
  if (!base) base = r.material().color;
  return *base;
}

// A new person starts with the looks it is dressed in, untinted: a part the
// dressing leaves unchanged would otherwise keep the last visitor's tint.
void NpcController::ClearTints() {
  if (eyesBase_)
    if (platform::MeshRenderer* eyes = mataRend.get()) eyes->material().color = *eyesBase_;
  if (skinBase_)
    if (platform::MeshRenderer* skin = skinRend.get()) skin->material().color = *skinBase_;
}

void NpcController::GantiWarnaMata() {
  if (!IsBeingCalled()) return;
  auto& rng = platform::Random::Shared();
  if (rng.Range(0.0f, 1.0f) > 0.2f) return;
  float s;
  switch (npcData.npcType) {
    case NpcType::Ghost: s = rng.Range(0.5f, 0.8f); break;
    case NpcType::Possesed: s = rng.Range(0.1f, 0.4f); break;
    default: return;
  }
  platform::MeshRenderer* eyes = mataRend.get();
  if (!eyes) return;
  Untinted(*eyes, eyesBase_);
  eyes->material().color = platform::HSVToRGB(0, s, 1);
}

void NpcController::GantiWarnaKulit() {
  if (!IsBeingCalled()) return;
  if (platform::Random::Shared().Range(0.0f, 1.0f) > 0.2f) return;
  float factor;
  switch (npcData.npcType) {
    case NpcType::Ghost: factor = 0.25f; break;
    case NpcType::Possesed: factor = 0.5f; break;
    default: return;
  }
  platform::MeshRenderer* skin = skinRend.get();
  if (!skin) return;
  float h, s, v;
  platform::RGBToHSV(Untinted(*skin, skinBase_), h, s, v);
  skin->material().color = platform::HSVToRGB(0, s * factor, 1);
}

// ---- Animation -------------------------------------------------------------

void NpcController::SetAnimBool(const char* name, bool value) {
  if (platform::Animator* a = anim.get()) a->SetBool(name, value);
}
void NpcController::SetAnimTrigger(const char* name) {
  if (platform::Animator* a = anim.get()) a->SetTrigger(name);
}
void NpcController::SetRootMotion(bool on) {
  if (platform::Animator* a = anim.get()) a->applyRootMotion = on;
}

void NpcController::NpcTalking() { SetAnimTrigger("TriggerTalking"); }

void NpcController::NpcHurting() {
  if (GameManager::Instance) onHitByWater.Raise(*this, true);
  SetAnimTrigger("TriggerHurting");
}

void NpcController::NpcAngry() {
  if (GameManager::Instance) onHitByWater.Raise(*this, false);
  SetAnimTrigger("TriggerAngry");
}

// ---- Walking ---------------------------------------------------------------

namespace {
std::optional<platform::Vec3> NearestOnMesh(const platform::Vec3& p) {
  const platform::Navigation* nav = platform::Navigation::Find();
  return nav ? nav->SamplePosition(p, NpcController::kRecoverRadius) : std::nullopt;
}
}  // namespace

void NpcController::SetTarget(platform::SceneObject* target, NpcState state) {
  hasReachedTarget = false;
  walking_ = true;
  npcData.npcState = state;
  goal_ = target ? target->transform().position() : transform().position();
  walkStart_ = lastProgress_ = nextMeshCheck_ = platform::Time::time();
  bestRemaining_ = glm::length(goal_ - transform().position());
  // A refused path is dealt with on the next frame, not inside this call: the
  // verdict is judged right after the walk starts and needs the record intact.
  recoverPending_ = !target || !StartPath();
  SetAnimBool("IsWalk", true);
  SetRootMotion(false);
  if (platform::Animator* an = anim.get()) {
    an->transform().SetLocalPosition({0, 0, 0});
    an->transform().SetLocalRotation({1, 0, 0, 0});
  }
}

void NpcController::Tick(float /*dt*/) {
  if (hasReachedTarget || !walking_) return;
  WatchWalk();
  if (hasReachedTarget || !object().activeInHierarchy()) return;
  const platform::NavAgent* a = agent.get();
  if (a && !a->pathPending() && a->remainingDistance() <= a->def().stoppingDistance &&
      a->velocity() == platform::Vec3(0, 0, 0)) {
    hasReachedTarget = true;
    OnTargetPosition();
  }
}

// Detects walks that cannot end (see the class comment) and recovers them.
void NpcController::WatchWalk() {
  platform::NavAgent* a = agent.get();
  if (recoverPending_ || !a) return RecoverWalk(a ? "no path to its goal" : "no navigation agent");
  const double now = platform::Time::time();
  // The walker itself stays on the mesh; only a push can take it off, so a
  // few looks a second are enough (each is a mesh query and a ray).
  if (now >= nextMeshCheck_) {
    nextMeshCheck_ = now + kMeshCheckSeconds;
    const platform::Vec3 at = transform().position();
    // Within the tolerance of the mesh, as a walker nearly always is, the wide
    // look below would find it there too: a small look settles it.
    const platform::Navigation* nav = platform::Navigation::Find();
    if (!nav || !nav->Near(at, kOffMeshTolerance)) {
      const auto onMesh = NearestOnMesh(at);
      if (!onMesh) return RecoverWalk("pushed off the navigation mesh");
      if (glm::length(platform::Vec3(onMesh->x - at.x, 0, onMesh->z - at.z)) > kOffMeshTolerance) {
        Log::Warning("Visitor {} was off the navigation mesh; put back on it", npcData.npcName);
        a->Warp(*onMesh);
        if (!StartPath()) return RecoverWalk("no path to its goal");
      }
    }
  }
  const float remaining = a->remainingDistance();
  if (remaining < bestRemaining_ - kProgressStep) {
    bestRemaining_ = remaining;
    lastProgress_ = now;
  }
  if (now - lastProgress_ > kStuckSeconds && remaining > a->def().stoppingDistance) return RecoverWalk("stuck");
  if (now - walkStart_ > kMaxWalkSeconds) RecoverWalk("walking too long");
}

// A path that only gets near the goal counts as no path: the visitor would
// otherwise wait, or vanish, in the wrong place.
bool NpcController::StartPath() {
  platform::NavAgent* a = agent.get();
  return a && a->SetDestination(goal_) && a->pathStatus() == platform::NavPathStatus::Complete;
}

void NpcController::RecoverWalk(const char* reason) {
  recoverPending_ = false;
  const auto landing = NearestOnMesh(goal_);
  if (!landing) {
    Log::Warning("Visitor {} cannot reach its goal ({}) and the goal is off the mesh; back to the pool",
                 npcData.npcName, reason);
    const bool wasCurrent = IsBeingCalled();
    HideNpc();
    if (wasCurrent)
      if (NpcManager* npcs = NpcManager::Instance) npcs->VisitorLost(*this);
    return;
  }
  Log::Warning("Visitor {} cannot reach its goal ({}); moved to it", npcData.npcName, reason);
  if (platform::NavAgent* a = agent.get()) {
    a->Warp(*landing);
    a->ResetPath();
  } else {
    transform().SetPosition(*landing);
  }
  hasReachedTarget = true;
  OnTargetPosition();
}

void NpcController::OnTargetPosition() {
  walking_ = false;
  SetAnimBool("IsWalk", false);
  SetRootMotion(true);
  switch (npcData.npcState) {
    case NpcState::Quit:
      if (playerGuessNpc == NpcAction::Ruqyah)
        if (AudioManager* audio = AudioManager::instance) audio->PlaySFX("Screaming", false);
      Log::Info("Visitor {} reached its goal ({})", npcData.npcName, ToString(playerGuessNpc));
      HideNpc();
      break;
    case NpcState::Start:
      npcData.npcState = NpcState::Waiting;
      Log::Info("Arrived: {} is waiting", npcData.npcName);
      if (isMainMenu) {
        StartRoutine(NpcQuitRandom());
      } else if (GameManager::Instance) {
        onArrived.Raise(*this);
      }
      break;
    case NpcState::Waiting: break;
  }
}

void NpcController::HideNpc() {
  walking_ = false;
  npcData.ResetData();
  object().SetActive(false);
}

platform::Routine NpcController::NpcQuitRandom() {
  co_await platform::Wait{static_cast<double>(platform::Random::Shared().Range(3, 5))};
  switch (platform::Random::Shared().Range(0, 3)) {
    case 2: NpcGoToGrave(); break;
    case 1: NpcGoToRuqyah(); break;
    default: NpcGoToQuit(); break;
  }
  if (NpcManager* npcs = NpcManager::Instance) npcs->TrySpawnNpc();
}

// ---- Verdict ---------------------------------------------------------------

void NpcController::PlayerGuess(NpcAction type) {
  if (judged_ || npcData.npcState != NpcState::Waiting) {
    Log::Warning("Visitor {} is not waiting for a verdict ({}); {} ignored", npcData.npcName,
                 ToString(npcData.npcState), ToString(type));
    return;
  }
  SetAnimTrigger("TriggerWalking");
  playerGuessNpc = type;
  switch (type) {
    case NpcAction::Grave: NpcGoToGrave(); break;
    case NpcAction::Ruqyah: NpcGoToRuqyah(); break;
    case NpcAction::Quit: NpcGoToQuit(); break;
  }
  NpcEnd();
}

namespace {
platform::SceneObject* Goal(platform::Ref<platform::SceneObject> NpcManager::*point) {
  NpcManager* npcs = NpcManager::Instance;
  return npcs ? (npcs->*point).get() : nullptr;
}
}  // namespace

void NpcController::NpcGoToQuit() { SetTarget(Goal(&NpcManager::positionQuit), NpcState::Quit); }
void NpcController::NpcGoToRuqyah() { SetTarget(Goal(&NpcManager::positionRuqyah), NpcState::Quit); }
void NpcController::NpcGoToGrave() { SetTarget(Goal(&NpcManager::positionGrave), NpcState::Quit); }

bool NpcController::IsRightVerdict(NpcType type, NpcAction action) {
  switch (type) {
    case NpcType::Normal: return action == NpcAction::Quit;
    case NpcType::Possesed: return action == NpcAction::Ruqyah;
    case NpcType::Suspicius:
    case NpcType::Ghost: return action == NpcAction::Grave;
  }
  return false;
}

void NpcController::NpcEnd() {
  if (judged_) return;
  judged_ = true;
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    Log::Warning("Visitor {} judged with no game present; nothing booked", npcData.npcName);
    return;
  }
  auto& rng = platform::Random::Shared();
  const int p = amountPaymentInK, c = amountCompensationInK;
  const int pay = rng.Range(p, 2 * p) * 100 + gm->day * 1000;
  const int compensation = rng.Range(c, 2 * c) * 100 + gm->day * 500;
  const bool right = IsRightVerdict(npcData.npcType, playerGuessNpc);
  if (right)
    gm->AddIncome(1, pay);
  else
    gm->AddCost(2, compensation);
  std::string& notice = VerdictNotice();
  notice.assign(right ? "Kamu Benar!, Dia " : "Kamu Salah!, Dia ");
  npcData.AppendNpcTypeString(notice);
  notice += right ? " +Rp" : " -Rp";
  notice += Helper::TurnToIDRValue(right ? pay : compensation);
  if (CoreManager* core = CoreManager::Instance) core->ShowNotif(notice, 5);
}

}  // namespace jm
