#pragma once
// The main notice service: a box at the top of the screen grows in with a short
// message, stays for the given seconds and shrinks away. While one notice is on
// screen one more may wait; a later one overwrites the waiting one. The box
// animates in real time, while the busy period runs on game time. One instance,
// kept across scene loads.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class LayoutRect;
class Text;
}  // namespace jm::platform

namespace jm {

class CoreManager : public platform::Component {
 public:
  static CoreManager* Instance;

  float animDuration = 0.5f;
  float widthOffset = 50.0f;
  platform::Ref<platform::LayoutRect> rectTransform;  // the box
  platform::Ref<platform::Text> complainText;         // its text
  bool isNotifActive = false;
  std::string stringTemp;  // the waiting notice; empty means none
  float durationTemp = 0;

  // Shows the notice now, or keeps it as the waiting one while another shows.
  void ShowNotif(std::string_view message, float showDuration);
  // Shows the notice now, replacing whatever is on screen.
  void ShowPopUp(std::string_view text, float showDuration);
  void HideNotif(float delay);
  // Frees the service and shows the waiting notice, if any.
  void CheckTemp();
  void SetTempText(const std::string& msg, float duration);

  void OnCreate() override;
  // Makes the notice text's room before the first notice.
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  static constexpr std::size_t kNoticeRoom = 160;  // characters of the longest notice, markup included
  std::string shown_;  // the waiting notice while it is shown
  void Request(std::string_view message, float showDuration);
  void PopUp(std::string_view text, float showDuration);
};

}  // namespace jm
