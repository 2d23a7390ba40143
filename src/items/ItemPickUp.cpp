/*
 * Moves an item between the world and the hand. Interacted decides whether it may join the
 * selected slot, PickUp places it, and IsItemHolded switches physics, parent and layer in both
 * directions. Throw releases the item, pushes it along GetDirectionRaycast and starts a routine
 * that shows the next held item a frame later. The hand's state is shared through
 * ItemHolder::holder, which may be null and is looked up at each use. Impact sounds depend on
 * quietUntil_.
 */
#include "items/ItemPickUp.h"

#include <algorithm>
#include <vector>

#include "items/ItemHolder.h"
#include "platform/core/Clock.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "settings/AudioManager.h"

namespace jm {

using namespace jm::platform;

namespace {
constexpr float kAimRange = 50000.0f;

void SetLayerDeep(SceneObject& o, int layer) {
  o.SetLayer(layer);
  for (const auto& child : o.children()) SetLayerDeep(*child, layer);
}

void EnableColliders(SceneObject& o, bool on) {
  std::vector<Collider*> colliders;
  o.GetComponentsInChildren(colliders, true);
  for (Collider* c : colliders) c->SetEnabled(on);
}
}  // namespace

bool ItemPickUp::SameDefinition(const ItemPickUp& other) const {
  return itemPUSO && itemPUSO == other.itemPUSO;
}

void ItemPickUp::Interacted() {
  ItemHolder* p = ItemHolder::holder;
  if (!p) return;
  ItemPickUp* held = p->holdItem.get();
  if (!held) {
    PickUp();
    return;
  }
  const auto slot = p->SelectedItemSlot();
  // SameDefinition is false for a null itemPUSO, so it must come before maxStack is read. With a
  // maxStack of 3, a slot holding 2 takes one more and a slot holding 3 refuses.
  if (slot && SameDefinition(*held) && slot->stacks < itemPUSO->maxStack) PickUp();
}

void ItemPickUp::PickUp() {
  ItemHolder* p = ItemHolder::holder;
  const auto slot = p ? p->SelectedItemSlot() : std::nullopt;
  if (!slot) return;
  // Behind the item in the hand, or in the hand when there is none.
  if (slot->stacks > 0 && p->holdItem) object().SetActive(false);
  else p->holdItem = this;
  // This hangs the item under the slot's parent, so it must come before the held pose, which is
  // local to that parent.
  IsItemHolded(true);
  transform().SetLocalPosition(offsetPos);
  transform().SetLocalEulerAngles(offsetRot);
}

void ItemPickUp::IsItemHolded(bool enable) {
  if (RigidBody* body = rb.get()) body->SetKinematic(enable);
  // With its colliders off, a held item does not stop the view ray.
  EnableColliders(object(), !enable);
  // Stays null on release, and also when there is no holder or slot, which leaves the item without
  // a parent.
  SceneObject* parent = nullptr;
  if (enable)
    if (const ItemHolder* p = ItemHolder::holder)
      if (const auto slot = p->SelectedItemSlot()) parent = slot->parent;
  object().SetParent(parent, true);
  SetLayerDeep(object(), enable ? Layers::NameToLayer("OverlayCam") : Layers::kDefault);
  OnHoldChanged(enable);
}

Quat ItemPickUp::GetDefaultRotation() const { return EulerToQuat(offsetRot); }

std::optional<Vec3> ItemPickUp::CrosshairPoint() {
  ItemHolder* p = ItemHolder::holder;
  const Camera* cam = p ? p->mainCam.get() : nullptr;
  if (!cam) return std::nullopt;
  const Transform& view = cam->transform();
  if (auto hit = ItemHolder::ViewRay(*cam, kAimRange, Layers::kDefaultRaycastMask)) return hit->point;
  // With nothing hit, the default throwForce of 500 puts the point 5 units ahead.
  return view.position() + view.forward() * (p->throwForce / 100.0f);
}

Vec3 ItemPickUp::GetDirectionRaycast() const {
  ItemHolder* p = ItemHolder::holder;
  const Camera* cam = p ? p->mainCam.get() : nullptr;
  if (!cam) return Vec3(0);
  const Transform& view = cam->transform();
  const Vec3 target = CrosshairPoint().value_or(view.position() + view.forward());
  const SceneObject* hold = p->holdPos.get();
  // The direction starts at the hand, not the eye, so the throw heads for the crosshair point even
  // when the hand is off to one side.
  const Vec3 v = target - (hold ? hold->transform().position() : view.position());
  const float len = glm::length(v);
  // A target almost on top of the hand gives no direction, and the throw then adds no force
  // instead of dividing by nearly zero.
  return len > 0.00001f ? v / len : Vec3(0);
}

void ItemPickUp::Throw() {
  ItemHolder* p = ItemHolder::holder;
  if (!p || !p->holdItem) return;
  // Must come before AddForce, because a kinematic body does not respond to forces.
  IsItemHolded(false);
  p->holdItem.reset();
  const Vec3 d = GetDirectionRaycast();
  if (RigidBody* body = rb.get()) body->AddForce(d * p->throwForce);
  StartRoutine(SetActiveHoldObjek());
}

Routine ItemPickUp::SetActiveHoldObjek() {
  co_await NextFrame{};
  ItemHolder* p = ItemHolder::holder;
  const auto slot = p ? p->SelectedItemSlot() : std::nullopt;
  // Throw emptied holdItem, so an item is shown here only if the hand was filled again in the
  // meantime.
  if (slot && slot->stacks > 0)
    if (ItemPickUp* held = p->holdItem.get()) held->object().SetActive(true);
}

void ItemPickUp::ResetPosToPlayer() {
  ItemHolder* p = ItemHolder::holder;
  if (!p) return;
  RigidBody* body = rb.get();
  if (body) body->SetKinematic(true);
  const Vec3 at = p->transform().position();
  // Leaves out the player's own layer, since the upward ray starts at the player's position.
  const std::uint32_t mask = Layers::kAll & ~(1u << Layers::NameToLayer("Player"));
  Vec3 to = at + Vec3(0, 3, 0);
  if (const Physics* physics = Physics::Find())
    if (auto hit = physics->Raycast(at, Vec3(0, 1, 0), 3.0f, mask)) to = Vec3(at.x, at.y + hit->point.y - 1.25f, at.z);
  if (body) {
    body->MovePosition(to);
    body->SetVelocity(Vec3(0));
  }
  transform().SetPosition(to);
  if (body) body->SetKinematic(false);
}

void ItemPickUp::OnVolumeEnter(Collider& other) {
  if (other.object().CompareTag("ResetPosCollider")) ResetPosToPlayer();
}

void ItemPickUp::OnVolumeExit(Collider& other) {
  if (other.object().CompareTag("ResetPosCollider")) ResetPosToPlayer();
}

std::string ItemPickUp::ImpactSound(const SceneObject& other) const {
  if (other.layer() == Layers::NameToLayer("Player")) return "Bonk";
  // An empty name and one made only of whitespace both give npos and count as blank.
  const bool blank = namaSFXOnCollision.find_first_not_of(" \t\r\n") == std::string::npos;
  return blank ? "Impact Stone" : namaSFXOnCollision;
}

void ItemPickUp::OnCreate() {
  Item::OnCreate();
  SettleQuietly(kArrivalQuiet);
}

void ItemPickUp::SettleQuietly(double seconds) {
  // A shorter call never cuts a longer quiet: at time 10 with quiet until 12, asking for 1 second
  // keeps 12.
  quietUntil_ = std::max<double>(quietUntil_, platform::Time::time() + seconds);
}

bool ItemPickUp::settling() const { return platform::Time::time() < quietUntil_; }

void ItemPickUp::OnContact(const Contact& contact) {
  if (!contact.other || settling()) return;
  // A settling item landing on this one is part of the same quiet laying-out.
  if (const auto* other = contact.other->object().GetComponentInParent<ItemPickUp>(); other && other->settling()) return;
  if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(ImpactSound(contact.other->object()), true);
}

const std::string& ItemPickUp::ListedName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string unlisted;
  return itemPUSO ? itemPUSO->nameItem : unlisted;
}

}  // namespace jm
