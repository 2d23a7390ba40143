#pragma once
// The screen between two nights: fades in without text when the night ends,
// shows the new day's number and fades away.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class UiGroup;
class Text;
}  // namespace jm::platform

namespace jm {

class PanelDayTransition : public platform::Component {
 public:
  platform::Ref<platform::UiGroup> canvasGroup;
  platform::Ref<platform::Text> textDay;

  void StartTransisi();
  void PlayAnimationText(int day);
  void ClosePanel();
};

}  // namespace jm
