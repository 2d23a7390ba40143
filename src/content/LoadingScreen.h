#pragma once
// The scene loader and its loading screen, built with the first scene and kept
// across every later one.
namespace jm::platform {
class Scene;
}

namespace jm {

class ASyncSceneLoader;

// Builds the loader unless one already runs; returns the running one or the new one.
ASyncSceneLoader& BuildSceneLoader(platform::Scene& scene);

}  // namespace jm
