#include "app/Backends.h"

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"

namespace jm {

int InstallBackends(platform::Engine& engine, const CommandLine& cl) {
  // Physics first: navigation builds from the colliders of each scene as it loads.
  engine.AddService<platform::Physics>(platform::PhysicsSettings{.dumpOnSceneLoad = cl.dumpPhysics});
  engine.AddService<platform::Navigation>(true).SetDumpOnSceneLoad(cl.dumpPhysics);
  if (!cl.headless) platform::Log::Warning("No window backend is built in yet; running headless");
  return 0;
}

}  // namespace jm
