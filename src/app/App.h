#pragma once
#include <string>
#include <vector>

namespace jm {

// Runs the game with the given arguments (without the program name); returns
// the process exit code: 0 on a normal quit, 2 for a bad command line or scene.
int RunApp(const std::vector<std::string>& args);

}  // namespace jm
