#pragma once
// A measuring tool: raised to the inspection pose, it reads the visitor under
// the crosshair about once a second, shows the reading (with the tool's own
// error band) and says whether the true value is within the normal bounds.
// Each tool says only what it reads and how it shows it.
#include "items/ItemRaise.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
}

namespace jm {

class GameData;
class NpcController;

class ItemMeasure : public ItemRaise {
 public:
  static constexpr const char* kReadingPath = "Display/Reading";
  static constexpr const char* kDetailPath = "Display/Detail";

  platform::Fresh<platform::Ref<platform::Text>> textDetail;  // found on the item's display
  platform::Color colorDefault{0.85f, 0.9f, 0.85f, 1};
  platform::Color colorGreen{0.3f, 0.95f, 0.4f, 1};
  platform::Color colorRed{1.0f, 0.3f, 0.25f, 1};

  void OnCreate() override;
  void OnFirstFrame() override;
  // The display is seen only in the hand: world text draws over walls.
  void OnHoldChanged(bool held) override;
  virtual void SetTextNotFound();
  static void SetColor(platform::Text& text, const platform::Color& color);

 protected:
  ItemMeasure() = default;
  ItemMeasure(const ItemMeasure&) = default;

  // The text that shows the number read.
  virtual platform::Ref<platform::Text>& Reading() = 0;
  // Shows one reading of `npc`; it stays up for a second.
  virtual void ShowReading(const NpcController& npc) = 0;
  // Ends the shown reading; returns how long to settle before the next one.
  virtual double EndReading() { return 0; }
  // The bounds of the shift, or null outside one.
  static const GameData* Bounds();
  void ShowVerdict(bool normal);
  // Raised, it reads until lowered; either way it ends showing no reading.
  void OnPoseReached(bool raised) override;
  void OnPutAway() override { SetTextNotFound(); }

 private:
  platform::Routine CheckTemperature();
};

}  // namespace jm
