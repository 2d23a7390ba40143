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
  roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent && &parent->scene() != this) {
    Log::Error("CreateObject: parent '{}' belongs to another scene; created at the root", parent->name());
    parent = nullptr;
  }
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  ref.parent_ = parent;
  ref.activeInHierarchy_ = !parent || parent->activeInHierarchy();
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  return ref;
}

SceneObject& Scene::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& copies) {
  SceneObject& dst = CreateObject(src.name(), parent);
  dst.tag_ = src.tag_;
  dst.layer_ = src.layer_;
  dst.transform_.SetLocalPosition(src.transform_.localPosition());
  dst.transform_.SetLocalRotation(src.transform_.localRotation());
  dst.transform_.SetLocalScale(src.transform_.localScale());
  dst.activeSelf_ = src.activeSelf_;
  dst.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy());
  map.Add(&src, &dst);
  for (const auto& c : src.components_) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      Log::Warning("Instantiate: a component of '{}' cannot be copied and was left out", src.name());
      continue;
    }
    copy->enabled_ = c->enabled_;
    map.Add(c.get(), copy.get());
    copies.push_back(copy.get());
    dst.Attach(std::move(copy));
  }
  for (const auto& ch : src.children_)
    if (!ch->IsDestroyed()) CloneTree(*ch, &dst, map, copies);
  return dst;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  BeginBatch();
  CloneMap map;
  std::vector<Component*> copies;
  SceneObject& copy = CloneTree(original, parent, map, copies);
  copy.SetName(original.name() + "(Clone)");
  for (Component* c : copies)
    if (auto* hook = dynamic_cast<ClonedHook*>(c)) hook->OnCloned(map);
  EndBatch();
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  BeginBatch();
  SceneObject& copy = Instantiate(original, parent);
  copy.transform().SetPositionAndRotation(position, rotation);
  EndBatch();
  return copy;
}

void Scene::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) FlushCreated();
}

void Scene::Register(Component& c) {
  registry_.push_back(&c);
  if (InBatch() || !c.object().activeInHierarchy())
    pendingCreate_.push_back(&c);
  else
    Create(c);
}

void Scene::Unregister(Component& c) {
  auto it = std::find(registry_.begin(), registry_.end(), &c);
  if (it != registry_.end()) {
    *it = nullptr;
    registryHasHoles_ = true;
  }
  std::erase(pendingCreate_, &c);
}

void Scene::Create(Component& c) {
  if (c.created_ || c.destroyed_) return;
  c.created_ = true;
  c.OnCreate();
  if (c.enabled_ && !c.destroyed_ && c.object().activeInHierarchy()) NotifyActivated(c);
}

void Scene::NotifyActivated(Component& c) {
  if (c.activeNotified_) return;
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
      if (!InBatch())
        Create(c);
      else if (std::find(pendingCreate_.begin(), pendingCreate_.end(), &c) == pendingCreate_.end())
        pendingCreate_.push_back(&c);
    } else if (c.enabled_) {
      NotifyActivated(c);
    }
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
    Engine::Current().routines().StopAllOf(&c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    SceneObject& ch = *o.children_[i];
    if (ch.activeInHierarchy_) DeactivateTree(ch);
  }
}

void Scene::FlushCreated() {
  if (InBatch()) return;
  // Components of inactive objects leave the list: ActivateTree creates them
  // when their object first becomes active. Creation hooks may add more.
  while (!pendingCreate_.empty()) {
    std::vector<Component*> pending;
    pending.swap(pendingCreate_);
    for (Component* c : pending)
      if (c->object().activeInHierarchy()) Create(*c);
  }
}

void Scene::RunFirstFrames() {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->created_ && !c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->OnFirstFrame();
    }
  }
}

void Scene::RunTicks(float dt) {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->started_ && c->Uses(Component::kNoTick) && c->IsActiveAndEnabled())
      c->Tick(dt);
}

void Scene::RunLateTicks(float dt) {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->started_ && c->Uses(Component::kNoLateTick) && c->IsActiveAndEnabled())
      c->LateTick(dt);
}

void Scene::RunPhysicsTicks(float fixedDt) {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->started_ && c->Uses(Component::kNoPhysicsTick) && c->IsActiveAndEnabled())
      c->PhysicsTick(fixedDt);
}

void Scene::RunAppQuit() {
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = registry_[i]; c && c->created_ && c->IsActiveAndEnabled()) c->OnAppQuit();
}

void Scene::StopComponent(Component& c) {
  c.destroyed_ = true;
  Engine::Current().routines().StopAllOf(&c);
  Engine::Current().scheduler().CancelAllOf(&c);
}

void Scene::MarkDestroyed(SceneObject& o) {
  o.destroyed_ = true;
  for (auto& c : o.components_) StopComponent(*c);
  for (auto& ch : o.children_) MarkDestroyed(*ch);
}

void Scene::Destroy(SceneObject& o) {
  if (o.destroyed_) return;
  MarkDestroyed(o);
  destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Scene::Destroy(Component& c) {
  if (c.destroyed_) return;
  StopComponent(c);
  destroyComponents_.push_back(Ref<Component>(c));
}

void Scene::RunDestroyHooks(SceneObject& o) {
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

void Scene::FlushDestroyed() {
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      NotifyDeactivated(*c);
      if (c->created_) c->OnDestroyed();
      Unregister(*c);  // the frame phases must not reach it once it is freed
      auto& list = c->object().components_;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objs)
      if (SceneObject* o = ref.get()) RunDestroyHooks(*o);
    for (auto& ref : objs)
      if (SceneObject* o = ref.get()) RemoveObject(*o);
  }
  if (registryHasHoles_) {
    std::erase(registry_, nullptr);
    registryHasHoles_ = false;
  }
}

void Scene::ReassignScene(SceneObject& o, Scene& to) {
  o.scene_ = &to;
  for (auto& c : o.components_) {
    const bool pending = std::find(pendingCreate_.begin(), pendingCreate_.end(), c.get()) != pendingCreate_.end();
    Unregister(*c);
    to.registry_.push_back(c.get());
    if (pending) to.pendingCreate_.push_back(c.get());
  }
  for (auto& ch : o.children_) ReassignScene(*ch, to);
}

void Scene::TransferRoot(SceneObject& root, Scene& to) {
  if (root.parent_) root.SetParent(nullptr);
  auto it = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  ReassignScene(root, to);
  to.roots_.push_back(std::move(owned));
}

static SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name, bool inactive) {
  for (const auto& o : list) {
    if (o->IsDestroyed() || (!inactive && !o->activeInHierarchy())) continue;
    if (o->name() == name) return o.get();
    if (SceneObject* f = FindIn(o->children(), name, inactive)) return f;
  }
  return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name, false); }
SceneObject* Scene::FindIncludingInactive(std::string_view name) const { return FindIn(roots_, name, true); }

std::size_t Scene::ComponentCount() const {
  return static_cast<std::size_t>(std::count_if(registry_.begin(), registry_.end(), [](auto* c) { return c; }));
}

}  // namespace jm::platform
