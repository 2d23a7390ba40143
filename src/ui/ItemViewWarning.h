#pragma once
// One row of the warning board: a night event's title, what to do about it,
// and the money won by stopping it or lost when it runs its course.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace jm::platform {
class Text;
}

namespace jm {

class ItemViewWarning : public platform::CloneableComponent<ItemViewWarning>, public platform::ClonedHook {
 public:
  ItemViewWarning() = default;

  platform::Ref<platform::Text> textTitle;
  platform::Ref<platform::Text> textDescription;
  platform::Ref<platform::Text> textReward;

  void SetUp(const std::string& title, const std::string& desc, std::int32_t reward, std::int32_t penalty);
  // "Hadiah Yang Didapat", then the success and failure lines in dark green and dark red.
  static std::string RewardText(std::int32_t reward, std::int32_t penalty);
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace jm
