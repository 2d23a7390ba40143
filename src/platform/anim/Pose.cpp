/*
 * Holds part transforms in slots that outlive each sample: Reset only clears the used flags, Set
 * fills the slots again, and lookups and blending skip unused ones.
 */
#include "platform/anim/Pose.h"

namespace jm::platform {

void Pose::Set(std::string_view part, const Vec3& position, const Quat& rotation) {
  std::size_t i = next_;
  // Parts set in the same order as before match at next_ straight away; otherwise the whole list
  // is searched.
  if (i >= parts_.size() || parts_[i].name != part) {
    i = 0;
    while (i < parts_.size() && parts_[i].name != part) ++i;
    if (i == parts_.size()) parts_.push_back({std::string(part), position, rotation, true});
  }
  Part& p = parts_[i];
  p.position = position;
  p.rotation = rotation;
  p.used = true;
  next_ = i + 1;
}

void Pose::Reset() {
  for (Part& p : parts_) p.used = false;
  next_ = 0;
}

const Pose::Part* Pose::Find(std::string_view part) const {
  for (const Part& p : parts_)
    if (p.used && p.name == part) return &p;
  return nullptr;
}

void Pose::BlendTowards(const Pose& to, float t) {
  for (Part& p : parts_) {
    if (!p.used) continue;
    if (const Part* q = to.Find(p.name)) {
      p.position = glm::mix(p.position, q->position, t);
      p.rotation = glm::slerp(p.rotation, q->rotation, t);
    }
  }
  // Parts found only in `to` are copied in full, whatever t is.
  for (const Part& q : to.parts_)
    if (q.used && !Find(q.name)) Set(q.name, q.position, q.rotation);
}

}  // namespace jm::platform
