#pragma once
// The ways a player learns round the house and the yard, and how to keep clear
// of the pig demon on them. The store room's door is locked, to the player and
// to the pig alike, so a player's way out goes by the back door and round the house.
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace jm::platform {
class Navigation;
}

namespace jm::bot {

class BotRoutes {
 public:
  // Inside the house (the store room is not: it is locked).
  static bool Inside(const platform::Vec3& p);
  // In the yard behind the house, where there is room to run round the pig.
  static bool InBackYard(const platform::Vec3& p);
  // The corners from the back door out to the graveyard's gate, and back in reversed.
  static const std::vector<platform::Vec3>& BackWay();

  // The corners a player walks from `from` to `to` (not through the locked door);
  // `to` last. Empty when there is no way.
  static std::vector<platform::Vec3> Way(const platform::Navigation& nav, const platform::Vec3& from,
                                         const platform::Vec3& to);
  static float Length(const platform::Vec3& from, const std::vector<platform::Vec3>& way);

  // The length of the pig's walk to `q`, or the straight distance when that is
  // already `enough`.
  static float PigReach(const platform::Navigation& nav, const platform::Vec3& pig, const platform::Vec3& q,
                        float enough);
  // How far short the way falls of staying clear of a pig at `pig`: each point at
  // a run of s metres must be kClear + gain * s from it on the pig's walk (a moving
  // pig walks a third of the player's run meanwhile: kGain; a standing one 0).
  // 0: the way is safe to run.
  static float Shortfall(const platform::Navigation& nav, const platform::Vec3& from,
                         const std::vector<platform::Vec3>& way, const platform::Vec3& pig, float gain);

  // The next stretch to run when the pig is near: the walkable step that keeps
  // clear of it and leaves the safest, shortest way on (round it in the open, back
  // in a lane). A unit direction on the ground.
  static std::optional<platform::Vec3> Dodge(const platform::Navigation& nav, const platform::Vec3& feet,
                                             const platform::Vec3& pig, const platform::Vec3& goal,
                                             const platform::Vec3& lastDirection, float gain);

  // A place to pass by on the way to `goal` that keeps clear of a pig standing in it:
  // a point on a ring round the pig. None when no way round is any safer.
  static std::optional<platform::Vec3> Detour(const platform::Navigation& nav, const platform::Vec3& feet,
                                              const platform::Vec3& pig, const platform::Vec3& goal);

  // In the open yard behind the house, where a pig can be run round.
  static constexpr platform::Vec3 kLure{2.5f, 0, -19.5f};
  static constexpr float kClear = 2.2f;
  static constexpr float kGain = 0.4f;
};

}  // namespace jm::bot
