#pragma once
// Numbered places for copies kept aside: "<base>.bad", "<base>.bad2", ... up to a
// limit. Serves both the store's file and the saved-game entries inside it, so
// both number and drop the same way.
#include <functional>
#include <string>

namespace jm::platform {

class AsideSlots {
 public:
  struct Ops {
    std::function<bool(const std::string& name)> taken;
    std::function<bool(const std::string& from, const std::string& to)> move;
    std::function<bool(const std::string& name)> drop;
  };

  // The slot at `index`: 0 is "<base>.bad", 1 is "<base>.bad2", ...
  static std::string Name(const std::string& base, int index);
  // The slot a new copy goes to: the first free one; when all `limit` are taken
  // the oldest (".bad") is dropped, the others move down one place (logged), and
  // the last is returned. Empty when the slots could not be made free.
  static std::string Next(const std::string& base, int limit, const Ops& ops);
};

}  // namespace jm::platform
