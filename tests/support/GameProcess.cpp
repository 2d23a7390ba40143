/*
 * Passes JM_GAME_EXECUTABLE to RunProcess; the game inherits this process's environment.
 */
#include "support/GameProcess.h"

namespace jm::test {

GameResult RunGame(const std::vector<std::string>& args, int timeoutSeconds) {
  return RunProcess(JM_GAME_EXECUTABLE, args, timeoutSeconds);
}

}  // namespace jm::test
