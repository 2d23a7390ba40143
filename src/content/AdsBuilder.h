#pragma once
// The ad objects of the authored scenes: the five ad managers (built once,
// kept across scene loads) with the build's ad unit ids, and the two gifts for
// watching an ad, read from data/ads.json.
namespace jm::platform {
class Scene;
}

namespace jm {

// Builds the ad facade, its three controllers and the loading background, unless
// they already live.
void BuildAdManagers(platform::Scene& scene);

}  // namespace jm
