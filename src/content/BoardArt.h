#pragma once
// The boards' icons, drawn in code like the item icons: one per sign a visitor
// can show, and one per visitor type.
#include <memory>
#include <string>
#include <vector>

namespace jm::platform {
class Texture;
}

namespace jm {

class BoardArt {
 public:
  // Every kind an icon is drawn for ("fever", "pulse_none", "type_ghost", ...).
  static const std::vector<std::string>& Kinds();
  // A 64 x 64 icon; an unknown kind gets a plain question mark.
  static std::shared_ptr<platform::Texture> Icon(const std::string& kind);
  // Registers every icon as the interface sprite "board_<kind>".
  static void RegisterSprites();
  static std::string SpriteName(const std::string& kind) { return "board_" + kind; }
};

}  // namespace jm
