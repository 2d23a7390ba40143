#pragma once
// The night's money tallies. Each counts the full amounts booked in one night,
// also when the money itself was held at 0, and stops at the largest 32-bit value.
#include <cstdint>

namespace jm {

class ResultData {
 public:
  std::int32_t expenseCost = 0;    // shop purchases
  std::int32_t feeCost = 0;        // wrong verdicts, the faint fee, event penalties
  std::int32_t visitorIncome = 0;  // right verdicts
  std::int32_t bonusIncome = 0;    // event rewards, rewarded-ad money

  void ResetData();
};

}  // namespace jm
