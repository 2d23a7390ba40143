/*
 * Reads typed values from a JSON file and leaves the caller's value alone whenever something is
 * wrong. Load reads the text and FromText parses it; Section and Sections then return further
 * assets that point into the same tree and share its ownership. The Read functions go through
 * Find, check type and range, log a problem with the full key path, and write the output only on
 * success. An asset that failed to load stays usable but finds nothing and logs no missing keys.
 */
#include "content/DataAsset.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Printable.h"
#include "platform/store/JsonText.h"
#include "platform/store/TextFile.h"

namespace jm {

using Json = nlohmann::json;
using namespace jm::platform;

// `node` must point into the tree that `root` owns, or to an object that lives as long as the
// program, since the asset keeps only the bare pointer.
DataAsset::DataAsset(std::string file, std::string path, std::shared_ptr<const Json> root, const Json* node, bool ok)
    : file_(std::move(file)), path_(std::move(path)), root_(std::move(root)), node_(node), ok_(ok) {}

// The shared static object keeps node_ valid without a root, so lookups need no null check.
DataAsset DataAsset::Empty(std::string file, std::string path, bool ok) {
  static const Json empty = Json::object();
  return DataAsset(std::move(file), std::move(path), nullptr, &empty, ok);
}

DataAsset DataAsset::Load(const std::string& fileName) {
  const auto path = RuntimePath("data") / fileName;
  const FileText f = TextFile::Load(path, FileLimits::kData);
  if (!f.ok()) {
    Log::Error("Data file 'data/{}' cannot be read ({}: {}); its values keep their code defaults", fileName,
               path.string(), f.reason);
    return Empty("data/" + fileName, "", false);
  }
  return FromText("data/" + fileName, f.text);
}

DataAsset DataAsset::FromText(const std::string& fileName, std::string_view text) {
  std::string problem;
  Json j = JsonText::Parse<Json>(text, problem, true);
  // When parsing fails, the parser's own message stays in `problem`; this test only adds one for
  // valid JSON whose top level is not an object.
  if (!j.is_discarded() && !j.is_object()) problem = fmt::format("not a JSON object (found {})", j.type_name());
  if (!problem.empty()) {
    Log::Error("Data file '{}' is {}; its values keep their code defaults", fileName, problem);
    return Empty(fileName, "", false);
  }
  auto root = std::make_shared<const Json>(std::move(j));
  // Taken before `root` is moved from. Moving the shared pointer does not move the JSON, so the
  // address stays valid.
  const Json* node = root.get();
  return DataAsset(fileName, "", std::move(root), node, true);
}

// A missing key is logged only while ok_ holds. One unreadable file or section thus gives one
// message and not another for each value asked of it.
const Json* DataAsset::Find(const std::string& key) const {
  const auto it = node_->find(key);
  if (it == node_->end()) {
    if (ok_) Problem(key, "is missing");
    return nullptr;
  }
  return &*it;
}

// path_ already ends with a dot, so path "types[2]." and key "word" are reported as
// 'types[2].word'.
void DataAsset::Problem(const std::string& key, std::string_view what) const {
  Log::Error("Data file '{}': '{}{}' {}; the code default is kept", file_, Printable(path_), Printable(key), what);
}

// Returns false so that a reader can log and fail in one return statement; WrongType does the
// same.
bool DataAsset::OutOfRange(const std::string& key, double value, double lo, double hi) const {
  Problem(key, fmt::format("is {:g}, outside the allowed range {:g}..{:g}", value, lo, hi));
  return false;
}

bool DataAsset::WrongType(const std::string& key, std::string_view expected, const Json& found) const {
  Problem(key, fmt::format("has the wrong type (expected {}, found {})", expected, found.type_name()));
  return false;
}

// A missing key is logged by Find and a wrong type here. Both lead to an empty section marked as
// not ok, whose reads then fail quietly and keep their defaults.
DataAsset DataAsset::Section(const std::string& key) const {
  const Json* v = Find(key);
  if (v && !v->is_object()) WrongType(key, "an object", *v);
  const bool good = v && v->is_object();
  if (!good) return Empty(file_, path_ + key + ".", false);
  return DataAsset(file_, path_ + key + ".", root_, v, ok_);
}

std::vector<DataAsset> DataAsset::Sections(const std::string& key) const {
  std::vector<DataAsset> out;
  const Json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(key, "an array of objects", *v);
    return out;
  }
  // An element that is not an object is logged and skipped, and the others keep their index from
  // the file: if element 1 is a text, the result holds [0] and [2].
  for (std::size_t i = 0; i < v->size(); ++i) {
    const std::string itemKey = fmt::format("{}[{}]", key, i);
    if (!(*v)[i].is_object()) WrongType(itemKey, "an object", (*v)[i]);
    else out.push_back(DataAsset(file_, path_ + itemKey + ".", root_, &(*v)[i], ok_));
  }
  return out;
}

