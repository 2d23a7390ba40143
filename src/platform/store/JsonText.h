#pragma once
// Every JSON text the game reads goes through here: a cheap scan of the bytes
// refuses a text nested deeper than kMaxDepth before the parser sees it (a deep
// value would otherwise exhaust the stack when copied or destroyed), then the
// parser runs without exceptions. The game's own files nest a few levels.
// Parse and NumberIn take the JSON type as a template argument: the file that
// parses includes <nlohmann/json.hpp>, this header does not.
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace jm::platform {

class JsonText {
 public:
  static constexpr int kMaxDepth = 64;

  // The deepest nesting of arrays and objects in `text`, counting no further
  // than limit + 1. Strings (and, with `comments`, comments) are skipped.
  static int Depth(std::string_view text, int limit, bool comments = false);

  // The parsed value, or a discarded one with `problem` saying why ("nested
  // deeper than 64 levels", "not valid JSON"). Keys found twice in the top
  // object go to `duplicates` when given (the last one wins, as before).
  template <typename Json>
  static Json Parse(std::string_view text, std::string& problem, bool comments = false,
                    std::vector<std::string>* duplicates = nullptr) {
    if (Depth(text, kMaxDepth, comments) > kMaxDepth) {
      problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return Json(Json::value_t::discarded);
    }
    Json j;
    if (duplicates) {
      std::set<std::string> seen;
      typename Json::parser_callback_t cb = [&](int depth, typename Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !seen.insert(parsed.template get<std::string>()).second)
          duplicates->push_back(parsed.template get<std::string>());
        return true;
      };
      j = Json::parse(text, cb, false, comments);
    } else {
      j = Json::parse(text, nullptr, false, comments);
    }
    if (j.is_discarded()) problem = "not valid JSON";
    return j;
  }

  // True when `v` is a number within lo..hi (both included); `out` gets it.
  template <typename Json, typename T>
  static bool NumberIn(const Json& v, T lo, T hi, T& out) {
    if (!v.is_number()) return false;
    const double d = v.template get<double>();
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return false;
    if (std::is_integral_v<T> && !v.is_number_integer()) return false;
    out = static_cast<T>(d);
    return true;
  }
};

}  // namespace jm::platform
