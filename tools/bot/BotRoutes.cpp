/*
 * Plans walks over the navigation mesh for a player who has to use the back door, and weighs them
 * against a pig that could cut them off. Way strings the corners together and forces the door or
 * the lane where the mesh's own path would go elsewhere. Shortfall steps along such a list and
 * asks PigReach how near the pig is to each sample. Dodge and Detour score candidate steps or
 * passing points with both.
 */
#include "BotRoutes.h"

#include <algorithm>
#include <cmath>

#include "content/HouseBuilder.h"
#include "platform/nav/Navigation.h"

namespace jm::bot {

using namespace jm::platform;

namespace {

// kBackDoorOut has to lie beyond z = -12.5: Way calls itself with it as an outside point, and if
// Inside held for it that call would repeat without end.
constexpr Vec3 kBackDoorIn{0, 0, -11.6f}, kBackDoorOut{0, 0, -13};
// Where the lane between the house and the graveyard's fence meets the back yard.
constexpr Vec3 kLaneSouth{-5.75f, 0, -12.6f};

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Appends the corners from `from` to `to` on the walkable floor, the start left out.
void Append(const Navigation& nav, const Vec3& from, const Vec3& to, std::vector<Vec3>& out) {
  std::vector<Vec3> corners;
  // Without a usable path the leg becomes the straight line. The first corner is dropped below, so
  // legs can be joined without repeating the point they share.
  if (nav.FindPath(from, to, corners) == NavPathStatus::Invalid || corners.empty()) corners = {from, to};
  out.insert(out.end(), corners.begin() + 1, corners.end());
}

bool OnFloor(const Navigation& nav, const Vec3& p) {
  const auto at = nav.SamplePosition(p, 0.4f);
  return at && Flat(*at, p) < 0.2f;
}

}  // namespace

bool BotRoutes::Inside(const Vec3& p) { return p.x > HouseBuilder::kStoreWallX && p.z > -12.5f && p.z < -0.6f; }

bool BotRoutes::InBackYard(const Vec3& p) { return p.z <= -12.5f && p.x > -7.2f && p.x < 5.2f; }

const std::vector<Vec3>& BotRoutes::BackWay() {
  static const std::vector<Vec3> way{{0, 0, -5}, kBackDoorOut, {-5.75f, 0, -13}, {-5.75f, 0, 3}};
  return way;
}

std::vector<Vec3> BotRoutes::Way(const Navigation& nav, const Vec3& from, const Vec3& to) {
  std::vector<Vec3> way;
  const bool fromIn = Inside(from), toIn = Inside(to);
  if (fromIn && !toIn) {
    // On the doorstep already: straight out, not back to the inner side of the door.
    if (from.z > kBackDoorIn.z + 0.2f || std::abs(from.x) > 0.8f) Append(nav, from, kBackDoorIn, way);
    way.push_back(kBackDoorOut);
    const std::vector<Vec3> rest = Way(nav, kBackDoorOut, to);
    way.insert(way.end(), rest.begin(), rest.end());
  } else if (!fromIn && toIn) {
    way = Way(nav, from, kBackDoorOut);
    // Already at the outer point, a hop of under 0.3 m back to it is left out.
    if (Flat(from, kBackDoorOut) < 0.3f) way.clear();
    way.push_back(kBackDoorIn);
    Append(nav, kBackDoorIn, to, way);
  } else if (!fromIn && InBackYard(from) != InBackYard(to)) {
    // Between the yard and the lane the floor's shortest way runs through the house.
    Append(nav, from, kLaneSouth, way);
    Append(nav, kLaneSouth, to, way);
  } else {
    Append(nav, from, to, way);
  }
  return way;
}

float BotRoutes::Length(const Vec3& from, const std::vector<Vec3>& way) {
  float length = 0;
  Vec3 at = from;
  for (const Vec3& c : way) {
    length += Flat(at, c);
    at = c;
  }
  return length;
}

float BotRoutes::PigReach(const Navigation& nav, const Vec3& pig, const Vec3& q, float enough) {
  const float straight = Flat(pig, q);
  if (straight >= enough) return straight;  // a walk is never shorter than the straight line
  std::vector<Vec3> corners;
  // Without a complete path the straight distance stands in. It is the shortest the pig's walk
  // could be, so the estimate errs towards danger.
  if (nav.FindPath(pig, q, corners) != NavPathStatus::Complete || corners.empty()) return straight;
  return Length(corners.front(), corners);
}

float BotRoutes::Shortfall(const Navigation& nav, const Vec3& from, const std::vector<Vec3>& way, const Vec3& pig,
                           float gain) {
  constexpr float kStep = 1.0f, kLookAhead = 80;
  float worst = std::max(0.0f, kClear - PigReach(nav, pig, from, kClear)), run = 0;
  Vec3 at = from;
  for (const Vec3& c : way) {
    const float leg = Flat(at, c);
    // Samples lie 1 m apart within each leg; a leg shorter than that is sampled at its end.
    for (float s = std::min(kStep, leg); s <= leg && run + s <= kLookAhead; s += kStep) {
      const Vec3 q = at + (c - at) * (s / leg);
      // With gain 0.4, a point 5 m along the way needs 2.2 + 2 = 4.2 m; if the pig's walk there is
      // 3 m, the shortfall is 1.2. Passing the need on as `enough` saves the path search for
      // points that are far enough already.
      const float need = kClear + gain * (run + s);
      worst = std::max(worst, need - PigReach(nav, pig, q, need));
    }
    run += leg;
    at = c;
    if (run > kLookAhead) break;
  }
  return worst;
}

std::optional<Vec3> BotRoutes::Dodge(const Navigation& nav, const Vec3& feet, const Vec3& pig, const Vec3& goal,
                                     const Vec3& lastDirection, float gain) {
  constexpr int kDirections = 16;
  constexpr float kStride = 1.5f;
  std::optional<Vec3> best;
  float bestScore = -1e9f;
  for (int k = 0; k < kDirections; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / kDirections;
    const Vec3 d(std::sin(a), 0, std::cos(a));
    const Vec3 step = feet + d * kStride;
    if (!OnFloor(nav, step) || !OnFloor(nav, feet + d * (kStride / 2))) continue;
    if (Inside(step) && !Inside(feet)) continue;  // the house is a dead end with the pig behind
    const float away = PigReach(nav, pig, step, 6);
    const std::vector<Vec3> way = Way(nav, step, goal);
    // All terms are in metres: a metre of shortfall costs as much as six of walking, and the pig's
    // distance stops counting beyond 6. The small last term favours the previous direction, so
    // near-equal choices do not flip from call to call.
    float score = -Length(step, way) - 6 * Shortfall(nav, step, way, pig, gain) + 3 * std::min(away, 6.0f) +
                  0.5f * glm::dot(d, lastDirection);
    // A penalty rather than a ban: when every step is too close, the best of them is still
    // returned.
    if (away < kClear) score -= 100;
    if (score > bestScore) bestScore = score, best = d;
  }
  return best;
}

std::optional<Vec3> BotRoutes::Detour(const Navigation& nav, const Vec3& feet, const Vec3& pig, const Vec3& goal) {
  // Gain 0 treats the pig as standing still. If the direct way is already clear this is 0, no
  // candidate can beat it, and the result is none.
  const float now = Shortfall(nav, feet, Way(nav, feet, goal), pig, 0);
  std::optional<Vec3> best;
  float bestScore = 1e9f;
  for (const float radius : {kClear + 0.8f, kClear + 1.8f})
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * 6.2831853f / 16;
      const Vec3 via = pig + Vec3(std::sin(a), 0, std::cos(a)) * radius;
      if (!OnFloor(nav, via) || Inside(via)) continue;
      const std::vector<Vec3> there = Way(nav, feet, via), on = Way(nav, via, goal);
      const float shortfall = Shortfall(nav, feet, there, pig, 0) + Shortfall(nav, via, on, pig, 0);
      // A metre of shortfall outweighs 20 m of extra walking, so a longer way round wins over a
      // closer pass.
      const float score = Length(feet, there) + Length(via, on) + 20 * shortfall;
      if (shortfall < now && score < bestScore) bestScore = score, best = via;
    }
  return best;
}

}  // namespace jm::bot
