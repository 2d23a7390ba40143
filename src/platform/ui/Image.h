#pragma once
#include <string>

#include "platform/ui/UiGraphic.h"

namespace jm::platform {

enum class ImageFill { Simple, Horizontal, Vertical, Radial };

class Image : public UiGraphic<Image> {
 public:
  std::string sprite;  // texture name; empty draws a plain rectangle
  ImageFill fill = ImageFill::Simple;
  float fillAmount = 1.0f;
  float cornerRadius = 0.0f;
};

}  // namespace jm::platform
