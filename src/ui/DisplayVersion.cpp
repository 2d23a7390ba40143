/*
 * Writes the application's version behind a "v" once, on the first frame, if there is a text to
 * hold it.
 */
#include "ui/DisplayVersion.h"

#include "platform/ui/Text.h"
#include "platform/window/Application.h"

namespace jm {

void DisplayVersion::OnFirstFrame() {
  if (platform::Text* t = versionText.get()) t->text = "v" + platform::Application::VersionText();
}

}  // namespace jm
