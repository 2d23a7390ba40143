#pragma once
// Typed reading of the designer values in data/*.json. Every problem (file
// missing or not JSON, key missing, wrong type, out of range) is logged with the
// file, the key path and what is wrong, and the field keeps the value it had, so
// a broken data file degrades to code defaults instead of a crash.
//
// Every number is checked where it is read: whole numbers must fit their type,
// and every other number (and every vector component) must lie within
// +-kLimit, far beyond any time, distance or amount in this game; narrower
// ranges are asked for with ReadIn and ReadAbove. A file is read only when it is
// a regular file of at most FileLimits::kData bytes nested at most
// JsonText::kMaxDepth levels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace jm {

class DataAsset {
 public:
  // data/<fileName> in the runtime folder.
  static DataAsset Load(const std::string& fileName);
  // The same from text; `fileName` names it in log lines.
  static DataAsset FromText(const std::string& fileName, std::string_view text);

  bool ok() const { return ok_; }
  const std::string& fileName() const { return file_; }

  // A nested object (logged and empty when missing or not an object).
  DataAsset Section(const std::string& key) const;
  // The objects of an array of objects.
  std::vector<DataAsset> Sections(const std::string& key) const;

  bool Read(const std::string& key, std::int32_t& out) const;
  bool Read(const std::string& key, float& out) const;
  bool Read(const std::string& key, bool& out) const;
  bool Read(const std::string& key, std::string& out) const;
  bool Read(const std::string& key, std::vector<std::string>& out) const;
  bool Read(const std::string& key, platform::Vec3& out) const;  // [x, y, z]
  // A number that must be above `above` and at most `atMost` (a step or
  // duration); otherwise logged and unchanged.
  bool ReadAbove(const std::string& key, float& out, float above, float atMost = kLimit) const;
  // A number within lo..hi (both included); otherwise logged and unchanged.
  bool ReadIn(const std::string& key, float& out, float lo, float hi) const;
  bool ReadIn(const std::string& key, std::int32_t& out, std::int32_t lo, std::int32_t hi) const;

  static constexpr float kLimit = 100000.0f;

 private:
  // `node` lies inside `root`, which every section of one file shares.
  DataAsset(std::string file, std::string path, std::shared_ptr<const nlohmann::json> root,
            const nlohmann::json* node, bool ok);
  static DataAsset Empty(std::string file, std::string path, bool ok);
  const nlohmann::json* Find(const std::string& key) const;
  void Problem(const std::string& key, std::string_view what) const;
  bool WrongType(const std::string& key, std::string_view expected, const nlohmann::json& found) const;
  bool OutOfRange(const std::string& key, double value, double lo, double hi) const;

  std::string file_;
  std::string path_;  // "section." prefix of keys in log lines
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* node_;
  bool ok_ = false;
};

}  // namespace jm
