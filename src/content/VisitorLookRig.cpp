#include "content/VisitorLookRig.h"

#include <algorithm>
#include <cmath>

#include "dialog/DialogManager.h"
#include "npc/NpcController.h"
#include "npc/NpcManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shift/GameManager.h"

namespace jm {

using namespace jm::platform;

void VisitorLookRig::OnCloned(const CloneMap& map) {
  for (Follower& f : followers) {
    f.piece = map.Map(f.piece.get());
    f.source = map.Map(f.source.get());
  }
  npc = map.Map(npc.get());
  anim = map.Map(anim.get());
  neck = map.Map(neck.get());
}

void VisitorLookRig::OnActivated() {
  seen_.resize(followers.size(), nullptr);  // here, not in the visitor's first steps
  const GameManager* gm = GameManager::Instance;
  DialogManager* d = gm ? gm->dialogManager.get() : nullptr;
  if (!d) return;
  dialog_ = d;
  line_ = Listen(d->onLinePlayed, [this](const AudioClip* clip, float pitch) { OnLine(clip, pitch); });
}

void VisitorLookRig::OnDeactivated() {
  line_.Disconnect();
  dialog_.reset();
  talkUntil_ = -1;
}

// The voice channel speaks for the visitor of the moment.
void VisitorLookRig::OnLine(const AudioClip* clip, float pitch) {
  const NpcManager* npcs = NpcManager::Instance;
  if (!npcs || !npc || npcs->npcCurrent.get() != npc.get()) return;
  const double length = clip ? clip->length() : 0.0;
  talkUntil_ = Time::time() + (pitch > 0 ? length / pitch : length);
}

bool VisitorLookRig::talking() const { return Time::time() < talkUntil_; }

void VisitorLookRig::LateTick(float dt) {
  Dress();
  TurnHead(dt);
  Animator* a = anim.get();
  const NpcController* n = npc.get();
  if (!a || !n) return;
  a->SetBool("IsTalk", talking());
  a->SetBool("IsScream", n->npcData.npcState == NpcState::Quit && n->playerGuessNpc == NpcAction::Ruqyah &&
                             !n->hasReachedTarget && n->judged());
}

// A piece takes its mesh when its look part changes variant, and always the
// part's present paints (a tint replaces them with the visitor's own copies).
void VisitorLookRig::Dress() {
  seen_.resize(followers.size(), nullptr);
  for (std::size_t i = 0; i < followers.size(); ++i) {
    MeshRenderer* piece = followers[i].piece.get();
    const MeshRenderer* source = followers[i].source.get();
    if (!piece || !source) continue;
    const Mesh* now = source->mesh().get();
    if (now != seen_[i] && extras) {
      seen_[i] = now;
      if (auto it = extras->find(now); it != extras->end())
        piece->SetMesh(it->second[static_cast<std::size_t>(followers[i].slot)]);
    }
    if (piece->sharedMaterials() != source->sharedMaterials()) piece->SetSharedMaterials(source->sharedMaterials());
  }
}

// While waiting at the counter the visitor looks at the player (the view, or
// the player's object without one), within what a neck can turn.
void VisitorLookRig::TurnHead(float dt) {
  SceneObject* n = neck.get();
  const NpcController* visitor = npc.get();
  if (!n || !visitor) return;
  float goal = 0;
  if (visitor->npcData.npcState == NpcState::Waiting) {
    const Camera* view = Camera::Main();
    const GameManager* gm = GameManager::Instance;
    const SceneObject* player = gm ? gm->playerObject.get() : nullptr;
    if (view || player) {
      const Vec3 target = view ? view->transform().position() : player->transform().position();
      const Vec3 local = visitor->transform().InverseTransformPoint(target);
      if (local.x * local.x + local.z * local.z > 1e-4f)
        goal = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -kMaxHeadTurn, kMaxHeadTurn);
    }
  }
  headTurn_ = MoveTowards(headTurn_, goal, kHeadTurnSpeed * dt);
  n->transform().SetLocalRotation(glm::angleAxis(glm::radians(headTurn()), Vec3(0, 1, 0)));
}

}  // namespace jm
