/*
 * Owns a tree of objects and takes their components through creation, activation, first frame,
 * per-frame hooks and destruction. Register enters a component in the registry and either creates
 * it at once or leaves it pending for FlushCreated or ActivateTree; RunFirstFrames then starts it
 * and enters it in the hook lists that RunHook walks. Destroy only marks and queues, and
 * FlushDestroyed runs the last hooks and frees memory. Hooks may change the scene while it is
 * being walked, so loops that call them go by index, and removed components leave null slots until
 * CompactRegistry closes the gaps.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jm::platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  ++batchDepth_;  // nothing new gets created while tearing down
  for (auto& root : roots_) RunDestroyHooks(*root);
  // An unloaded scene's routines and scheduled calls end with it: none may
  // resume into a component that is gone.
  if (Engine::HasCurrent())
    for (auto& root : roots_) MarkDestroyed(*root);
  // Cleared by hand because members are destroyed in reverse order of declaration: the registry
  // and pending lists would be gone before the components were freed.
  roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::Error("CreateObject: parent '{}' belongs to another scene; created at the root", parent->name());
    parent = nullptr;
  }
  NoteStructureChange();
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  ref.parent_ = parent;
  // Under an inactive parent the object starts inactive, so Register keeps its components pending
  // instead of creating them.
  ref.activeInHierarchy_ = !parent || parent->activeInHierarchy();
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  return ref;
}

namespace {
// Objects and components in a tree: the entries its copy adds to the map.
std::size_t TreeEntries(const SceneObject& o) {
  // Counts destroyed entries too, which CloneTree skips; the result only sizes buffers, so an
  // upper bound is enough.
  std::size_t n = 1 + o.components().size();
  for (const auto& ch : o.children()) n += TreeEntries(*ch);
  return n;
}
}  // namespace

SceneObject& Scene::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& copies) {
  SceneObject& dst = CreateObject(src.name(), parent);
  dst.tag_ = src.tag_;
  dst.layer_ = src.layer_;
  dst.transform_.SetLocalPosition(src.transform_.localPosition());
  dst.transform_.SetLocalRotation(src.transform_.localRotation());
  dst.transform_.SetLocalScale(src.transform_.localScale());
  dst.activeSelf_ = src.activeSelf_;
  // Set directly instead of through ActivateTree, as no component is attached yet and no hook has
  // to run. An original that is itself switched off gives an inactive copy even under an active
  // parent.
  dst.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy());
  dst.components_.reserve(src.components_.size());
  dst.children_.reserve(src.children_.size());
  map.Add(&src, &dst);
  for (const auto& c : src.components_) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      Log::Warning("Instantiate: a component of '{}' cannot be copied and was left out", src.name());
      continue;
    }
    // The raw pointers are recorded before the move and stay valid, because moving the unique_ptr
    // does not move the component.
    map.Add(c.get(), copy.get());
    copies.push_back(copy.get());
    dst.Attach(std::move(copy));
  }
  for (const auto& ch : src.children_)
    if (!ch->IsDestroyed()) CloneTree(*ch, &dst, map, copies);
  return dst;
}

SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
  const std::size_t entries = TreeEntries(original);
  map.Clear();
  map.Reserve(entries);
  copies.clear();
  copies.reserve(entries);
  SceneObject& copy = CloneTree(original, parent, map, copies);
  std::string name;
  // Seven is the length of "(Clone)", so the two appends fit without another allocation.
  name.reserve(original.name().size() + 7);
  name.append(original.name()).append("(Clone)");
  copy.SetName(std::move(name));
  // A second pass, because a component may point to an object that is copied after it. Map now
  // finds each copied target, and returns pointers to things outside the tree unchanged.
  for (Component* c : copies)
    if (auto* hook = dynamic_cast<ClonedHook*>(c)) hook->OnCloned(map);
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  BeginBatch();
  SceneObject* copy = nullptr;
  // A hook running inside CopyTree may instantiate again; sharing the kept map would clear the
  // entries the outer copy still needs.
  if (cloning_) {
    CloneMap map;
    std::vector<Component*> copies;
    copy = &CopyTree(original, parent, map, copies);
  } else {
    cloning_ = true;
    copy = &CopyTree(original, parent, cloneMap_, cloneCopies_);
    // Reset before EndBatch, so that copies made by the creation hooks it runs can use the kept
    // buffers again.
    cloning_ = false;
  }
  EndBatch();
  return *copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  // Holds creation back until the copy is placed. From depth 0, this batch makes 1 and the inner
  // call 2; the inner EndBatch returns to 1 and flushes nothing, so OnCreate sees the final
  // position.
  BeginBatch();
  SceneObject& copy = Instantiate(original, parent);
  copy.transform().SetPositionAndRotation(position, rotation);
  EndBatch();
  return copy;
}

void Scene::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) FlushCreated();
}

void Scene::Append(Component& c) {
  c.registryIndex_ = static_cast<std::uint32_t>(registry_.size());
  registry_.push_back(&c);
  if (c.started_) AddHookUser(c);  // moved in from another scene
}

namespace {
// The order must match the slot numbers chosen in RunHook, since both index hookUsers_.
constexpr std::uint8_t kHooks[3] = {Component::kNoTick, Component::kNoLateTick, Component::kNoPhysicsTick};
}  // namespace

// Started components only: the many that never start (inactive templates,
// hidden panels) cost the frame phases nothing.
void Scene::AddHookUser(Component& c) {
  for (int h = 0; h < 3; ++h) {
    if (!c.Uses(kHooks[h])) continue;
    std::vector<std::uint32_t>& users = hookUsers_[h];
    // Slots stay ascending so that hooks run in creation order. With users 2 and 5, slot 9 is
    // appended, while a late starter in slot 3 goes between them. Duplicates are not checked for,
    // and one would make the hook run twice per phase.
    if (users.empty() || users.back() < c.registryIndex_)
      users.push_back(c.registryIndex_);
    else
      users.insert(std::lower_bound(users.begin(), users.end(), c.registryIndex_), c.registryIndex_);
  }
}

void Scene::Register(Component& c) {
  Append(c);
  // Pending components of an inactive object are dropped by FlushCreated and created by
  // ActivateTree later on.
  if (InBatch() || !c.object().activeInHierarchy())
    pendingCreate_.push_back(&c);
  else
    Create(c);
}

void Scene::Unregister(Component& c) {
  const std::uint32_t i = c.registryIndex_;
  if (i < registry_.size() && registry_[i] == &c) {
    // Nulled instead of erased: hookUsers_ and any running phase refer to components by slot, and
    // erasing would shift the later ones.
    registry_[i] = nullptr;
    registryHasHoles_ = true;
  }
  if (!pendingCreate_.empty()) std::erase(pendingCreate_, &c);
}

void Scene::CompactRegistry() {
  std::erase(registry_, nullptr);
  registryHasHoles_ = false;
  // Closing gaps changes slot numbers: in A, null, B, the slot of B goes from 2 to 1. The hook
  // lists hold the old numbers and are rebuilt from scratch.
  for (auto& users : hookUsers_) users.clear();
  for (std::uint32_t i = 0; i < registry_.size(); ++i) {
    Component& c = *registry_[i];
    c.registryIndex_ = i;
    if (c.started_) AddHookUser(c);
  }
}

void Scene::Create(Component& c) {
  if (c.created_ || c.destroyed_) return;
  // Set before the hook, so that a call to Create from inside OnCreate returns at once.
  c.created_ = true;
  firstFrameDue_ = true;
  c.OnCreate();
  // Checked after OnCreate, which may have disabled or destroyed the component or deactivated its
  // object.
  if (c.enabled_ && !c.destroyed_ && c.object().activeInHierarchy()) NotifyActivated(c);
}

void Scene::NotifyActivated(Component& c) {
  firstFrameDue_ = true;
  if (c.activeNotified_) return;
  // This flag pairs the two hooks: OnActivated is not repeated while it is set, and OnDeactivated
  // runs only if it was.
  c.activeNotified_ = true;
  c.OnActivated();
}

void Scene::NotifyDeactivated(Component& c) {
  if (!c.activeNotified_) return;
  c.activeNotified_ = false;
  c.OnDeactivated();
}

void Scene::ActivateTree(SceneObject& o) {
  o.activeInHierarchy_ = true;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (!c.created_) {
      // Inside a batch the component may already be pending from Register, hence the search before
      // adding it.
      if (!InBatch())
        Create(c);
      else if (std::find(pendingCreate_.begin(), pendingCreate_.end(), &c) == pendingCreate_.end())
        pendingCreate_.push_back(&c);
    } else if (c.enabled_) {
      NotifyActivated(c);
    }
    // DeactivateTree has then already gone over this object, and carrying on would activate the
    // remaining components and children of an inactive object.
    if (!o.activeInHierarchy_) return;  // a hook deactivated it again
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    SceneObject& ch = *o.children_[i];
    if (ch.activeSelf_ && !ch.activeInHierarchy_) ActivateTree(ch);
  }
}

void Scene::DeactivateTree(SceneObject& o) {
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    NotifyDeactivated(c);
    // Deactivation ends routines only; scheduled calls are cancelled in StopComponent, on
    // destruction.
    if (c.ownsTimers_) Engine::Current().routines().StopAllOf(&c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    SceneObject& ch = *o.children_[i];
    // The child's activeSelf_ is left alone, so ActivateTree can later tell which children to
    // bring back.
    if (ch.activeInHierarchy_) DeactivateTree(ch);
  }
}

void Scene::FlushCreated() {
  if (InBatch()) return;
  // Components of inactive objects leave the list: ActivateTree creates them
  // when their object first becomes active. Creation hooks may add more.
  while (!pendingCreate_.empty()) {
    // Swapped with a kept list, so that neither loses its room; a flush from
    // inside a creation hook takes a list of its own.
    std::vector<Component*> own;
    // If an OnCreate closes a batch of its own, that nested flush finds flushing_ set and works on
    // its own list, leaving creating_ intact under the outer loop.
    const bool outer = !flushing_;
    std::vector<Component*>& pending = outer ? creating_ : own;
    flushing_ = true;
    pending.swap(pendingCreate_);
    // A component destroyed by an earlier hook in this loop is only marked, and Create skips it.
    for (Component* c : pending)
      if (c->object().activeInHierarchy()) Create(*c);
    pending.clear();
    if (outer) flushing_ = false;
  }
}

// Scans only when a component may have become ready since the last scan (the
// flag is set by creation and activation, also by hooks run during this scan).
void Scene::RunFirstFrames() {
  if (!firstFrameDue_) return;
  // Cleared before the scan, so that a hook setting it again brings about another scan on the next
  // call.
  firstFrameDue_ = false;
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->created_ && !c->started_ && c->IsActiveAndEnabled()) {
      // Set before OnFirstFrame, and the slot is entered in the hook lists first, so the component
      // ticks only from here on.
      c->started_ = true;
      AddHookUser(*c);
      c->OnFirstFrame();
    }
  }
}

// Calls one per-frame hook on its users in creation order. Components added
// during the phase wait for the next one; a component whose base hook ran
// (it does not override it) leaves the list afterwards.
template <std::uint8_t Hook, typename Call>
void Scene::RunHook(Call&& call) {
  constexpr int slot = Hook == Component::kNoTick ? 0 : Hook == Component::kNoLateTick ? 1 : 2;
  std::vector<std::uint32_t>& users = hookUsers_[slot];
  const std::size_t n = users.size();
  bool prune = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[users[i]];
    if (!c) {
      prune = true;
      continue;
    }
    if (!c->started_ || !c->IsActiveAndEnabled()) continue;
    call(*c);
    // The call may have moved the component to another scene and emptied its slot, so the slot is
    // compared before c is used again.
    if (registry_[users[i]] == c && !c->Uses(Hook)) prune = true;
  }
  if (prune)
    std::erase_if(users, [this](std::uint32_t k) { return !registry_[k] || !registry_[k]->Uses(Hook); });
}

void Scene::RunTicks(float dt) {
  RunHook<Component::kNoTick>([dt](Component& c) { c.Tick(dt); });
}

void Scene::RunLateTicks(float dt) {
  RunHook<Component::kNoLateTick>([dt](Component& c) { c.LateTick(dt); });
}

void Scene::RunPhysicsTicks(float fixedDt) {
  RunHook<Component::kNoPhysicsTick>([fixedDt](Component& c) { c.PhysicsTick(fixedDt); });
}

void Scene::RunAppQuit() {
  const std::size_t n = registry_.size();
  // Asks for created_, not started_: a component still waiting for its first frame is told as
  // well.
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->created_ && c->IsActiveAndEnabled()) c->OnAppQuit();
}

void Scene::StopComponent(Component& c) {
  c.destroyed_ = true;
  if (!c.ownsTimers_) return;
  Engine::Current().routines().StopAllOf(&c);
  Engine::Current().scheduler().CancelAllOf(&c);
}

void Scene::MarkDestroyed(SceneObject& o) {
  o.destroyed_ = true;
  // The whole tree is marked, so a later Destroy of a child or of one of its components returns
  // early and queues nothing.
  for (auto& c : o.components_) StopComponent(*c);
  for (auto& ch : o.children_) MarkDestroyed(*ch);
}

void Scene::Destroy(SceneObject& o) {
  if (o.destroyed_) return;
  NoteStructureChange();
  MarkDestroyed(o);
  destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Scene::Destroy(Component& c) {
  if (c.destroyed_) return;
  NoteStructureChange();
  StopComponent(c);
  destroyComponents_.push_back(Ref<Component>(c));
}

void Scene::RunDestroyHooks(SceneObject& o) {
  // Parents come before their children, and OnDeactivated before OnDestroyed. A component that was
  // never created gets neither OnDestroyed nor, as it was not activated, OnDeactivated.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    NotifyDeactivated(c);
    if (c.created_) c.OnDestroyed();
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) RunDestroyHooks(*o.children_[i]);
}

void Scene::RemoveObject(SceneObject& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&o](const auto& p) { return p.get() == &o; });
  if (it != list.end()) list.erase(it);  // frees the tree; handles to it go empty
}

// Each list that loses objects is swept once: taking them out one by one
// would walk the list for each (10,000 objects made and destroyed in a frame).
void Scene::RemoveObjects(const std::vector<Ref<SceneObject>>& objs) {
  std::vector<SceneObject*> gone;
  for (const auto& ref : objs)
    if (SceneObject* o = ref.get()) gone.push_back(o);
  if (gone.size() < 8) {
    // Queue order counts here: an object destroyed ahead of its parent is taken out first, and one
    // marked along with its parent was not queued itself.
    for (SceneObject* o : gone) RemoveObject(*o);
    return;
  }
  std::sort(gone.begin(), gone.end());
  auto isGone = [&gone](const SceneObject* o) { return std::binary_search(gone.begin(), gone.end(), o); };
  // An object below another that goes is freed with it: only the outermost
  // ones are taken out of their lists.
  std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
  for (SceneObject* o : gone) {
    bool inner = false;
    // If A and its child B both go, B is inner and only the list holding A is swept.
    for (const SceneObject* p = o->parent_; p && !inner; p = p->parent_) inner = isGone(p);
    if (!inner) lists.push_back(o->parent_ ? &o->parent_->children_ : &roots_);
  }
  std::sort(lists.begin(), lists.end());
  // Siblings that go share one list, which would otherwise be swept once for each of them.
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (auto* list : lists) {
    // Freed only after the sweep, so destructors do not run while the list is half rearranged. No
    // swept list lies inside a removed tree, so freeing one leaves the others valid.
    std::vector<std::unique_ptr<SceneObject>> removed;
    std::erase_if(*list, [&](std::unique_ptr<SceneObject>& p) {
      if (!isGone(p.get())) return false;
      removed.push_back(std::move(p));
      return true;
    });
    removed.clear();  // frees the trees; handles to them go empty
  }
}

void Scene::FlushDestroyed() {
  // Destroy hooks may destroy more; those entries land in the emptied queues and are handled in
  // another round.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      NotifyDeactivated(*c);
      if (c->created_) c->OnDestroyed();
      c->object().scene().Unregister(*c);  // the frame phases must not reach it once it is freed
      NoteStructureChange();
      auto& list = c->object().components_;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    // Hooks run for the whole round before any of its objects is freed, so they can still reach
    // one another.
    for (auto& ref : objs)
      if (SceneObject* o = ref.get()) RunDestroyHooks(*o);
    RemoveObjects(objs);
  }
  if (registryHasHoles_) CompactRegistry();
}

void Scene::ReassignScene(SceneObject& o, Scene& to) {
  o.scene_ = &to;
  for (auto& c : o.components_) {
    // Read before Unregister, which takes the component off the pending list.
    const bool pending = std::find(pendingCreate_.begin(), pendingCreate_.end(), c.get()) != pendingCreate_.end();
    Unregister(*c);
    to.Append(*c);
    // A component that was created but not started gets its first frame from the new scene.
    to.firstFrameDue_ = true;
    if (pending) to.pendingCreate_.push_back(c.get());
  }
  for (auto& ch : o.children_) ReassignScene(*ch, to);
}

void Scene::TransferRoot(SceneObject& root, Scene& to) {
  NoteStructureChange();
  if (root.parent_) root.SetParent(nullptr);
  auto it = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& p) { return p.get() == &root; });
  // An object that is not among this scene's roots is left where it is.
  if (it == roots_.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  ReassignScene(root, to);
  to.roots_.push_back(std::move(owned));
}

static SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name, bool inactive) {
  for (const auto& o : list) {
    // Skipping the whole subtree loses no match: what lies below an inactive or destroyed object
    // is inactive or destroyed too.
    if (o->IsDestroyed() || (!inactive && !o->activeInHierarchy())) continue;
    if (o->name() == name) return o.get();
    if (SceneObject* f = FindIn(o->children(), name, inactive)) return f;
  }
  return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name, false); }
SceneObject* Scene::FindIncludingInactive(std::string_view name) const { return FindIn(roots_, name, true); }

std::size_t Scene::ComponentCount() const {
  // Counts the slots that are not null, which includes inactive components and destroyed ones
  // awaiting FlushDestroyed.
  return static_cast<std::size_t>(std::count_if(registry_.begin(), registry_.end(), [](auto* c) { return c; }));
}

}  // namespace jm::platform
