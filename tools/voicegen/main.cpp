// voicegen: speaks every line of the dialog folder with espeak-ng, gives it the
// treatment of its speaker's type with sox and writes OGG clips plus a manifest.
// A clip is rebuilt only when its plan's stamp changed, so an unchanged rebuild
// runs no tool at all.
//
//   voicegen --data DIR --out DIR [--jobs N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ClipBuilder.h"
#include "ClipPlan.h"
#include "LineFolder.h"
#include "Manifest.h"
#include "ProcessRunner.h"

namespace fs = std::filesystem;
using namespace voicegen;

namespace {

struct Options {
  fs::path data;
  fs::path out;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--data") options.data = value;
    else if (arg == "--out") options.out = value;
    else if (arg == "--jobs") options.jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    else return false;
  }
  return !options.data.empty() && !options.out.empty();
}

struct Job {
  const VoiceLine* line;
  ClipPlan plan;
  std::string stamp;
};

// Runs the jobs on up to `threads` workers; each job runs its own tools in turn.
std::vector<BuiltClip> BuildAll(const std::vector<Job>& jobs, const ClipBuilder& builder, const fs::path& out,
                                unsigned threads) {
  std::vector<BuiltClip> built(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      built[i] = builder.Build(jobs[i].line->id, jobs[i].plan, out / (jobs[i].line->id + ".ogg"));
  };
  std::vector<std::thread> workers;
  const unsigned count = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(jobs.size(), 1)));
  for (unsigned t = 0; t < count; ++t) workers.emplace_back(work);
  for (auto& w : workers) w.join();
  return built;
}

// Clips of lines that no longer exist are deleted with their manifest entry.
int RemoveStale(const Manifest& old, const Manifest& next, const fs::path& out) {
  int removed = 0;
  for (const auto& [id, entry] : old.clips) {
    if (next.clips.count(id)) continue;
    std::error_code ec;
    if (fs::remove(out / entry.file, ec)) ++removed;
  }
  return removed;
}

// Finds the tools before any work starts, so a missing one stops the build with
// one clear line instead of a failure per clip.
bool FindTools(std::map<std::string, fs::path>& tools) {
  for (const char* name : {"espeak-ng", "sox"}) {
    const auto found = ProcessRunner::Find(name);
    if (!found) {
      std::fprintf(stderr,
                   "voicegen: error: '%s' is not installed (not found on PATH); the voices cannot be built. "
                   "Install espeak-ng and sox (scripts/install-deps).\n", name);
      return false;
    }
    tools[name] = *found;
  }
  return true;
}

// Keeps every clip whose stamp still matches and whose file is there; the rest become jobs.
std::vector<Job> PlanJobs(const LineFolder& folder, const Manifest& old, const fs::path& out, Manifest& next) {
  std::vector<Job> jobs;
  for (const auto& line : folder.lines) {
    ClipPlan plan = ClipPlan::For(line);
    const std::string stamp = plan.Stamp();
    const auto was = old.clips.find(line.id);
    if (was != old.clips.end() && was->second.stamp == stamp && fs::exists(out / was->second.file)) {
      next.clips[line.id] = was->second;
      continue;
    }
    jobs.push_back({&line, std::move(plan), stamp});
  }
  return jobs;
}

// Enters the built clips in the manifest; returns how many failed.
int Record(const std::vector<Job>& jobs, const std::vector<BuiltClip>& built, Manifest& next) {
  int failed = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const std::string& id = jobs[i].line->id;
    if (!built[i].ok) {
      std::fprintf(stderr, "voicegen: error: clip '%s': %s\n", id.c_str(), built[i].error.c_str());
      ++failed;
      continue;
    }
    next.clips[id] = {id + ".ogg", std::round(built[i].duration * 1000.0) / 1000.0, jobs[i].stamp};
  }
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: voicegen --data DIR --out DIR [--jobs N]\n");
    return 64;
  }
  const LineFolder folder = LineFolder::Read(options.data);
  for (const auto& e : folder.errors) std::fprintf(stderr, "voicegen: error: %s\n", e.c_str());
  if (!folder.errors.empty()) return 1;
  std::map<std::string, fs::path> tools;
  if (!FindTools(tools)) return 2;

  std::error_code ec;
  fs::create_directories(options.out, ec);
  const fs::path manifestPath = options.out / "manifest.json";
  const Manifest old = Manifest::Read(manifestPath);
  Manifest next;
  const std::vector<Job> jobs = PlanJobs(folder, old, options.out, next);
  const ClipBuilder builder(tools, options.out / ".work");
  const int failed = Record(jobs, BuildAll(jobs, builder, options.out, options.jobs), next);
  const int removed = RemoveStale(old, next, options.out);
  fs::remove_all(options.out / ".work", ec);
  if (!next.Write(manifestPath)) {
    std::fprintf(stderr, "voicegen: error: cannot write %s\n", manifestPath.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("voicegen: %zu clips, %zu regenerated, %zu unchanged, %d removed, %d failed in %.2f s (%u jobs)\n",
              folder.lines.size(), jobs.size() - static_cast<std::size_t>(failed),
              folder.lines.size() - jobs.size(), removed, failed, seconds, options.jobs);
  return failed == 0 ? 0 : 1;
}
