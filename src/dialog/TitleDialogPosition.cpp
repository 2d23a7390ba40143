#include "dialog/TitleDialogPosition.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRect.h"

namespace jm {

void TitleDialogPosition::SetPosition() {
  rectThis = object().GetComponent<platform::LayoutRect>();
  platform::LayoutRect* self = rectThis.get();
  const platform::LayoutRect* content = rectContent.get();
  if (!self || !content) return;
  // Offsets run y down, so "above by height + offsetY" is a negative offset.
  const float height = content->rect().height > 0 ? content->rect().height : content->size.y;
  self->offset = {content->offset.x, -(height + offsetY)};
}

}  // namespace jm
