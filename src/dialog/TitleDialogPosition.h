#pragma once
// The dialog's title: the name of the visitor being questioned. On its first
// frame it sits just above the content box; while the dialog is open it
// follows the visitor, centred above the head, kept on screen and never
// lower than the top of the content box (so no panel covers it).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class LayoutRect;
class Text;
}  // namespace jm::platform

namespace jm {

class TitleDialogPosition : public platform::CloneableComponent<TitleDialogPosition> {
 public:
  static constexpr float kHeadHeight = 1.95f;  // metres above a visitor's feet, over the hair
  static constexpr float kTopMargin = 170;     // canvas units kept clear for the HUD's top lines
  static constexpr float kGap = 12;            // canvas units between the title and the box

  platform::Ref<platform::LayoutRect> rectContent;
  float offsetY = 0;
  platform::Ref<platform::LayoutRect> rectThis;
  platform::Ref<platform::Text> titleText;  // optional: shows the visitor's name

  void OnFirstFrame() override { SetPosition(); }
  void LateTick(float dt) override;
  void SetPosition();
  // Puts the title over the current visitor's head; false when there is none in view.
  bool FollowVisitor();
};

}  // namespace jm
