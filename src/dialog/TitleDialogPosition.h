#pragma once
// Keeps the dialog's title just above its content box.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class LayoutRect;
}

namespace jm {

class TitleDialogPosition : public platform::CloneableComponent<TitleDialogPosition> {
 public:
  platform::Ref<platform::LayoutRect> rectContent;
  float offsetY = 0;
  platform::Ref<platform::LayoutRect> rectThis;

  void OnFirstFrame() override { SetPosition(); }
  void SetPosition();
};

}  // namespace jm
