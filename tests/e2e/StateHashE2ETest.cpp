// The golden state hashes: the built game, started with a fixed seed and driven
// by a fixed input file, logs the hashes recorded in state_hash_golden.txt, in
// the release and the sanitizer builds alike. A mismatch names the first frame
// that differs.
//
// A change that is meant to change the game (the house, a rule, a tuning value)
// changes the hashes; re-record them with
//   JM_RECORD_STATE_HASHES=1 ctest --preset release -R StateHashGolden
// which writes the new hashes over tests/e2e/state_hash_golden.txt (look at the
// diff, then commit it), and check that the sanitizer build agrees:
//   ctest --preset asan -R StateHashGolden
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

const std::filesystem::path kSource = JM_SOURCE_DIR;
const std::filesystem::path kGolden = kSource / "tests/e2e/state_hash_golden.txt";
const std::filesystem::path kInput = kSource / "tests/e2e/player_route_counter.txt";

struct Sample {
  std::string frame, hash;
  bool operator==(const Sample&) const = default;
};

std::vector<std::string> Arguments(const TempDir& dir) {
  return {"--headless", "--scene",  "Gameplay", "--data-dir", dir.path().string(), "--seed", "11", "--fixed-dt",
          "0.0166667",  "--frames", "1200",     "--input",    kInput.string(),     "--state-hash", "60"};
}

std::vector<Sample> FromLog(const std::string& log) {
  static const std::regex kLine(R"(\[(\d+)\] info: State hash: ([0-9a-f]{16}))");
  std::vector<Sample> out;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), kLine); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[1], (*it)[2]});
  return out;
}

std::vector<Sample> FromGolden() {
  std::vector<Sample> out;
  std::ifstream in(kGolden);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Sample s;
    fields >> s.frame >> s.hash;
    out.push_back(s);
  }
  return out;
}

void Record(const std::vector<Sample>& samples) {
  std::ofstream out(kGolden);
  out << "# State hashes of a recorded night; see tests/e2e/StateHashE2ETest.cpp to re-record.\n"
         "# frame hash\n";
  for (const Sample& s : samples) out << s.frame << ' ' << s.hash << '\n';
}

TEST(StateHashGolden, AFixedSeedAndInputGiveTheRecordedHashes) {
  TempDir dir("state-hash");
  const GameResult r = RunGame(Arguments(dir), 300);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<Sample> got = FromLog(r.output);
  ASSERT_EQ(got.size(), 20u) << r.output;
  if (std::getenv("JM_RECORD_STATE_HASHES")) {
    Record(got);
    GTEST_SKIP() << "recorded " << got.size() << " hashes in " << kGolden;
  }
  const std::vector<Sample> want = FromGolden();
  ASSERT_EQ(want.size(), got.size()) << "the golden file " << kGolden << " is missing or short";
  for (std::size_t i = 0; i < want.size(); ++i)
    if (!(got[i] == want[i]))
      FAIL() << "the first frame that differs is " << want[i].frame << ": recorded " << want[i].hash << ", got "
             << got[i].frame << ' ' << got[i].hash
             << " (if the change is meant, re-record as the comment at the top of this test says)";
}

}  // namespace
}  // namespace jm::test
