/*
 * Hashes the current scene and logs it on frames divisible by every_, which the constructor keeps
 * above zero.
 */
#include "content/StateHashLog.h"

#include "content/StateHash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jm {

void StateHashLog::OnEndFrame() {
  platform::Engine& engine = platform::Engine::Current();
  if (engine.clock().frame() % every_ != 0) return;
  platform::Log::Info("State hash: {}", StateHash::Text(StateHash::Of(engine.scene())));
}

}  // namespace jm
