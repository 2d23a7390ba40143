#include "ClipPlan.h"

#include <fmt/format.h>

#include <initializer_list>

namespace voicegen {
namespace {

// Bumped when the way plans are run changes without the plans themselves changing.
constexpr const char* kStampVersion = "voicegen-1";

struct Voice {
  const char* variant;
  int pitch;  // espeak-ng 0..99
  int speed;  // words per minute
};

// Normal and suspicious visitors share one plain voice per gender: the words,
// not the sound, are what give a suspicious visitor away.
Voice VoiceFor(const VoiceLine& line) {
  const bool man = line.gender == "man";
  if (line.type == "possessed") return man ? Voice{"id+m7", 22, 145} : Voice{"id+f3", 35, 150};
  if (line.type == "ghost") return man ? Voice{"id+whisper", 35, 140} : Voice{"id+whisperf", 50, 140};
  return man ? Voice{"id+m3", 45, 170} : Voice{"id+f2", 55, 170};
}

PlanArg F(std::string name) { return {std::move(name), true}; }

PlanCommand Sox(std::initializer_list<PlanArg> args) { return {"sox", args}; }

void AddTreatment(const VoiceLine& line, ClipPlan& plan) {
  if (line.type == "possessed") {
    // A second, much lower voice under the first, then a little grit.
    const char* shift = line.gender == "man" ? "-700" : "-1000";
    plan.commands.push_back(Sox({F("raw.wav"), {"-b"}, {"16"}, F("deep.wav"), {"pitch"}, {shift}}));
    plan.commands.push_back(Sox({{"-m"}, {"-v"}, {"0.6"}, F("raw.wav"), {"-v"}, {"0.5"}, F("deep.wav"), {"-b"}, {"16"},
                                 F("final.wav"), {"overdrive"}, {"8"}, {"gain"}, {"-3"}, {"lowpass"}, {"5000"},
                                 {"gain"}, {"-n"}, {"-1"}}));
  } else if (line.type == "ghost") {
    // Breath in a cold room: reverb and a late echo, then the echo's own tail
    // played backwards so the line seems to be drawn back in.
    plan.commands.push_back(Sox({F("raw.wav"), {"-b"}, {"16"}, F("wet.wav"), {"pad"}, {"0"}, {"0.9"}, {"reverb"},
                                 {"70"}, {"50"}, {"100"}, {"echo"}, {"0.8"}, {"0.7"}, {"240"}, {"0.35"}, {"gain"},
                                 {"-n"}, {"-1"}}));
    plan.commands.push_back(Sox({F("wet.wav"), {"-b"}, {"16"}, F("tail.wav"), {"trim"}, {"-0.8"}, {"reverse"}, {"fade"},
                                 {"q"}, {"0.5"}, {"gain"}, {"-6"}}));
    plan.commands.push_back(Sox({F("wet.wav"), F("tail.wav"), {"-b"}, {"16"}, F("final.wav")}));
  } else {
    plan.commands.push_back(Sox({F("raw.wav"), {"-b"}, {"16"}, F("final.wav"), {"highpass"}, {"80"}, {"gain"}, {"-n"}, {"-1"}}));
  }
}

}  // namespace

ClipPlan ClipPlan::For(const VoiceLine& line) {
  ClipPlan plan;
  const Voice voice = VoiceFor(line);
  // "--" ends the options, so a line starting with a dash is still spoken.
  plan.commands.push_back({"espeak-ng",
                           {{"-v"}, {voice.variant}, {"-p"}, {std::to_string(voice.pitch)}, {"-s"},
                            {std::to_string(voice.speed)}, {"-w"}, F("raw.wav"), {"--"}, {line.text}}});
  AddTreatment(line, plan);
  plan.finalWav = "final.wav";
  plan.clipFile = "clip.ogg";
  plan.commands.push_back(Sox({F("final.wav"), {"-t"}, {"ogg"}, {"-C"}, {"4"}, F("clip.ogg")}));
  return plan;
}

std::string ClipPlan::Stamp() const {
  // FNV-1a over every tool and argument, each one delimited.
  std::uint64_t hash = 1469598103934665603ull;
  auto feed = [&hash](const std::string& s, char end) {
    for (const unsigned char c : s) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ static_cast<unsigned char>(end)) * 1099511628211ull;
  };
  feed(kStampVersion, '\n');
  for (const auto& command : commands) {
    feed(command.tool, '\n');
    for (const auto& arg : command.args) feed(arg.value, arg.isFile ? '\x01' : '\0');
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace voicegen
