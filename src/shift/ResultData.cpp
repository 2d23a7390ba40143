/*
 * Zeroes all four tallies together, so no amount carries over.
 */
#include "shift/ResultData.h"

namespace jm {

void ResultData::ResetData() {
  expenseCost = 0;
  feeCost = 0;
  visitorIncome = 0;
  bonusIncome = 0;
}

}  // namespace jm
