#pragma once
// A stretch of text with one style, the output of the rich-text parser.
#include <string>

#include "platform/core/Math.h"

namespace jm::platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  Color color = Color::White();
  float size = 36;  // canvas units
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;  // UTF-8; may hold '\n'
  TextStyle style;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace jm::platform
