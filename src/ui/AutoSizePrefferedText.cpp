/*
 * Sets a label's text and fits its box to it. Width is settled before height, because the height
 * depends on where the text wraps within that width.
 */
#include "ui/AutoSizePrefferedText.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace jm {

std::string AutoSizePrefferedText::WithoutClone(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  // Searches from the start again after each removal, so "Lamp(Clone)(Clone)" comes out as "Lamp".
  for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  return name;
}

void AutoSizePrefferedText::ChangeText(const std::string& newText) {
  platform::Text* text = prefferedText.get();
  if (!text) return;
  platform::LayoutRect* rect = autoSizedRectTf.get();
  // Starts from the present size so that an axis not chosen for sizing keeps its value.
  platform::Vec2 size = rect ? rect->size : platform::Vec2(0);
  text->text = WithoutClone(newText);
  const bool sizeWidth = chooseAutoSized != AutoSizedRect::height;
  const bool sizeHeight = chooseAutoSized != AutoSizedRect::width;
  if (sizeWidth) {
    size.x = text->preferredWidth() + widthOffset;
    // The limit includes the margin: with maxWidth 200 and widthOffset 20, a text preferring 250
    // gets a box of 200, and its height is measured at 180.
    if (maxWidth > 0) size.x = std::min(size.x, maxWidth);
  }
  // The height of the text wrapped in the width the box now has.
  if (sizeHeight) size.y = text->LayoutIn({std::max(1.0f, size.x - widthOffset), 1e6f}).size().y + heightOffset;
  if (rect) rect->size = size;
  if (platform::Image* p = plate.get()) p->SetEnabled(!text->text.empty());
}

}  // namespace jm
