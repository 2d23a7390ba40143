#pragma once
// Chooses and installs the engine's backends for this run (window, renderer,
// input, audio; real or headless). Returns 0, or an exit code to stop with.
namespace jm {

namespace platform {
class Engine;
}
struct CommandLine;

int InstallBackends(platform::Engine& engine, const CommandLine& cl);

}  // namespace jm
