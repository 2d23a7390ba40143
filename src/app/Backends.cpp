#include "app/Backends.h"

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiService.h"

namespace jm {

int InstallBackends(platform::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) platform::Log::Warning("No window backend is built in yet; running headless");
  engine.AddService<platform::UiService>(engine);
  return 0;
}

}  // namespace jm
