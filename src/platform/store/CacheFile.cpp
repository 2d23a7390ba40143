/*
 * Stores a payload behind a checked header, one file per key. Save encodes header and payload,
 * writes them to a temporary file, renames it into place and then prunes old files; Load reads the
 * file and lets Decode test it field by field. An empty folder path turns the cache off: Load
 * misses without a problem and Save returns false.
 */
#include "platform/store/CacheFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {

// Copied to and from the file as raw memory, so the order and size of the fields are the file
// format: 8 + 3 * 8 = 32 bytes, in the machine's own byte order. Changing a field calls for a new
// kind.
struct Header {
  char kind[8];
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint64_t payloadHash;
};

std::uint64_t HashPayload(std::string_view payload) {
  CacheHasher h;
  h.Bytes(payload.data(), payload.size());
  // Bytes fills its last word with zeros, so "a" and "a" plus a zero byte would hash alike; mixing
  // in the size tells them apart.
  h.Word(static_cast<std::uint32_t>(payload.size()));
  return h.value();
}

}  // namespace

void CacheHasher::Bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Takes four bytes per word; the last word gets what is left and zeros for the rest, so 6 bytes
  // are read as 4 and then 2, never past the end.
  for (std::size_t i = 0; i < n; i += 4) {
    std::uint32_t w = 0;
    std::memcpy(&w, p + i, std::min<std::size_t>(4, n - i));
    Word(w);
  }
}

CacheFile::CacheFile(std::filesystem::path folder, std::string prefix, std::string_view kind, std::uintmax_t maxBytes)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), maxBytes_(maxBytes) {
  // kind_ starts as zeros, so a shorter kind is padded with them and a longer one is cut at eight
  // bytes.
  std::memcpy(kind_, kind.data(), std::min(kind.size(), sizeof kind_));
}

std::filesystem::path CacheFile::FileFor(std::uint64_t key) const {
  // The key is padded to 16 hex digits: prefix "navmesh" and key 255 give
  // "navmesh-00000000000000ff.bin".
  return folder_ / fmt::format("{}-{:016x}.bin", prefix_, key);
}

std::string CacheFile::Encode(std::uint64_t key, std::string_view payload) const {
  Header h{};
  std::memcpy(h.kind, kind_, sizeof kind_);
  h.key = key;
  h.payloadSize = payload.size();
  h.payloadHash = HashPayload(payload);
  std::string out(sizeof h, '\0');
  std::memcpy(out.data(), &h, sizeof h);
  out.append(payload);
  return out;
}

CacheFile::Lookup CacheFile::Decode(std::uint64_t key, std::string_view bytes) const {
  Lookup r;
  Header h{};
  if (bytes.size() < sizeof h) {
    r.problem = fmt::format("{} bytes, shorter than its header", bytes.size());
    return r;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.kind, kind_, sizeof kind_) != 0) {
    r.problem = "not a file of this kind and version";
    return r;
  }
  if (h.key != key) {
    r.problem = "made from other input";
    return r;
  }
  const std::string_view payload = bytes.substr(sizeof h);
  // An empty payload is refused even when its header is right, so saving one gives a file that
  // does not load.
  if (h.payloadSize != payload.size() || payload.empty()) {
    r.problem = fmt::format("says {} bytes, holds {}", h.payloadSize, payload.size());
    return r;
  }
  if (HashPayload(payload) != h.payloadHash) {
    r.problem = "its content does not match its checksum";
    return r;
  }
  r.payload = std::string(payload);
  return r;
}

CacheFile::Lookup CacheFile::Load(std::uint64_t key) const {
  if (folder_.empty()) return {};
  // The limit covers the whole file, so the 32 header bytes count towards maxBytes_ too.
  const FileText file = TextFile::Load(FileFor(key), maxBytes_);
  if (file.status == ReadStatus::Missing) return {};
  if (!file.ok()) return {std::nullopt, file.reason};
  return Decode(key, file.text);
}

// A cache, not a record: no sync, but a writer of its own temporary file, so
// that two games starting at once cannot mix their writes.
bool CacheFile::Save(std::uint64_t key, std::string_view payload) const {
  if (folder_.empty()) return false;
  const std::filesystem::path file = FileFor(key);
  // Sitting in the target's own folder keeps the rename within one file system, and the ".tmp"
  // ending keeps the file out of DropOldest's count.
  const std::filesystem::path tmp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  bool ok = !ec;
  if (ok) {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode(key, payload);
    ok = static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    // Buffered bytes may reach the disk only at close, so an error such as a full disk can show up
    // here; fail() is therefore asked before the rename.
    out.close();
    ok = ok && !out.fail();
    if (ok) std::filesystem::rename(tmp, file, ec);
    ok = ok && !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  DropOldest();
  return true;
}

// Inputs that change as the game is made (a moved wall, another lamp) leave
// files nothing asks for again: only the newest few stay.
void CacheFile::DropOldest() const {
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    // The hyphen keeps prefix "nav" from matching "navmesh-..." files in a shared folder.
    if (p.filename().string().rfind(prefix_ + "-", 0) != 0 || p.extension() != ".bin") continue;
    kept.emplace_back(it->last_write_time(ec), p);
  }
  if (kept.size() <= static_cast<std::size_t>(kKept)) return;
  // Newest first by time of writing, not of last use: with ten files, those at index 8 and 9 are
  // removed.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = kKept; i < kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
}

}  // namespace jm::platform
