#pragma once
// The loading screen's background pictures, drawn here at start-up (nothing
// is downloaded): the graveyard under the moon, the house with its lamp lit,
// and the well in the fog. Registered as interface sprites by name.
#include <memory>
#include <string>
#include <vector>

namespace jm::platform {
class Texture;
}

namespace jm::LoadingPictures {

inline constexpr int kWidth = 640, kHeight = 360;

// Draws and registers every picture; returns their sprite names.
std::vector<std::string> Register();
// One picture by index (0..count-1), drawn anew.
std::shared_ptr<platform::Texture> Draw(int index);
int Count();

}  // namespace jm::LoadingPictures
