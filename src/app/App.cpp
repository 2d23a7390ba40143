/*
 * Runs one whole game session from an argument list. The parsed command line first feeds
 * process-wide state (log file, data folder, developer keys, requested view), then the engine, its
 * scene registry and its backends, and last the first scene. A step that fails returns its exit
 * code at once, so Run is reached only with a scene loaded.
 */
#include "app/App.h"

#include <cstdio>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/Scenes.h"
#include "content/StateHashLog.h"
#include "content/VisitorLookCamera.h"
#include "events/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneRegistry.h"
#include "platform/store/DataFolder.h"
#include "platform/window/Application.h"

#ifndef JM_VERSION
#define JM_VERSION "0.0.0"
#endif

namespace jm {

using namespace jm::platform;

int RunApp(const std::vector<std::string>& args) {
  std::string error;
  const auto cl = CommandLine::Parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "jagamalam: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  if (cl->help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("jagamalam %s\n", JM_VERSION);
    return 0;
  }
  if (cl->logFile && !Log::OpenFile(*cl->logFile)) {
    std::fprintf(stderr, "jagamalam: cannot open the log file '%s'\n", cl->logFile->c_str());
    return 2;
  }
  Application::SetVersionText(JM_VERSION);
  if (!DataFolder::Set(cl->dataDir ? std::filesystem::path(*cl->dataDir) : DataFolder::Default())) return 2;
  Log::Info("Runtime files: {}", RuntimeDir().empty() ? std::string("the app package") : RuntimeDir().string());

  EventManager::devKeys = cl->devKeys;
  if (cl->camera) VisitorLookCamera::requestedView = cl->camera;
  EngineConfig config;
  const bool realtime = !cl->headless && !cl->fixedDt;
  // An explicit --fixed-dt wins in either mode. Without it a windowed run gets 0.0 and a headless
  // one Clock::kDefaultFixedDt; --offscreen without --headless counts as realtime here.
  config.fixedFrameDt = cl->fixedDt ? *cl->fixedDt : (realtime ? 0.0 : Clock::kDefaultFixedDt);
  config.seed = cl->seed;
  config.maxFrames = cl->frames;
  config.headless = cl->headless;
  Engine engine(config);

  SceneRegistry registry;
  RegisterScenes(registry);
  // The engine is handed a pointer, so the registry has to stay alive while scenes are loaded and
  // run.
  engine.SetSceneRegistry(&registry);

  const int backendStatus = InstallBackends(engine, *cl);
  if (backendStatus != 0) return backendStatus;
  if (cl->stateHashEvery > 0) engine.AddService<StateHashLog>(cl->stateHashEvery);

  const std::string scene = cl->scene.value_or(kDefaultScene);
  if (!engine.LoadScene(scene)) {
    std::fprintf(stderr, "jagamalam: unknown scene '%s' (known: %s)\n", scene.c_str(), registry.NameList().c_str());
    return 2;
  }
  const int code = engine.Run();
  Log::CloseFile();
  return code;
}

}  // namespace jm
