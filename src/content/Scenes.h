#pragma once
namespace jm {

namespace platform {
class SceneRegistry;
}

// The scene a plain start opens.
inline constexpr const char* kDefaultScene = "MainMenu";

// Registers every authored scene's builder.
void RegisterScenes(platform::SceneRegistry& registry);

}  // namespace jm
