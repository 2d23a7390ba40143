#pragma once
// Results kept on disk between runs so that a start need not make them again
// (a built navigation mesh, the light baked into a house), each in a file of
// its own named by a key: a hash of everything that went into making it. A
// changed input has another key, so it misses and makes (and keeps) its own.
// A file is read back only when whole and sound: its header names the kind of
// result and its version, the key, the payload's size and checksum; anything
// else is a problem the caller reports before it makes the result again.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jm::platform {

// Hashes a result's input into its key.
class CacheHasher {
 public:
  void Word(std::uint32_t w) {
    h_ ^= w;
    h_ *= 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  void Float(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    Word(w);
  }
  void Bytes(const void* data, std::size_t n);
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

class CacheFile {
 public:
  // `kind`: eight bytes naming the result and its version (bump the version
  // when the file layout or the way the result is made changes: old files then
  // miss). `prefix`: the start of the file names ("navmesh").
  CacheFile(std::filesystem::path folder, std::string prefix, std::string_view kind, std::uintmax_t maxBytes);

  struct Lookup {
    std::optional<std::string> payload;  // found and sound
    std::string problem;                 // set when a file was there but unusable
  };
  std::filesystem::path FileFor(std::uint64_t key) const;
  // The payload kept for `key`; logs nothing (it may run beside the main loop).
  Lookup Load(std::uint64_t key) const;
  // Keeps `payload` for `key`, written whole or not at all; false when it cannot
  // (the caller says so). Only the newest kKept files of this prefix stay.
  bool Save(std::uint64_t key, std::string_view payload) const;
  static constexpr int kKept = 8;

  // The file's bytes for a payload, and back.
  std::string Encode(std::uint64_t key, std::string_view payload) const;
  Lookup Decode(std::uint64_t key, std::string_view bytes) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void DropOldest() const;
  std::filesystem::path folder_;
  std::string prefix_;
  char kind_[8] = {};
  std::uintmax_t maxBytes_;
};

}  // namespace jm::platform
