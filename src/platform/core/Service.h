#pragma once
// An engine facility (physics, navigation, input, rendering, audio, UI, ...).
// The engine calls each phase hook on every service in the order they were
// added; see Engine::RunFrame for where each phase falls in the frame.
namespace jm::platform {

class Scene;

class Service {
 public:
  virtual ~Service() = default;
  virtual void OnBeginFrame() {}               // input and window events
  virtual void OnFixedStep(double /*dt*/) {}   // after the components' physics ticks
  virtual void OnUpdate(double /*dt*/) {}      // after the components' frame ticks
  // After timed routines and scheduled calls (tweens), with game and real time.
  virtual void OnAnimate(double /*dt*/, double /*unscaledDt*/) {}
  virtual void OnLateUpdate(double /*dt*/) {}  // after the late ticks
  virtual void OnInterface() {}                // interface layout and pointer events
  virtual void OnRender() {}
  virtual void OnAudio() {}
  virtual void OnEndFrame() {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  // A scene built behind a loading screen, before its creation hooks run:
  // called once per frame until it returns true (work may go on beside the
  // main loop meanwhile). Scenes built at once skip it.
  virtual bool OnScenePreparing(Scene& /*scene*/) { return true; }
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnQuit() {}
};

}  // namespace jm::platform
