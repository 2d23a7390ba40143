#pragma once
// A scripted input file: one command per line, fed through the same actions,
// keys and pointer events as the devices, at the start of the named frame (the
// frame number the log lines carry; the first frame is 1, and 0 counts as 1).
//   FRAME press ACTION | FRAME release ACTION
//   FRAME axis ACTION X Y           value of a 2D or value action, each in -1..1
//   FRAME look DX DY                mouse motion in pixels (DY down)
//   FRAME pointer X Y down|up|move  left mouse pointer, window pixels, origin top-left
//   FRAME click NAME                clicks the interface element whose scene object has NAME
//   FRAME key KEYNAME down|up
//   FRAME locate NAME               logs the window rectangle of the active element NAME
//   # a comment (also after a command)
// Commands of one frame run in file order. A malformed line is an error that
// names its line; nothing of the file is used then.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/ScriptCommand.h"

namespace jm::platform {

class ScriptedInput {
 public:
  using FindAction = std::function<const InputAction*(std::string_view)>;

  // On failure returns nothing and sets error to "<source>:<line>: <reason>".
  static std::optional<ScriptedInput> Parse(std::string_view text, const std::string& source,
                                            const FindAction& findAction, std::string& error);
  static std::optional<ScriptedInput> Load(const std::filesystem::path& path, const FindAction& findAction,
                                           std::string& error);

  // The commands due at this frame (and any left from earlier frames), in order.
  std::span<const ScriptCommand> TakeDue(std::uint64_t frame);
  const std::vector<ScriptCommand>& commands() const { return commands_; }
  bool finished() const { return next_ >= commands_.size(); }

 private:
  std::vector<ScriptCommand> commands_;  // sorted by frame, file order within a frame
  std::size_t next_ = 0;
};

}  // namespace jm::platform
