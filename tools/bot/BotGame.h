#pragma once
// The real game, headless and in process, as `jagamalam --headless` builds it
// (the same backends, data and scenes), stepped one fixed frame at a time by
// whoever plays it. One per process at a time: the engine is the current one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace jm::platform {
class Engine;
class SceneRegistry;
}  // namespace jm::platform

namespace jm::bot {

struct BotGameConfig {
  std::filesystem::path dataDir;  // the preference store and settings.json
  std::uint64_t seed = 1;
  std::string ads = "fill";  // the local ad service's mode, or "off"
};

class BotGame {
 public:
  explicit BotGame(const BotGameConfig& config);
  ~BotGame();
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  // False (and logged) when the backends or the "Gameplay" scene could not start.
  bool ok() const { return ok_; }
  platform::Engine& engine() { return *engine_; }
  void RunFrame();
  std::uint64_t frames() const { return frames_; }
  // Quits as the game does: the quit hooks run and the saved game is written.
  void Quit();

 private:
  std::unique_ptr<platform::SceneRegistry> registry_;
  std::unique_ptr<platform::Engine> engine_;
  std::uint64_t frames_ = 0;
  bool ok_ = false;
  bool quit_ = false;
};

}  // namespace jm::bot
