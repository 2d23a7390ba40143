#pragma once
// Runs the built game as a child process (end-to-end tests).
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace jm::test {

using GameResult = ProcessResult;

// Runs the game with the given arguments; no shell is involved.
GameResult RunGame(const std::vector<std::string>& args, int timeoutSeconds = 120);

}  // namespace jm::test
