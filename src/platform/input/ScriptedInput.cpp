/*
 * Reads a text script of timed input commands and hands them out frame by frame. Load fetches the
 * file and passes its text to Parse, which splits it into lines and words, checks them against the
 * form of their verb and collects the commands. One bad line rejects the whole script. The result
 * is sorted by frame, so TakeDue can walk it once with next_ and never look back.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Printable.h"
#include "platform/store/TextFile.h"

namespace jm::platform {

namespace {
// Splits on blanks and on the carriage return of Windows line ends. The words are views into the
// line, so they last no longer than the script text. A '#' ends the list only where a word would
// start: "a#b" stays one word.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ToFloat(std::string_view s, float& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it can't use, so "1.5x" is caught by comparing the end
  // pointer. It also accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Parses the words after the frame number; returns an empty string or the reason it failed.
std::string ParseVerb(const std::vector<std::string_view>& t, ScriptCommand& c, const ScriptedInput::FindAction& find) {
  const std::string_view verb = t[1];
  const std::size_t n = t.size();
  auto action = [&](std::size_t want) -> std::string {
    // want counts the frame number and the verb too: press passes 3, and the message says 1.
    if (n != want) return fmt::format("'{}' takes {} value(s) after it", Printable(verb), want - 2);
    c.name = std::string(t[2]);
    if (!find(c.name)) return fmt::format("unknown action '{}'", Printable(c.name));
    return {};
  };
  auto two = [&](std::size_t at) -> bool { return ToFloat(t[at], c.value.x) && ToFloat(t[at + 1], c.value.y); };
  if (verb == "press" || verb == "release") {
    c.verb = verb == "press" ? ScriptVerb::Press : ScriptVerb::Release;
    return action(3);
  }
  if (verb == "axis") {
    c.verb = ScriptVerb::Axis;
    if (auto e = action(5); !e.empty()) return e;
    if (!two(3)) return "axis values must be numbers";
    if (std::abs(c.value.x) > 1 || std::abs(c.value.y) > 1) return "axis values must lie in -1..1";
    return {};
  }
  if (verb == "look") {
    c.verb = ScriptVerb::Look;
    if (n != 4 || !two(2)) return "'look' takes two numbers: DX DY";
    return {};
  }
  if (verb == "pointer") {
    c.verb = ScriptVerb::Pointer;
    if (n != 5 || !two(2)) return "'pointer' takes X Y down|up|move";
    if (t[4] == "down") c.pointer = PointerPhase::Down;
    else if (t[4] == "up") c.pointer = PointerPhase::Up;
    else if (t[4] == "move") c.pointer = PointerPhase::Move;
    else return fmt::format("pointer phase must be down, up or move, not '{}'", Printable(t[4]));
    return {};
  }
  if (verb == "key") {
    c.verb = ScriptVerb::Key;
    if (n != 4 || (t[3] != "down" && t[3] != "up")) return "'key' takes KEYNAME down|up";
    const auto key = KeyFromName(t[2]);
    if (!key) return fmt::format("unknown key '{}'", Printable(t[2]));
    c.key = *key;
    c.down = t[3] == "down";
    return {};
  }
  return fmt::format("unknown command '{}' (press, release, axis, look, pointer, click, key, locate)",
                     Printable(verb));
}

// "click" and "locate" take the rest of the line, so names with spaces work.
std::string ElementName(std::string_view line, std::string_view verb) {
  // The frame number has been checked by now to be all digits, so the first match is the verb
  // itself and not part of an earlier word.
  std::size_t at = line.find(verb) + verb.size();
  std::string_view rest = line.substr(at);
  // A comment needs a space before its '#', so "Door#2" is kept whole while "Door #2" yields
  // "Door".
  if (const auto hash = rest.find(" #"); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const auto first = rest.find_first_not_of(" \t");
  const auto last = rest.find_last_not_of(" \t\r");
  return first == std::string_view::npos ? std::string{} : std::string(rest.substr(first, last - first + 1));
}
}  // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, const std::string& source,
                                                  const FindAction& findAction, std::string& error) {
  ScriptedInput script;
  int lineNo = 0;
  while (!text.empty()) {
    const auto eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    // The last line may lack a newline; the empty rest then ends the loop. Blank and comment lines
    // still count in lineNo.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    ++lineNo;
    const auto t = Tokens(line);
    if (t.empty()) continue;
    ScriptCommand c;
    c.line = lineNo;
    std::string why;
    const auto [p, ec] = std::from_chars(t[0].data(), t[0].data() + t[0].size(), c.frame);
    // The number must be the whole word: "3x" leaves p short of the end, while "-1" or a value too
    // large for 64 bits sets ec.
    if (ec != std::errc() || p != t[0].data() + t[0].size()) why = fmt::format("'{}' is not a frame number", Printable(t[0]));
    else if (t.size() < 2) why = "a command must follow the frame number";
    else if (t[1] == "click") {
      c.verb = ScriptVerb::Click;
      c.name = ElementName(line, "click");
      if (c.name.empty()) why = "'click' needs the name of a scene object";
    } else if (t[1] == "locate") {
      c.verb = ScriptVerb::Locate;
      c.name = ElementName(line, "locate");
      if (c.name.empty()) why = "'locate' needs the name of a scene object";
    } else {
      why = ParseVerb(t, c, findAction);
    }
    if (!why.empty()) {
      error = fmt::format("{}:{}: {}", source, lineNo, why);
      return std::nullopt;
    }
    if (c.frame == 0) c.frame = 1;
    script.commands_.push_back(std::move(c));
  }
  // Lines may come in any frame order. The sort has to be stable, or commands of one frame could
  // lose their file order.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return script;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path, const FindAction& findAction,
                                                 std::string& error) {
  const FileText f = TextFile::Load(path, FileLimits::kScript);
  if (!f.ok()) {
    error = fmt::format("{}: cannot read the scripted input file ({})", path.string(), f.reason);
    return std::nullopt;
  }
  return Parse(f.text, path.string(), findAction, error);
}

std::span<const ScriptCommand> ScriptedInput::TakeDue(std::uint64_t frame) {
  // With commands at frames 1, 3, 3 and 7, TakeDue(1) gives one, TakeDue(3) the next two, and a
  // second TakeDue(3) an empty span. The span points into commands_, so it must not outlive the
  // script.
  const std::size_t begin = next_;
  while (next_ < commands_.size() && commands_[next_].frame <= frame) ++next_;
  return std::span<const ScriptCommand>(commands_).subspan(begin, next_ - begin);
}

}  // namespace jm::platform
