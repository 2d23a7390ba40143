/*
 * Starts the game in stages, where a failed one ends the constructor with ok_ still false. The
 * first two can fail before the engine exists, so ok() must be true before engine() or RunFrame()
 * is used. The destructor quits, then drops the engine ahead of the registry it points to.
 */
#include "BotGame.h"

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"

namespace jm::bot {

using namespace jm::platform;

BotGame::BotGame(const BotGameConfig& config) : registry_(std::make_unique<SceneRegistry>()) {
  if (!DataFolder::Set(config.dataDir)) return;
  PrefsStore::ResetShared();
  std::string error;
  // The command line of a headless run at the default fixed step.
  const auto cl = CommandLine::Parse({"--headless", "--seed", std::to_string(config.seed), "--ads", config.ads}, error);
  if (!cl) {
    Log::Error("Bot: {}", error);
    return;
  }
  EngineConfig engineConfig;
  engineConfig.fixedFrameDt = Clock::kDefaultFixedDt;
  engineConfig.seed = config.seed;
  engineConfig.headless = true;
  engine_ = std::make_unique<Engine>(engineConfig);
  RegisterScenes(*registry_);
  engine_->SetSceneRegistry(registry_.get());
  if (InstallBackends(*engine_, *cl) != 0) return;
  ok_ = engine_->LoadScene("Gameplay");
}

BotGame::~BotGame() {
  Quit();
  engine_.reset();
  PrefsStore::ResetShared();
}

void BotGame::RunFrame() {
  engine_->RunFrame();
  ++frames_;
}

void BotGame::Quit() {
  // There is no engine when the constructor stopped early, and quit_ makes the destructor's call
  // harmless after an explicit Quit.
  if (quit_ || !engine_) return;
  quit_ = true;
  engine_->Shutdown();
}

}  // namespace jm::bot
