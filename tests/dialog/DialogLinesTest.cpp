// The dialog lines as the game loads them: the real data with the voices the
// build made, and small fixtures for the failure paths.
#include "dialog/DialogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace jm::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Checks the dialog lines first on the default data and its voice clips, then on small folders
// that a fixture writes. The default-data tests load once and walk the queries by type and gender,
// using the two arrays here, so a value left out of an array goes unchecked. The fixture tests
// write questions, answers and sometimes a manifest, call Load, and then read both the queries and
// the captured log. The log matters because a bad entry does not make Load fail: it is dropped or
// loses its clip, and a message says so.
constexpr VoiceType kTypes[] = {VoiceType::Normal, VoiceType::Possesed, VoiceType::Suspicius, VoiceType::Ghost};
constexpr VoiceGender kGenders[] = {VoiceGender::Man, VoiceGender::Woman};

// Counts runs of non-space characters, so "Teks a." is 2 and punctuation never adds a word. An
// empty text gives 0; the seconds per word then become infinite or NaN and fail the upper bound.
int Words(const std::string& text) {
  std::istringstream in(text);
  return static_cast<int>(std::distance(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()));
}

// The ASSERT leaves only this helper, not the calling test, so one empty set is reported and the
// caller goes on to the next.
void ExpectVoiced(const DialogLines::LineSet& set, const std::string& what) {
  ASSERT_FALSE(set.empty()) << what;
  for (const DialogLine* line : set) {
    EXPECT_FALSE(line->text.empty()) << line->id;
    EXPECT_TRUE(line->HasClip() && fs::is_regular_file(line->clip)) << what << ": " << line->id;
  }
}

TEST(DialogLinesTest, EveryQuestionTypeAndGenderAndEveryClipArrayHasAVoicedLine) {
  // Must exist before the load, or messages raised while loading would not be counted.
  LogCapture log;
  DialogLines lines;
  ASSERT_TRUE(lines.LoadDefault());
  EXPECT_EQ(log.Count("Dialog:"), 0) << (log.lines.empty() ? "" : log.lines.front());
  EXPECT_EQ(lines.QuestionCount(), 3);
  ASSERT_GE(lines.Questions().size(), 6u);
  std::set<std::string> answerTexts;
  for (int q = 0; q < static_cast<int>(lines.Questions().size()); ++q)
    for (const VoiceType type : kTypes)
      for (const VoiceGender gender : kGenders) {
        const auto& set = lines.Answers(q, type, gender);
        ExpectVoiced(set, lines.Questions()[q].id);
        for (const DialogLine* line : set) {
          // Guards against a query that fills a gap with another type's line.
          EXPECT_EQ(line->type, type);
          answerTexts.insert(line->text);
        }
      }
  // Each type answers in its own words: no two cells share a text.
  EXPECT_EQ(answerTexts.size(), lines.Questions().size() * 8);
  // These lines are looked up by gender without a visitor type, so they stand outside the question
  // loop.
  for (const VoiceGender gender : kGenders) {
    ExpectVoiced(lines.Arrival(gender), "arrival");
    for (const VoiceVerdict verdict : {VoiceVerdict::Quit, VoiceVerdict::Ruqyah, VoiceVerdict::Grave})
      ExpectVoiced(lines.Verdict(verdict, gender), "verdict");
    ExpectVoiced(lines.HolyWater(true, gender), "water hurt");
    ExpectVoiced(lines.HolyWater(false, gender), "water angry");
  }
}

// Pearson correlation of two equally long series.
double Correlation(const std::vector<double>& x, const std::vector<double>& y) {
  // Works from running sums in a single pass. The loop indexes y by the size of x, so y must not
  // be shorter.
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i], sy += y[i], sxx += x[i] * x[i], syy += y[i] * y[i], sxy += x[i] * y[i];
  }
  // For x = 1, 2, 3 and y = 2, 4, 6 the root is sqrt((42 - 36) * (168 - 144)) = 12 and the
  // numerator is 84 - 72 = 12, which gives 1.
  const double den = std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
  // A constant or empty series has no spread; 0 avoids dividing by zero and still fails a caller
  // that asks for more than 0.5.
  return den > 0 ? (n * sxy - sx * sy) / den : 0.0;
}

