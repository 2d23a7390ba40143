/*
 * Gives a scene object a Bullet body while its collider is active. Activation leads to Enter,
 * which picks the kind, builds shape and body, places them and hands the collider to Physics;
 * deactivation and destruction lead to Leave, which undoes it. A non-null body_ marks being in the
 * world, and both ends test it, so a repeated call does nothing. Settings baked into the body go
 * through Rebuild, a Leave followed by an Enter. Pair links are kept as two mirrored lists whose
 * back indices must agree after each edit.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace jm::platform {

Collider::Collider() = default;
Collider::Collider(const Collider&) = default;
Collider::~Collider() { Leave(); }

void Collider::Init(bool trigger, const Vec3& center) {
  trigger_ = trigger;
  center_ = IsFinite(center) ? center : Vec3(0);
}

void Collider::SetTrigger(bool trigger) {
  // An unchanged value must not reach Rebuild, which would take the body out of the world and lose
  // its touches.
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  Rebuild();
}

void Collider::SetCenter(const Vec3& center) {
  if (!IsFinite(center)) {
    Log::Warning("Collider on '{}': centre is not finite; kept ({}, {}, {})", object().name(), center_.x, center_.y,
                 center_.z);
    return;
  }
  center_ = center;
  Rebuild();
}

void Collider::SetMaterial(float friction, float restitution) {
  // Both values are tested before either is stored, so one bad number keeps the old pair. Good
  // ones go straight to the live body, without a Rebuild.
  if (!std::isfinite(friction) || !std::isfinite(restitution)) {
    Log::Warning("Collider on '{}': material is not finite; kept", object().name());
    return;
  }
  friction_ = std::max(friction, 0.0f);
  restitution_ = std::clamp(restitution, 0.0f, 1.0f);
  if (body_) {
    body_->setFriction(friction_);
    body_->setRestitution(restitution_);
  }
}

RigidBody* Collider::rigidBody() const {
  RigidBody* rb = object().GetComponent<RigidBody>();
  // A disabled RigidBody counts as none, which makes DecideKind answer Static.
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

Mat4 Collider::ShapeToWorld() const {
  const Transform& t = transform();
  // A character's capsule stays upright whatever way its object faces.
  const Quat q = kind_ == BodyKind::Character ? Quat(1, 0, 0, 0) : t.rotation();
  Mat4 m = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(q);
  // Scale is not in the matrix, because the shape is already built at that scale; only the offset
  // needs it. With centre (1, 0, 0) and scale (-2, 1, 1) the offset is +2 along the rotated x
  // axis.
  return glm::translate(m, center_ * glm::abs(t.lossyScale()));
}

Vec3 Collider::worldCenter() const { return Vec3(ShapeToWorld()[3]); }

BodyKind Collider::DecideKind() const {
  const RigidBody* rb = rigidBody();
  if (!rb) return BodyKind::Static;
  return rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

float Collider::SaneExtent(float value, std::string_view what) const {
  if (std::isfinite(value) && value > 0) return value;
  // NaN or infinity gives 1, -2 gives 2, and 0 gives 0.01.
  const float fallback = !std::isfinite(value) ? 1.0f : (value < 0 ? -value : 0.01f);
  if (!warnedBadSize_) {
    warnedBadSize_ = true;
    Log::Warning("{} on '{}': {} {} is zero, negative or not finite; using {}", shapeName(), object().name(), what,
                 value, fallback);
  }
  return fallback;
}

void Collider::AppendBox(const Vec3& h, std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const Mat4 m = ShapeToWorld();
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis: i = 5 (binary 101) is +x, -y, +z. kFaces relies on
    // this numbering.
    const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    vertices.push_back(Vec3(m * Vec4(local, 1)));
  }
  // Counter-clockwise seen from outside (Recast wants the top faces wound this way).
  static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& f : kFaces)
    for (int k : f) indices.push_back(base + k);
}

void Collider::Join(Collider& a, Collider& b) {
  // Each link stores the slot its mirror takes. If a holds 2 links and b holds 5, a's new link
  // stores 5; a has then grown to 3, so b's stores 3 - 1 = 2.
  a.links_.push_back({&b, static_cast<std::uint32_t>(b.links_.size()), false});
  b.links_.push_back({&a, static_cast<std::uint32_t>(a.links_.size() - 1), false});
}

Collider::PairLink* Collider::LinkBetween(Collider& a, Collider& b) {
  const bool fromA = a.links_.size() <= b.links_.size();
  Collider& shorter = fromA ? a : b;
  const Collider* wanted = fromA ? &b : &a;
  // Whichever list is searched, the result is a's own link. It points into a vector, so adding or
  // erasing links of a can invalidate it.
  for (PairLink& link : shorter.links_)
    if (link.other == wanted) return fromA ? &link : &a.links_[link.back];
  return nullptr;
}

void Collider::EraseLink(std::uint32_t index) {
  const std::uint32_t last = static_cast<std::uint32_t>(links_.size() - 1);
  if (index != last) {
    // The last link fills the gap, so the mirror of the moved link must learn its new slot. The
    // erased link's own mirror is left for the caller to remove, as Part does.
    links_[index] = links_[last];
    const PairLink& moved = links_[index];
    moved.other->links_[moved.back].back = index;
  }
  links_.pop_back();
}

void Collider::Part(Collider& a, Collider& b) {
  const PairLink* link = LinkBetween(a, b);
  if (!link) return;
  // The slot in a is taken before anything is erased; erasing from b does not shift a's links.
  const std::uint32_t inA = static_cast<std::uint32_t>(link - a.links_.data());
  b.EraseLink(link->back);
  a.EraseLink(inA);
}

void Collider::OnActivated() { Enter(); }
void Collider::OnDeactivated() { Leave(); }
void Collider::OnDestroyed() { Leave(); }

void Collider::Rebuild() {
  if (!body_) return;
  Leave();
  Enter();
}

void Collider::RefreshKind() {
  if (body_ && DecideKind() != kind_) Rebuild();
}

void Collider::Enter() {
  if (body_ || !IsActiveAndEnabled()) return;
  physics_ = Physics::Find();
  if (!physics_) {
    Log::Warning("{} on '{}': no physics service; the collider does nothing", shapeName(), object().name());
    return;
  }
  kind_ = DecideKind();
  builtScale_ = glm::abs(transform().lossyScale());
  if (!IsFinite(builtScale_)) builtScale_ = Vec3(1);
  shape_ = MakeShape(builtScale_);
  // Only a dynamic body gets mass; the other kinds are built with zero, and their inertia stays
  // zero.
  RigidBody* rb = kind_ == BodyKind::Dynamic ? rigidBody() : nullptr;
  const float mass = rb ? rb->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape_->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.get(), inertia);
  info.m_friction = friction_;
  info.m_restitution = restitution_;
  body_ = std::make_unique<btRigidBody>(info);
  // DynamicsWorld counts bodies without a user pointer as foreign, and a single one makes it fall
  // back to Bullet's whole step.
  body_->setUserPointer(this);
  int flags = body_->getCollisionFlags();
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (kind_ == BodyKind::Kinematic || kind_ == BodyKind::Character) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Once set, setActivationState no longer changes this state, so the body stays awake in spite
    // of its zero mass.
    body_->setActivationState(DISABLE_DEACTIVATION);
  }
  body_->setCollisionFlags(flags);
  // Placed before Add, so that the body enters the world at its real position. PlaceBody reads
  // kind_ and needs body_, so both must be set by now.
  PlaceBody();
  physics_->Add(*this);
  if (rb) rb->Configure(*body_);
}

void Collider::PlaceBody() {
  const Transform& t = transform();
  syncedPosition_ = t.position();
  syncedRotation_ = kind_ == BodyKind::Character ? Quat(1, 0, 0, 0) : t.rotation();
  syncedVersion_ = t.version();
  Vec3 centre = Vec3(ShapeToWorld()[3]);
  if (!IsFinite(centre)) {
    Log::Warning("{} on '{}': position is not finite; its body is placed at the origin", shapeName(), object().name());
    centre = Vec3(0);
  }
  body_->setWorldTransform(ToBt(centre, syncedRotation_));
  // Bullet derives a kinematic body's velocity from the step between these two transforms; leaving
  // them apart would turn the placement into a speed.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
}

void Collider::Leave() {
  if (!body_) return;
  // The world goes first, while the body still exists, and the shape last, because the body holds
  // a bare pointer to it.
  if (physics_) physics_->Remove(*this);
  body_.reset();
  shape_.reset();
  physics_ = nullptr;
}

}  // namespace jm::platform
