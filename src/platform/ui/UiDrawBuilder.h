#pragma once
// Turns a layout pass into a draw list: images (colour, sprite, fill, rounded
// corners) and texts (glyph quads from the atlas), tinted by button looks and
// faded by the UiGroups above them. Elements with no area draw nothing.
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayoutPass.h"

namespace jm::platform {

class Image;
class Text;

class UiDrawBuilder {
 public:
  // pixelsPerPoint: the window's drawable pixels per point (high-DPI screens).
  static void Build(const UiLayoutPass& pass, GlyphAtlas& atlas, float pixelsPerPoint, UiDrawList& out);

 private:
  struct Context;
  static void AddImage(Context& c, const UiNode& node, const Image& image);
  static void AddText(Context& c, const UiNode& node, const Text& text);
};

}  // namespace jm::platform
