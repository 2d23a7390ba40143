#pragma once
// The holdable items as the game in progress needs them: whether a name is an
// item of this game (a saved list may name one that is not) and a new one of
// that name put down. The items' folder keeps the templates behind it
// (items/ItemTemplateShelf), so the owned-item list stays a list of names here.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace jm::platform {
class SceneObject;
}

namespace jm {

class GameManager;

class ItemShelf : public platform::Component {
 public:
  virtual bool Knows(const GameManager& gm, const std::string& name) const = 0;
  // A copy of the first of the game manager's templates of that name, at `at`,
  // landing without impact sounds for `settleSeconds`; null when none is of that name.
  virtual platform::SceneObject* PutDown(GameManager& gm, const std::string& name, platform::Vec3 at,
                                         double settleSeconds) const = 0;
};

}  // namespace jm
