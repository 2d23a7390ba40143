#pragma once
// Standard easing curves: t in [0, 1] to eased progress (0 at 0, 1 at 1).
namespace jm::platform {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack,
  OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace jm::platform
