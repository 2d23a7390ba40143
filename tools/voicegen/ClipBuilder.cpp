/*
 * Turns one plan into one clip: the commands run in order inside a folder named after the clip's
 * id, where later steps read the files earlier ones left. A failing step ends the build early with
 * a message in the result. Build changes no member and works under its own id, so threads can
 * share one builder as long as their ids and targets differ.
 */
#include "ClipBuilder.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "ProcessRunner.h"

namespace voicegen {
namespace {

// The casts come before the shifts because a top byte of 0x80 or more, shifted as an int, would
// reach the sign bit. Bytes 44 AC 00 00 give 44100.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::vector<std::string> Resolve(const PlanCommand& command, const std::filesystem::path& work) {
  std::vector<std::string> args;
  for (const auto& arg : command.args) args.push_back(arg.isFile ? (work / arg.value).string() : arg.value);
  return args;
}

}  // namespace

double ClipBuilder::WavSeconds(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return -1.0;
  std::uint32_t rate = 0, blockAlign = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    std::uint64_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
      rate = Le32(bytes.data() + body + 4);
      blockAlign = Le16(bytes.data() + body + 12);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) return -1.0;
      size = std::min<std::uint64_t>(size, bytes.size() - body);  // a streamed header may overstate it
      // 88200 bytes at 2 bytes per frame are 44100 frames, which at 22050 Hz last 2.0 seconds. The
      // integer division drops a trailing partial frame.
      return static_cast<double>(size / blockAlign) / rate;
    }
    // Chunks are padded to an even length that the size leaves out: a 5-byte body advances by 8 +
    // 5 + 1.
    at = body + size + (size & 1);
  }
  return -1.0;
}

BuiltClip ClipBuilder::Build(const std::string& id, const ClipPlan& plan, const std::filesystem::path& target) const {
  BuiltClip built;
  const std::filesystem::path work = workRoot_ / id;
  std::error_code ec;
  // Leftovers of an interrupted run go first, so no step picks up an old file.
  std::filesystem::remove_all(work, ec);
  std::filesystem::create_directories(work, ec);
  if (ec) {
    built.error = "cannot create " + work.string() + ": " + ec.message();
    return built;
  }
  for (const auto& command : plan.commands) {
    const auto tool = tools_.find(command.tool);
    if (tool == tools_.end()) {
      built.error = "no program for tool " + command.tool;
      return built;
    }
    const ProcessResult run = ProcessRunner::Run(tool->second, Resolve(command, work), work / "stderr.txt");
    if (run.exitCode != 0) {
      built.error = command.tool + " exited with " + std::to_string(run.exitCode) + ": " + run.errors;
      return built;
    }
  }
  built.duration = WavSeconds(work / plan.finalWav);
  // Rejects both the -1.0 of an unreadable WAV and the 0.0 of an empty data chunk.
  if (built.duration <= 0.0) {
    built.error = "the treatment produced no sound";
    return built;
  }
  std::filesystem::rename(work / plan.clipFile, target, ec);
  if (ec) {
    built.error = "cannot move the clip to " + target.string() + ": " + ec.message();
    return built;
  }
  std::filesystem::remove_all(work, ec);
  built.ok = true;
  return built;
}

}  // namespace voicegen
