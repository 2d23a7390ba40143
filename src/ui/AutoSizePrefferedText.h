#pragma once
// A label whose box follows its text: ChangeText sets the text (without the
// "(Clone)" of copied templates) and resizes the box to the text's preferred
// width and/or height plus margins. A box never grows past maxWidth (the text
// wraps inside it instead), and an optional plate behind the text is hidden
// while the text is empty.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Image;
class LayoutRect;
class Text;
}  // namespace jm::platform

namespace jm {

enum class AutoSizedRect { width = 0, height = 1, both = 2 };

class AutoSizePrefferedText : public platform::Component {
 public:
  platform::Ref<platform::Text> prefferedText;
  platform::Ref<platform::LayoutRect> autoSizedRectTf;
  AutoSizedRect chooseAutoSized = AutoSizedRect::width;
  float widthOffset = 0;
  float heightOffset = 0;
  float maxWidth = 0;                     // 0: no limit
  platform::Ref<platform::Image> plate;   // optional

  void ChangeText(const std::string& newText);
  // The name without every "(Clone)" in it.
  static std::string WithoutClone(std::string name);
};

}  // namespace jm
