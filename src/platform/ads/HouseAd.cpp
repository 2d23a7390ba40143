/*
 * Reads house ads from JSON, entry by entry, and ensures the resulting set is not empty. LoadSet
 * checks the file's outline, then ReadAd checks each entry and gives a reason when it rejects one.
 * Optional fields that are absent keep the defaults of HouseAd, and one bad entry does not cost
 * the others.
 */
#include "platform/ads/HouseAd.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
using nlohmann::json;

// A missing key counts as success and keeps the default; false means the key is there but
// malformed, and then out is untouched. Values are clamped and alpha defaults to 1: [2, 0.5, -1]
// becomes (1, 0.5, 0, 1).
bool ReadColor(const json& entry, const char* key, Color& out) {
  if (!entry.contains(key)) return true;
  // Indexing a const json object with a missing key is undefined, so the contains test must come
  // first.
  const json& c = entry[key];
  if (!c.is_array() || (c.size() != 3 && c.size() != 4)) return false;
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (!c[i].is_number()) return false;
    v[i] = std::clamp(c[i].get<float>(), 0.0f, 1.0f);
  }
  out = Color(v[0], v[1], v[2], v[3]);
  return true;
}

bool ReadShape(const json& entry, HouseAdShape& out) {
  if (!entry.contains("shape")) return true;
  // A shape that is not text becomes an empty string, matches no name and is rejected like an
  // unknown word.
  const std::string s = entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
  if (s == "circle") out = HouseAdShape::Circle;
  else if (s == "square") out = HouseAdShape::Square;
  else if (s == "pill") out = HouseAdShape::Pill;
  else return false;
  return true;
}

// One entry, or nothing (with the reason) when it is not a usable ad.
std::optional<HouseAd> ReadAd(const json& entry, std::string& why) {
  HouseAd ad;
  if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("title") ||
      !entry["title"].is_string()) {
    why = "needs a text 'id' and 'title'";
    return std::nullopt;
  }
  ad.id = entry["id"].get<std::string>();
  ad.title = entry["title"].get<std::string>();
  // Unlike a bad colour or shape, a body that is not text is passed over, and the ad stays usable
  // without one.
  if (entry.contains("body") && entry["body"].is_string()) ad.body = entry["body"].get<std::string>();
  if (!ReadColor(entry, "background", ad.background) || !ReadColor(entry, "accent", ad.accent) ||
      !ReadColor(entry, "textColor", ad.textColor)) {
    why = "has a colour that is not 3 or 4 numbers";
    return std::nullopt;
  }
  if (!ReadShape(entry, ad.shape)) {
    why = "has a shape other than circle, square or pill";
    return std::nullopt;
  }
  return ad;
}
}  // namespace

HouseAd HouseAd::BuiltIn() {
  HouseAd ad;
  ad.id = "bawaan";
  ad.title = "Jaga Malam";
  ad.body = "Terima kasih sudah menonton.";
  return ad;
}

std::vector<HouseAd> HouseAd::LoadSet(const std::string& path) {
  std::vector<HouseAd> set;
  const auto text = TextFile::Read(path);
  // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
  // test catches.
  const json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!text || doc.is_discarded() || !doc.is_object() || !doc.contains("ads") || !doc["ads"].is_array()) {
    Log::Error("House ads: '{}' is missing or has no 'ads' list; one built-in ad is used", path);
    return {BuiltIn()};
  }
  const json& ads = doc["ads"];
  for (std::size_t i = 0; i < ads.size(); ++i) {
    std::string why;
    if (auto ad = ReadAd(ads[i], why)) set.push_back(std::move(*ad));
    else Log::Error("House ads: entry {} of '{}' {}; it is left out", i, path, why);
  }
  // Reached with an empty "ads" list as well as when every entry was rejected.
  if (set.empty()) {
    Log::Error("House ads: '{}' holds no usable ad; one built-in ad is used", path);
    set.push_back(BuiltIn());
  }
  return set;
}

}  // namespace jm::platform
