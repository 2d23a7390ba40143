/*
 * Loads and saves the record of finished clips as JSON, with one object per clip id under "clips".
 * Reading is lenient and skips entries it cannot use, while writing reports failure through its
 * result.
 */
#include "Manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace voicegen {

Manifest Manifest::Read(const std::filesystem::path& path) {
  Manifest manifest;
  std::ifstream in(path);
  if (!in) return manifest;
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("clips") || !root["clips"].is_object())
    return manifest;
  for (const auto& [id, clip] : root["clips"].items()) {
    if (!clip.is_object()) continue;
    ManifestEntry entry;
    entry.file = clip.value("file", std::string());
    entry.duration = clip.value("duration", 0.0);
    // A missing stamp reads as empty, which never equals a computed 16-digit stamp, so that clip
    // is built again.
    entry.stamp = clip.value("stamp", std::string());
    if (!entry.file.empty()) manifest.clips.emplace(id, entry);
  }
  return manifest;
}

bool Manifest::Write(const std::filesystem::path& path) const {
  nlohmann::json clipsJson = nlohmann::json::object();
  for (const auto& [id, entry] : clips)
    clipsJson[id] = {{"file", entry.file}, {"duration", entry.duration}, {"stamp", entry.stamp}};
  const nlohmann::json root = {{"format", 1}, {"clips", clipsJson}};
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The inner block closes the stream before the rename, so buffered text reaches the temporary
    // file first.
    std::ofstream out(temp, std::ios::trunc);
    out << root.dump(2) << '\n';
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace voicegen
