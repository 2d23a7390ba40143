#pragma once
// The first night teaches itself: a short hint in a box at the left of the
// screen the first time each thing happens (the anomaly board pointed out as
// the night starts, a visitor waiting at the counter, the first question, a
// tool in hand, a reading, a verdict and what it paid, the clock's first
// warning, a night event, the bed). Each is shown once, ever: the ids shown are
// kept in the preference store ("HintsShown"), and the settings' "hints" switch
// turns them all off. Hints queue one after another and stay up a few seconds
// of real time (a stopped clock does not hold them); while a panel other than
// the dialog is open they wait hidden, so they never cover its title.
// Each shown hint logs "Hint: <id>".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace jm::platform {
class Scene;
class SceneObject;
class Text;
}  // namespace jm::platform

namespace jm {

class NpcController;

class OnboardingHints : public platform::Component {
 public:
  static constexpr const char* kStoreKey = "HintsShown";
  static constexpr double kShowSeconds = 7;
  static constexpr double kBoardDelay = 2;  // after the night starts

  platform::Ref<platform::SceneObject> box;
  platform::Ref<platform::Text> text;

  // Builds the hint box (hidden) on its own canvas, over the panels.
  static OnboardingHints& Build(platform::Scene& scene);
  // The text of a hint id (empty for an unknown id).
  static std::string_view TextOf(const std::string& id);

  void OnFirstFrame() override;
  void Tick(float dt) override;

  // Queues the hint `id` (with `text`) unless it was shown before or hints are off.
  // Watched every frame: the text is copied only when the hint is queued.
  void Reach(const std::string& id, std::string_view text);
  bool WasShown(const std::string& id) const;
  const std::string& showing() const { return showing_; }

 private:
  void Watch();
  void WatchVerdict();
  platform::Routine ShowQueue();
  void Remember(const std::string& id);

  // Hints waiting their turn, in kept slots (a ring): each hint waits at most
  // once at a time, so there is a slot for every hint; their strings' room is
  // made on the first frame and queuing one allocates nothing.
  struct Waiting {
    std::string id, text;
  };
  static constexpr std::size_t kSlots = 9;
  bool IsWaiting(const std::string& id) const;
  void ClearQueue() { queueSize_ = 0; }

  std::vector<std::string> shown_;
  std::array<Waiting, kSlots> queue_;
  std::size_t queueHead_ = 0, queueSize_ = 0;
  std::string showing_;
  std::string storeList_;    // the shown ids as the preference store keeps them
  std::string verdictText_;  // the verdict hint, written with its amount
  platform::RoutineId runner_;
  platform::Ref<NpcController> watched_;  // the visitor waiting last frame
  int income_ = 0, fees_ = 0;
  double started_ = -1;
};

}  // namespace jm
