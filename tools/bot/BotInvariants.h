#pragma once
// The game's invariants, checked after every frame of a long run (the soak):
// the money is never negative and is always the first night's money plus every
// "Booking" line since; the night's tallies are the sums of its bookings; at
// most one visitor is current and none stays in one state beyond a bound; no
// panel stays half open or shows while closed; the ad background is never left
// open; and game time stands still only while a freezing panel or a
// full-screen ad is open. A broken invariant is kept with its frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jm::bot {

class BotInvariants {
 public:
  static constexpr double kVisitorBoundSeconds = 90;  // walking in or out, in game time
  static constexpr int kPanelBoundFrames = 45;         // an animation takes 15 frames

  BotInvariants();
  ~BotInvariants();
  BotInvariants(const BotInvariants&) = delete;
  BotInvariants& operator=(const BotInvariants&) = delete;

  void Check();
  std::uint64_t framesChecked() const { return frames_; }
  std::int64_t bookings() const { return bookings_; }
  // At most the first few of each kind, with their frame numbers.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  struct Tally {
    std::int64_t visitor = 0, bonus = 0, expense = 0, fee = 0;
  };
  void OnLine(std::string_view line);
  void CheckMoney();
  void CheckVisitors();
  void CheckPanels();
  void CheckTime();
  void Fail(const std::string& what);

  int sink_ = 0;
  std::uint64_t frames_ = 0;
  std::int64_t bookings_ = 0;
  std::int64_t expected_ = -1;  // the money the log's lines add up to; -1 before the first night
  Tally night_;
  std::unordered_map<const void*, std::pair<int, double>> visitorState_;  // state and game seconds in it
  std::unordered_map<const void*, int> panelMoving_;                       // frames opening or closing
  int adBackgroundAlone_ = 0;
  std::vector<std::string> failures_;
  std::unordered_map<std::string, int> failureKinds_;
};

}  // namespace jm::bot
