/*
 * Turns the argument strings into one CommandLine value and builds the help text. Parse walks the
 * list once from left to right; an option that takes a value pulls in the next argument and checks
 * it on the spot, and the first bad one ends the parse with a reason. Rules that span several
 * options wait until the loop is over, so they hold in whatever order the options came. When an
 * option is repeated, the later value replaces the earlier one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "content/VisitorLookCamera.h"
#include "platform/ads/AdTypes.h"

namespace jm {

namespace {
// The whole string has to be digits: "12x" stops before the end and is refused, as are a sign, a
// leading space and a number too large for 64 bits. After a refusal out may still have been
// written, as "12x" leaves 12 in it.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// std::stod throws when there is no number or it is out of range, which the catch turns into
// false. It also accepts trailing text, so "0.5s" is caught by comparing the 3 characters used
// with the 4 given.
bool ParseSeconds(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out) && out > 0 && out <= 1.0;
  } catch (...) {
    return false;
  }
}
// "2340x1080": both sides whole numbers from 1 to 16384.
bool ParseSize(const std::string& s, int& width, int& height) {
  // The split is at the first 'x', so in "10x20x30" the second half is "20x30", which ParseU64
  // refuses.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ParseU64(s.substr(0, x), w) || !ParseU64(s.substr(x + 1), h)) return false;
  // The range is checked on the 64-bit values, before the casts to int could cut a huge number
  // down to a plausible one. The outputs are written only after both sides pass.
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

std::string CommandLine::Usage() {
  // The view names come from VisitorLookCamera at run time, so a view added there shows up here by
  // itself.
  return "usage: jagamalam [--headless | --offscreen] [--data-dir DIR] [--scene NAME] [--frames N]\n"
         "                 [--fixed-dt S] [--seed N] [--input FILE] [--screenshot FILE]\n"
         "                 [--size WxH] [--phone] [--log-file FILE] [--ads MODE] [--dump-physics] [--dev-keys]\n"
         "                 [--camera X,Y,Z,YAW,PITCH | --camera VIEW] [--help] [--version]\n"
         "                 [--state-hash N]\n"
         "  --headless         no window, no GL, no audio device\n"
         "  --offscreen        render without a window (screenshots)\n"
         "                     (with neither, a desktop window: needs a display)\n"
         "  --data-dir DIR     where the preference store and settings live\n"
         "  --scene NAME       start in that scene\n"
         "  --dump-physics     log every collider and the navigation mesh at each scene load\n"
         "  --dev-keys         developer keys: O starts a night event at once\n"
         "  --frames N         run N frames, then quit normally\n"
         "  --fixed-dt S       every frame advances exactly S seconds (0 < S <= 1)\n"
         "  --seed N           seed the random generator\n"
         "  --input FILE       scripted input (see README)\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --size WxH         window and offscreen size in pixels (default 1280x720)\n"
         "  --phone            play as on a phone: the mouse is a finger, on-screen controls,\n"
         "                     the interface clear of a camera cut-out; size 2340x1080 unless\n"
         "                     --size says otherwise, a window shrunk to fit the screen\n"
         "  --log-file FILE    also write the log to FILE\n"
         "  --state-hash N     log a hash of the game's state every N frames (\"State hash: ...\")\n"
         "  --camera X,Y,Z,YAW,PITCH\n"
         "                     look from a fixed spot, over the scene's own view (screenshots):\n"
         "                     metres, and degrees (yaw 0 looks along +z, 90 along +x;\n"
         "                     pitch down is positive); a trailing ,senter carries the\n"
         "                     flashlight; or a named view: " + VisitorLookCamera::ViewNames() + "\n"
         "  --ads MODE         off (no ads), or how the house ads behave: fill (default),\n"
         "                     slow, nofill, loaderror, showerror, closedearly,\n"
         "                     doublereward, lost; also the settings key \"adsMode\"\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value, whatever it looks like: "--scene --phone" asks for a
    // scene called "--phone". It advances the loop's own index, so the value is not read again as
    // an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--offscreen") {
      cl.offscreen = true;
    } else if (a == "--dump-physics") {
      cl.dumpPhysics = true;
    } else if (a == "--dev-keys") {
      cl.devKeys = true;
    } else if (a == "--phone") {
      cl.phone = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--data-dir" || a == "--scene" || a == "--input" || a == "--screenshot" || a == "--log-file") {
      if (!value(v)) return std::nullopt;
      // Five text options share this branch, and the conditional below picks the field to assign.
      // An empty value is refused here, so a field that is set holds some text.
      if (v.empty()) {
        error = a + " needs a non-empty value";
        return std::nullopt;
      }
      (a == "--data-dir" ? cl.dataDir : a == "--scene" ? cl.scene : a == "--input" ? cl.inputFile
                          : a == "--screenshot" ? cl.screenshot : cl.logFile) = v;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      // "off" is tested by itself, ahead of the ad test modes. The text is kept as given and
      // parsed again when the ad service is installed.
      if (v != "off" && !platform::ParseAdTestMode(v)) {
        error = std::string("--ads takes off or one of ") + platform::AdTestModeNames() + ", not '" + v + "'";
        return std::nullopt;
      }
      cl.ads = v;
    } else if (a == "--camera") {
      // The pose only proves that the text can be parsed; the text itself is what gets stored and
      // handed to the camera.
      ViewPose pose;
      if (!value(v)) return std::nullopt;
      if (!VisitorLookCamera::ParseView(v, pose) || v.empty()) {
        error = "--camera takes X,Y,Z,YAW,PITCH (metres, degrees) or one of " + VisitorLookCamera::ViewNames() +
                ", not '" + v + "'";
        return std::nullopt;
      }
      cl.camera = v;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Zero is refused because the field uses it to mean "until quit".
      if (!ParseU64(v, cl.frames) || cl.frames == 0) {
        error = "--frames takes a whole number above 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--state-hash") {
      if (!value(v)) return std::nullopt;
      if (!ParseU64(v, cl.stateHashEvery) || cl.stateHashEvery == 0) {
        error = "--state-hash takes a whole number of frames above 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      // Zero is a valid seed, distinct from no seed at all, so the optional is set only after the
      // parse succeeds.
      std::uint64_t s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseU64(v, s)) {
        error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = s;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, cl.width, cl.height)) {
        error = "--size takes WIDTHxHEIGHT in pixels (1 to 16384 each), such as 2340x1080, not '" + v + "'";
        return std::nullopt;
      }
      // Needed because "--size 1280x720" equals the defaults, so the numbers alone cannot show
      // that a size was asked for.
      cl.sizeGiven = true;
    } else if (a == "--fixed-dt") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseSeconds(v, s)) {
        error = "--fixed-dt takes seconds above 0 and at most 1, not '" + v + "'";
        return std::nullopt;
      }
      cl.fixedDt = s;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // "--phone" alone gives 2340x1080, while "--phone --size 1600x900" keeps 1600x900.
  if (cl.phone && !cl.sizeGiven) {
    cl.width = kPhoneWidth;
    cl.height = kPhoneHeight;
  }
  if (cl.headless && cl.offscreen) {
    error = "--headless and --offscreen exclude each other";
    return std::nullopt;
  }
  return cl;
}

}  // namespace jm
