#pragma once
// A panel that opens and closes itself (the game's panels animate, see
// ui/PanelAnimation). The settings screen opens and closes its own panel
// through it, and shows or hides the panel's object when it has none.
namespace jm {

class ScreenPanel {
 public:
  virtual ~ScreenPanel() = default;
  virtual void SetPanel(bool open) = 0;
  // From the start of its opening until its closing starts.
  virtual bool isOpen() const = 0;
};

}  // namespace jm
