#pragma once
// Shows the build's version ("v0.1.0") on its first frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
}

namespace jm {

class DisplayVersion : public platform::Component {
 public:
  platform::Ref<platform::Text> versionText;
  void OnFirstFrame() override;
};

}  // namespace jm
