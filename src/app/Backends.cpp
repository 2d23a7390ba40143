#include "app/Backends.h"

#include "app/CommandLine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jm {

int InstallBackends(platform::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) platform::Log::Warning("No window backend is built in yet; running headless");
  // Headless and offscreen runs never touch a sound device.
  platform::AudioConfig audio;
  audio.backend = cl.headless || cl.offscreen ? platform::AudioBackendKind::Headless : platform::AudioBackendKind::Device;
  engine.AddService<platform::Audio>(audio);
  return 0;
}

}  // namespace jm
