#pragma once
// Images the interface can show by name (Image::sprite): registered textures
// (generated at start-up), else "ui/<name>.png" from the runtime folder. A
// missing one is logged once and draws as a plain shape.
#include <memory>
#include <string>
#include <unordered_map>

namespace jm::platform {

class Texture;

class UiSprites {
 public:
  static void Register(const std::string& name, std::shared_ptr<Texture> texture);
  // Null when the sprite has neither a registration nor a file.
  static const Texture* Find(const std::string& name);
  static void Clear();
};

}  // namespace jm::platform
