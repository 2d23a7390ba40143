#pragma once
// Shrinks a panel to fit a screen narrower or shorter than the one it was laid
// out for (a 4:3 tablet, a short wide window): on an object stretched over the
// panel, it scales everything under it about the screen's centre so that each
// active child's rectangle stays `margin` canvas units inside the screen; never
// grows it past its authored size. The fit follows the last layout, so a
// changed screen is fitted again one frame later.
#include "platform/core/Component.h"

namespace jm {

class PanelFit : public platform::Component {
 public:
  float margin = 16;  // canvas units kept clear at the screen's edges

  void LateTick(float dt) override;
  // The scale that fits the children as they are laid out now (1 when they fit).
  float FitScale() const;
};

}  // namespace jm
