#pragma once
// One question the practitioner can ask; its answers are DialogLines of kind Answer.
#include <string>

namespace jm {

struct DialogQuestion {
  std::string id;    // the key answers refer to, e.g. "tidur"
  std::string text;  // the button's text

  bool operator==(const DialogQuestion&) const = default;
};

}  // namespace jm
