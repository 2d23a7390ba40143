#pragma once
// One of the game's own house ads, as authored in data/house_ads.json: texts,
// colours and the shape of its emblem, drawn with the interface toolkit.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace jm::platform {

enum class HouseAdShape { Circle, Square, Pill };

struct HouseAd {
  std::string id;
  std::string title;
  std::string body;
  Color background{0.1f, 0.2f, 0.3f, 1};
  Color accent{1, 0.8f, 0.2f, 1};
  Color textColor = Color::White();
  HouseAdShape shape = HouseAdShape::Circle;

  // Reads the set from a JSON file; a missing or bad file, or a bad entry,
  // logs what is wrong and falls back to one built-in ad, so there is always one.
  static std::vector<HouseAd> LoadSet(const std::string& path);
  static HouseAd BuiltIn();
};

}  // namespace jm::platform
