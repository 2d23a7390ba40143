#include "platform/anim/Pose.h"

namespace jm::platform {

void Pose::Set(std::string_view part, const Vec3& position, const Quat& rotation) {
  for (Part& p : parts_)
    if (p.name == part) {
      p.position = position;
      p.rotation = rotation;
      p.used = true;
      return;
    }
  parts_.push_back({std::string(part), position, rotation, true});
}

void Pose::Reset() {
  for (Part& p : parts_) p.used = false;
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
  for (const Part& q : to.parts_)
    if (q.used && !Find(q.name)) Set(q.name, q.position, q.rotation);
}

}  // namespace jm::platform
