#pragma once
// Owns the scene objects of one loaded scene and runs their components' hooks.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace jm::platform {

// Original -> copy, for components that point into their own template.
class CloneMap {
 public:
  void Clear() {
    pairs_.clear();
    sorted_ = true;
  }
  void Reserve(std::size_t n) { pairs_.reserve(n); }
  void Add(const Object* original, Object* copy) {
    sorted_ = sorted_ && (pairs_.empty() || pairs_.back().first < original);
    pairs_.emplace_back(original, copy);
  }
  // The copy of an object inside the copied tree, or the original itself.
  template <typename T>
  T* Map(T* original) const {
    if (!sorted_) Sort();
    const Object* key = original;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const std::pair<const Object*, Object*>& p, const Object* k) { return p.first < k; });
    return it == pairs_.end() || it->first != key ? original : static_cast<T*>(it->second);
  }

 private:
  void Sort() const {
    std::sort(pairs_.begin(), pairs_.end());
    sorted_ = true;
  }
  // A sorted list kept by the scene from copy to copy: no node per entry.
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;
  mutable bool sorted_ = true;
};

class ClonedHook {
 public:
  virtual ~ClonedHook() = default;
  // Called on a copied component after its whole tree is copied.
  virtual void OnCloned(const CloneMap& map) = 0;
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A deep copy; the copy of the root is named "<name>(Clone)".
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);

  // Deferred to the end of the frame; the object's routines stop at once and
  // no more hooks run on it.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // First active object of that name (depth first from the roots).
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindIncludingInactive(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (Component* c : registry_)
      if (c && !c->IsDestroyed() && (includeInactive || c->object().activeInHierarchy()))
        if (auto* t = ComponentCast<T>(c)) return t;
    return nullptr;
  }
  template <typename T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (Component* c : registry_)
      if (c && !c->IsDestroyed() && (includeInactive || c->object().activeInHierarchy()))
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  }

  // While a batch is open, creation hooks wait; closing the last batch runs them.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  // Frame phases, called by the engine.
  void FlushCreated();
  void RunFirstFrames();
  void RunTicks(float dt);
  void RunLateTicks(float dt);
  void RunPhysicsTicks(float fixedDt);
  void RunAppQuit();
  void FlushDestroyed();
  // Moves a root object (and its tree) into another scene.
  void TransferRoot(SceneObject& root, Scene& to);
  std::size_t ComponentCount() const;

  // Goes up whenever any scene's tree changes in a way an interface layout
  // sees: an object made, destroyed, moved or (de)activated, a component
  // added, removed, enabled or disabled. Layouts compare it to skip work.
  static std::uint64_t StructureRevision() { return structureRevision_; }
  static void NoteStructureChange() { ++structureRevision_; }

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component& c);
  void Append(Component& c);
  void AddHookUser(Component& c);
  void Unregister(Component& c);
  void CompactRegistry();
  template <std::uint8_t Hook, typename Call>
  void RunHook(Call&& call);
  void Create(Component& c);
  void NotifyActivated(Component& c);
  void NotifyDeactivated(Component& c);
  void ActivateTree(SceneObject& o);
  void DeactivateTree(SceneObject& o);
  void MarkDestroyed(SceneObject& o);
  void StopComponent(Component& c);
  void RunDestroyHooks(SceneObject& o);
  void RemoveObject(SceneObject& o);
  void RemoveObjects(const std::vector<Ref<SceneObject>>& objs);
  SceneObject& CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, std::vector<Component*>& copies);
  SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map, std::vector<Component*>& copies);
  void ReassignScene(SceneObject& o, Scene& to);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> registry_;  // creation order; null where removed
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> creating_;  // the batch FlushCreated works through
  bool flushing_ = false;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // Per frame hook (Tick, LateTick, PhysicsTick): the registry slots of the
  // started components that may override it, ascending, so a phase visits only those.
  std::vector<std::uint32_t> hookUsers_[3];
  // Kept from one Instantiate to the next (a copy made inside another's
  // hooks uses its own).
  CloneMap cloneMap_;
  std::vector<Component*> cloneCopies_;
  bool cloning_ = false;
  int batchDepth_ = 0;
  bool registryHasHoles_ = false;
  // Some component may be ready for its first frame (created, enabled, active).
  bool firstFrameDue_ = false;
  static inline std::uint64_t structureRevision_ = 0;
};

}  // namespace jm::platform
