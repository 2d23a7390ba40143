#pragma once
// A text element. The string may carry the rich-text subset the game's texts use.
#include <string>

#include "platform/ui/UiGraphic.h"

namespace jm::platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public UiGraphic<Text> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  bool wrap = true;
};

}  // namespace jm::platform
