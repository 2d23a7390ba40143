#pragma once
// A button that opens a web link in the browser (http and https only; the
// application's opener never goes through a shell).
#include <string>

#include "platform/core/Component.h"

namespace jm {

class CreditButton : public platform::Component {
 public:
  // True when the link was handed to the browser.
  bool GoToUrl(const std::string& url);
};

}  // namespace jm
