/*
 * Builds and takes apart the tree of scene objects. Each object is owned by a unique_ptr in its
 * parent's children_, or in the scene's roots_ when it has no parent, and parent_ is a plain
 * pointer back up. Reparenting moves that unique_ptr between lists, then brings the kept world
 * transform and the active state in line with the new parent. Changes to the tree, to activeSelf_
 * or to the component list are announced through Scene::NoteStructureChange.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace jm::platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so that no component sees a half-freed tree.
  Scene::NoteStructureChange();
  // Each child's own destructor runs here, so a whole subtree unregisters its components before
  // this object's go.
  children_.clear();
  for (auto& c : components_) scene_->Unregister(*c);
  components_.clear();
}

void SceneObject::SetTag(std::string_view tag) {
  if (!Tags::IsKnown(tag)) {
    Log::Warning("Unknown tag '{}' on '{}'; tag left as '{}'", tag, name_, tag_);
    return;
  }
  tag_ = std::string(tag);
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    Log::Warning("Layer {} out of range on '{}'; left on {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  Scene::NoteStructureChange();
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  // An object is active only if its own flag is on and its parent is active in the hierarchy.
  // Turning on a child of an inactive parent therefore changes activeSelf_ and nothing more.
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  if (now)
    scene_->ActivateTree(*this);
  else
    scene_->DeactivateTree(*this);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldTransform) {
  if (newParent == parent_) return;
  // Refusing this object and its descendants keeps the tree free of cycles, on which the walks up
  // parent_ would never end.
  if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
    Log::Error("Cannot parent '{}' under its own descendant '{}'", name_, newParent->name_);
    return;
  }
  if (newParent && newParent->scene_ != scene_) {
    Log::Error("Cannot parent '{}' under '{}' of another scene", name_, newParent->name_);
    return;
  }
  Scene::NoteStructureChange();
  // Read before parent_ changes, while the old parent still defines them. Scale is not carried
  // over, so lossyScale may differ afterwards.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Take ownership before the erase, which would otherwise destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  transform_.Invalidate();  // its world now comes from the new parent
  if (keepWorldTransform) transform_.SetPositionAndRotation(worldPos, worldRot);
  RefreshActive();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& ch : children_) {
    // Names may repeat among siblings: for "a/b", if the first "a" has no "b", the loop goes on to
    // the next "a".
    if (ch->name_ != head || ch->destroyed_) continue;
    if (slash == std::string_view::npos) return ch.get();
    if (SceneObject* found = ch->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The back pointer is set and the component stored before Register sees it.
  ref.object_ = this;
  components_.push_back(std::move(c));
  Scene::NoteStructureChange();
  scene_->Register(ref);
  return ref;
}

}  // namespace jm::platform
