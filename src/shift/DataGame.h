#pragma once
// The saved game: one compact JSON object with exactly the keys countDay,
// playerMoney, amountWater and listIdItemOwned, in that order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jm {

class DataGame {
 public:
  std::int32_t countDay = 0;
  std::int32_t playerMoney = 0;
  std::int32_t amountWater = 0;
  std::vector<std::string> listIdItemOwned;

  std::string ToJson() const;
  // The record in `text`, or nothing with `problem` saying what is wrong: not
  // JSON, not an object, a key missing, a value of the wrong type or out of range.
  static std::optional<DataGame> FromJson(std::string_view text, std::string& problem);
};

}  // namespace jm
