/*
 * Hands the link to the application's opener and returns its answer unchanged.
 */
#include "ui/CreditButton.h"

#include "platform/window/Application.h"

namespace jm {

bool CreditButton::GoToUrl(const std::string& url) { return platform::Application::OpenLink(url); }

}  // namespace jm