TEST(DialogLinesTest, ClipDurationsMatchTheFilesAndGrowWithTheWords) {
  DialogLines lines;
  ASSERT_TRUE(lines.LoadDefault());
  // Per type, word counts come first and seconds second. Both are pushed together, so equal
  // indexes belong to the same line.
  std::map<VoiceType, std::pair<std::vector<double>, std::vector<double>>> wordsAndSeconds;
  for (const DialogLine& line : lines.Lines()) {
    ASSERT_TRUE(line.HasClip()) << line.id;
    // The game's own decoder reads the clip, at the length the manifest gives, and hears a voice in it.
    std::string error;
    const auto clip = platform::AudioClip::Load(line.clip, &error);
    ASSERT_TRUE(clip) << line.id << ": " << error;
    EXPECT_NEAR(line.duration, clip->length(), 0.01) << line.id;
    // Compares magnitudes, since the loudest sample may be negative. abs works on int here, so
    // even -32768 has a valid result.
    const auto peak = std::max_element(clip->samples().begin(), clip->samples().end(),
                                       [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    // About a quarter of the 16-bit full scale of 32768.
    EXPECT_GT(std::abs(*peak), 8000) << line.id;
    // A four-word line lasting 2 s gives 0.5, inside the bounds below.
    const double perWord = line.duration / Words(line.text);
    EXPECT_GT(perWord, 0.25) << line.id;  // not cut short
    EXPECT_LT(perWord, 1.8) << line.id;   // not padded with silence
    EXPECT_LT(line.duration, 16.0f) << line.id;
    wordsAndSeconds[line.type].first.push_back(Words(line.text));
    wordsAndSeconds[line.type].second.push_back(line.duration);
  }
  // Within one treatment, the more words, the longer the clip.
  ASSERT_EQ(wordsAndSeconds.size(), 4u);
  for (const auto& [type, series] : wordsAndSeconds)
    EXPECT_GT(Correlation(series.first, series.second), 0.5) << ToString(type);
}

// A one-question folder with every answer, and a manifest for some of it.
class DialogFixture : public ::testing::Test {
 protected:
  // Declared first because the two paths below are built from it during initialisation.
  TempDir dir{"dialog"};
  fs::path data = dir / "data";
  fs::path voices = dir / "voices";

  // An ofstream does not create folders, so without these the tests' writes would fail silently.
  void SetUp() override {
    fs::create_directories(data);
    fs::create_directories(voices);
  }
  static Json Line(const std::string& id, const std::string& kind, const std::string& gender,
                   const std::string& type, const std::string& question = "") {
    Json line{{"id", id}, {"kind", kind}, {"gender", gender}, {"type", type}, {"text", "Teks " + id + "."}};
    // Lines such as arrivals belong to no question, so the key is left out rather than written
    // empty.
    if (!question.empty()) line["question"] = question;
    return line;
  }
  // Gives eight answers, one for each type and gender. The order matters: ghost woman comes last,
  // and a test below erases the last entry to remove exactly that one.
  static Json AllAnswers(const std::string& question) {
    Json lines = Json::array();
    for (const char* type : {"normal", "possessed", "suspicious", "ghost"})
      for (const char* gender : {"man", "woman"})
        lines.push_back(Line(question + "." + type + "." + gender, "answer", gender, type, question));
    return lines;
  }
  void Write(const std::string& name, const std::string& content) { std::ofstream(data / name) << content; }
};

TEST_F(DialogFixture, AMissingClipFileIsLoggedAndTheLineKeepsItsSubtitle) {
  Write("questions.json", R"({"questionCount": 1, "questions": [{"id": "tidur", "text": "Tidurnya nyenyak?"}]})");
  Write("answers.json", Json{{"lines", AllAnswers("tidur")}}.dump());
  // Not real audio, so the 2.5 s expected below can only come from the manifest.
  std::ofstream(voices / "tidur.ghost.man.ogg") << "ogg";
  std::ofstream(voices / "manifest.json") << Json{{"clips",
      {{"tidur.ghost.man", {{"file", "tidur.ghost.man.ogg"}, {"duration", 2.5}}},
       {"tidur.ghost.woman", {{"file", "tidur.ghost.woman.ogg"}, {"duration", 2.0}}}}}}.dump();
  LogCapture log;
  DialogLines lines;
  ASSERT_TRUE(lines.Load(data, voices / "manifest.json"));

  const DialogLine* voiced = lines.Answers(0, VoiceType::Ghost, VoiceGender::Man).front();
  EXPECT_EQ(voiced->clip, voices / "tidur.ghost.man.ogg");
  EXPECT_FLOAT_EQ(voiced->duration, 2.5f);
  // Playback time is duration divided by pitch: 2.5 / 0.8 = 3.125.
  EXPECT_FLOAT_EQ(voiced->DurationAt(0.8f), 3.125f);
  const DialogLine* silent = lines.Answers(0, VoiceType::Ghost, VoiceGender::Woman).front();
  EXPECT_FALSE(silent->HasClip());
  // The manifest says 2.0 s, but without the file that length is not kept.
  EXPECT_EQ(silent->duration, 0.0f);
  EXPECT_EQ(silent->text, "Teks tidur.ghost.woman.");
  EXPECT_TRUE(log.Contains("voice clip for line 'tidur.ghost.woman' is missing"));
  EXPECT_TRUE(log.Contains("voice clip for line 'tidur.normal.man' is missing (not in the manifest)"));
  EXPECT_FALSE(log.Contains("'tidur.ghost.man'"));

  // A second capture keeps the first load's messages out of these counts. A missing manifest is
  // reported once, not once for each of the eight lines.
  LogCapture noManifest;
  ASSERT_TRUE(lines.Load(data, voices / "absent.json"));
  EXPECT_EQ(noManifest.Count("voice manifest"), 1);
  EXPECT_EQ(noManifest.Count("voice clip for line"), 0);
  // One line, not two: loading again replaces the earlier lines instead of adding to them.
  EXPECT_EQ(lines.Answers(0, VoiceType::Normal, VoiceGender::Woman).size(), 1u);
}

TEST_F(DialogFixture, BadDataIsSkippedAndEveryOfferedQuestionCanBeAnswered) {
  Write("questions.json", R"({"questionCount": 3, "questions": [
      {"id": "tidur", "text": "Tidurnya nyenyak?"}, {"id": "makan", "text": "Makannya enak?"}]})");
  Json answers = AllAnswers("tidur");
  Json partial = AllAnswers("makan");
  partial.erase(partial.size() - 1);  // no ghost woman answer to "makan"
  for (auto& line : partial) answers.push_back(line);
  // "child" is no known gender and "mimpi" no known question, so both lines are dropped with a
  // message. The arrival after them is valid and must survive.
  answers.push_back(Line("odd", "answer", "child", "normal", "tidur"));
  answers.push_back(Line("lost", "answer", "man", "normal", "mimpi"));
  answers.push_back(Line("in.man", "arrival", "man", "normal"));
  Write("answers.json", Json{{"lines", answers}}.dump());
  Write("broken.json", "{ not json");
  LogCapture log;
  DialogLines lines;
  ASSERT_TRUE(lines.Load(data, voices / "manifest.json"));

  ASSERT_EQ(lines.Questions().size(), 1u);
  EXPECT_EQ(lines.Questions()[0].id, "tidur");
  // The file asks for 3, but only one question is left after "makan" is dropped, so the count is
  // lowered to 1.
  EXPECT_EQ(lines.QuestionCount(), 1);
  EXPECT_TRUE(log.Contains("question 'makan' has no ghost woman answer"));
  EXPECT_TRUE(log.Contains("questionCount 3 is outside 1..1; using 1"));
  EXPECT_TRUE(log.Contains("broken.json is not a JSON object"));
  EXPECT_TRUE(log.Contains("line 'odd'"));
  EXPECT_TRUE(log.Contains("line 'lost'"));
  // Dropping a question also drops the answers it did have.
  EXPECT_EQ(lines.Find("makan.normal.man"), nullptr);
  EXPECT_EQ(lines.Arrival(VoiceGender::Man).size(), 1u);
  EXPECT_TRUE(lines.Arrival(VoiceGender::Woman).empty());
  EXPECT_TRUE(log.Contains("no arrival line for a woman"));
  // An index past the last question gives an empty set, not an error.
  EXPECT_TRUE(lines.Answers(5, VoiceType::Normal, VoiceGender::Man).empty());
}

}  // namespace
}  // namespace jm::test
