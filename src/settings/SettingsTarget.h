#pragma once
// A part of the running game that applied settings change: the settings screen
// finds every one in its scene (inactive ones too) as it applies them. The
// player's camera takes the inverted look, the lightning the scare level, the
// frame-rate display whether it shows; each overrides what concerns it. Those
// parts live above the settings, which reach them only through this.
#include "settings/ScareIntensity.h"

namespace jm {

class SettingsTarget {
 public:
  virtual ~SettingsTarget() = default;
  virtual void ApplyInvertY(bool /*invert*/) {}
  virtual void ApplyScareLevel(ScareLevel /*level*/) {}
  virtual void ApplyShowFps(bool /*show*/) {}
};

}  // namespace jm
