#pragma once
// What the spirit scanner's view reads. Every visitor carries a spirit trace
// the scanner senses: strong around the possessed and ghosts, faint in a
// troubled (suspicious) soul, weak in an ordinary one, and every reading is
// noisy. It tells the haunted from the ordinary most of the time, never
// which kind of haunting (the pulse and the temperature tell that), and its
// middle band is ambiguous, so it points at whom to measure, not the verdict.
#include <string>
#include <vector>

#include "npc/NpcEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace jm::platform {
class Text;
class Image;
}  // namespace jm::platform

namespace jm {

class NpcController;

class ScannerMaskView : public platform::Component {
 public:
  static constexpr int kStrong = 60;  // at or above: "Kuat"
  static constexpr int kFaint = 35;   // at or above: "Samar"; below: "Tidak Ada"
  static constexpr int kNoise = 10;   // each reading strays this far either way

  platform::Ref<platform::Text> textReading;  // "Jejak Gaib: 72%"
  platform::Ref<platform::Text> textWord;     // the band in words
  platform::Ref<platform::Image> bar;         // the level as a filled bar
  float range = 8;                            // metres the scanner senses
  float interval = 0.5f;                      // seconds between readings

  void OnActivated() override;
  // The last level read, or -1 while nothing is sensed.
  int lastLevel() const { return lastLevel_; }
  // The visitor's steady trace, drawn once per visit.
  int TraceOf(const NpcController& npc);
  static int DrawTrace(NpcType type);
  static const char* WordFor(int level);

 private:
  platform::Routine Scan();
  void ShowNothing();
  void Show(int level);
  NpcController* Sensed() const;
  struct Seen {
    platform::Ref<NpcController> npc;
    std::string name;
    int trace = 0;
  };
  std::vector<Seen> seen_;
  int lastLevel_ = -1;
};

}  // namespace jm
