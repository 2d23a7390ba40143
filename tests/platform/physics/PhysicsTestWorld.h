/*
 * Builds a seeded engine with one physics service and fills its scene with boxes that tests then
 * run frame by frame. Colliders are created after their object has its layer and position. Hook
 * recorders on those objects keep the order of physics events as text and can pass each one on to
 * a callback.
 */
#pragma once
// A headless engine with a physics service, and small builders for test scenes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace jm::test {

using namespace jm::platform;

// Writes down every physics hook it receives, as "enter X", "exit X", "contact X".
class HookRecorder : public Component {
 public:
  void OnVolumeEnter(Collider& other) override { Note("enter", other, onEnter); }
  void OnVolumeExit(Collider& other) override { Note("exit", other, onExit); }
  void OnContact(const Contact& c) override {
    contacts.push_back(c);
    Note("contact", *c.other, onContact);
  }
  int Count(const std::string& line) const {
    int n = 0;
    // The whole line must match, so "contact Crate3" does not count "contact Crate30".
    for (const auto& l : lines) n += l == line;
    return n;
  }
  std::vector<std::string> lines;
  std::vector<Contact> contacts;
  std::function<void(Collider&)> onEnter, onExit, onContact;

 private:
  void Note(const char* what, Collider& other, const std::function<void(Collider&)>& fn) {
    lines.push_back(std::string(what) + " " + other.object().name());
    // The callback runs after the line is stored, so it can already see its own event in the list.
    if (fn) fn(other);
  }
};

struct PhysicsTestWorld {
  // The engine is declared before the physics reference and so is constructed first; swapping the
  // two members would add the service to an engine that does not exist yet.
  explicit PhysicsTestWorld(PhysicsSettings settings = {}) : physics(engine.AddService<Physics>(settings)) {}

  SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size, const char* layer = "Default") {
    SceneObject& o = engine.scene().CreateObject(name);
    o.SetLayer(Layers::NameToLayer(layer));
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  // Centred at -0.5 and 1 m thick, the floor has its top at y = 0, which the tests' heights rely
  // on.
  SceneObject& Floor(float size = 40) { return Box("Floor", {0, -0.5f, 0}, {size, 1, size}, "Static"); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }

  Engine engine{[] {
    EngineConfig c;
    c.seed = 1;
    return c;
  }()};
  Physics& physics;
};

}  // namespace jm::test
