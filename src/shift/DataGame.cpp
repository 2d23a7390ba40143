/*
 * Writes the saved game as compact JSON and reads it back strictly, refusing the whole save when
 * one field is bad. FromJson parses the text and runs the readers in turn; the first that fails
 * leaves its reason in `problem` and stops the rest. Keys it does not ask for are ignored.
 */
#include "shift/DataGame.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

namespace jm {

using Json = nlohmann::ordered_json;

namespace {

bool ReadInt(const Json& obj, const char* key, std::int32_t& out, std::string& problem) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    problem = fmt::format("key '{}' is missing", key);
    return false;
  }
  // A whole number written as 5.0 or 1e3 is parsed as floating point and is refused here too.
  if (!it->is_number_integer()) {
    problem = fmt::format("'{}' is not an integer (found {})", key, it->type_name());
    return false;
  }
  // Each branch compares in the type the number is stored in, since a huge unsigned value read as
  // signed could look negative. 3000000000 is above 2147483647 and is refused, instead of turning
  // into some other amount in the conversion below; -5 takes the signed branch and passes.
  const bool fits = it->is_number_unsigned()
                        ? it->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                        : it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    problem = fmt::format("'{}' does not fit in 32 bits", key);
    return false;
  }
  out = it->get<std::int32_t>();
  return true;
}

// When an element is bad, `out` keeps the names read before it. FromJson then drops its local
// record, so no partial list reaches the caller.
bool ReadNames(const Json& obj, const char* key, std::vector<std::string>& out, std::string& problem) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    problem = fmt::format("key '{}' is missing", key);
    return false;
  }
  if (!it->is_array()) {
    problem = fmt::format("'{}' is not an array (found {})", key, it->type_name());
    return false;
  }
  out.clear();
  for (const auto& v : *it) {
    if (!v.is_string()) {
      problem = fmt::format("'{}' holds a {} where a name belongs", key, v.type_name());
      return false;
    }
    out.push_back(v.get<std::string>());
  }
  return true;
}

}  // namespace

std::string DataGame::ToJson() const {
  Json j = Json::object();
  j["countDay"] = countDay;
  j["playerMoney"] = playerMoney;
  j["amountWater"] = amountWater;
  j["listIdItemOwned"] = listIdItemOwned;
  // Replacing bad UTF-8 instead of throwing: a save must never fail on a name.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<DataGame> DataGame::FromJson(std::string_view text, std::string& problem) {
  const Json j = platform::JsonText::Parse<Json>(text, problem);
  if (j.is_discarded()) return std::nullopt;
  if (!j.is_object()) {
    problem = fmt::format("not a JSON object (found {})", j.type_name());
    return std::nullopt;
  }
  DataGame d;
  if (!ReadInt(j, "countDay", d.countDay, problem) || !ReadInt(j, "playerMoney", d.playerMoney, problem) ||
      !ReadInt(j, "amountWater", d.amountWater, problem) ||
      !ReadNames(j, "listIdItemOwned", d.listIdItemOwned, problem))
    return std::nullopt;
  // A default record has day 0, which ToJson would write but this check refuses, so the day must
  // be set before saving. Money and water have no such lower limit.
  if (d.countDay < 1) {
    problem = fmt::format("'countDay' is {}, but days count from 1", d.countDay);
    return std::nullopt;
  }
  return d;
}

}  // namespace jm