bool DataAsset::Read(const std::string& key, std::int32_t& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  // A number written with a fraction, even 3.0, counts as a float and is refused.
  if (!v->is_number_integer()) return WrongType(key, "a whole number", *v);
  // Each value is compared in its stored 64-bit type before it is narrowed. 2147483648 is stored
  // unsigned and fails the first test, while -5 takes the signed branch.
  if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                              : (v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                 v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
    Problem(key, "does not fit in a 32-bit integer");
    return false;
  }
  out = v->get<std::int32_t>();
  return true;
}

bool DataAsset::Read(const std::string& key, float& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_number()) return WrongType(key, "a number", *v);
  const double d = v->get<double>();
  // Tested as a double, before narrowing to float. The negated form also refuses NaN, for which
  // each comparison is false.
  if (!(std::abs(d) <= kLimit)) return OutOfRange(key, d, -kLimit, kLimit);
  out = static_cast<float>(d);
  return true;
}

bool DataAsset::Read(const std::string& key, bool& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_boolean()) return WrongType(key, "true or false", *v);
  out = v->get<bool>();
  return true;
}

bool DataAsset::Read(const std::string& key, std::string& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_string()) return WrongType(key, "a text", *v);
  out = v->get<std::string>();
  return true;
}

bool DataAsset::Read(const std::string& key, std::vector<std::string>& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_array()) return WrongType(key, "an array of texts", *v);
  // Collected in a local list first, so one wrong element leaves `out` as it was and not half
  // filled.
  std::vector<std::string> names;
  for (const auto& e : *v) {
    if (!e.is_string()) return WrongType(key, "an array of texts", e);
    names.push_back(e.get<std::string>());
  }
  out = std::move(names);
  return true;
}

bool DataAsset::Read(const std::string& key, Vec3& out) const {
  const Json* v = Find(key);
  if (!v) return false;
  if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
    return WrongType(key, "[x, y, z]", *v);
  // All three numbers are checked before `out` is written; a bad one is reported with its index,
  // as in 'key[1]'.
  double c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = (*v)[i].get<double>();
    if (!(std::abs(c[i]) <= kLimit)) return OutOfRange(fmt::format("{}[{}]", key, i), c[i], -kLimit, kLimit);
  }
  out = Vec3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
  return true;
}

bool DataAsset::ReadAbove(const std::string& key, float& out, float above, float atMost) const {
  // Read writes to a copy, so a number that parses but fails the range test never reaches `out`.
  // The lower bound is excluded and the upper one included: above 0 and at most 1 refuses 0 and
  // takes 1.
  float value = out;
  if (!Read(key, value)) return false;
  if (!(value > above) || !(value <= atMost)) {
    Problem(key, fmt::format("is {:g}, but must be above {:g} and at most {:g}", value, above, atMost));
    return false;
  }
  out = value;
  return true;
}

bool DataAsset::ReadIn(const std::string& key, float& out, float lo, float hi) const {
  float value = out;
  if (!Read(key, value)) return false;
  // Both ends are allowed here, unlike in ReadAbove.
  if (!(value >= lo && value <= hi)) return OutOfRange(key, value, lo, hi);
  out = value;
  return true;
}

bool DataAsset::ReadIn(const std::string& key, std::int32_t& out, std::int32_t lo, std::int32_t hi) const {
  std::int32_t value = out;
  if (!Read(key, value)) return false;
  // The integers pass to OutOfRange as doubles, which hold each 32-bit value exactly.
  if (value < lo || value > hi) return OutOfRange(key, value, lo, hi);
  out = value;
  return true;
}

}  // namespace jm
