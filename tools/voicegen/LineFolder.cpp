/*
 * Gathers voice lines from a folder of JSON files, checking each one before it is accepted. Read
 * sorts the paths and passes them one by one to ReadFile, which appends to a shared result and a
 * shared set of seen ids. A bad file or line adds an error and reading goes on, so one run reports
 * problems from several files.
 */
#include "LineFolder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace voicegen {
namespace {

// The plan code gives its default voice to values it does not know, so these sets are what stops a
// misspelt gender or type from being voiced as something else.
const std::set<std::string> kGenders{"man", "woman"};
const std::set<std::string> kTypes{"normal", "suspicious", "possessed", "ghost"};

// Ids become file names, so they may not carry separators or start with a dot.
bool IsSafeId(const std::string& id) {
  static const std::regex pattern("[a-z0-9][a-z0-9._-]*");
  return id.size() <= 120 && std::regex_match(id, pattern);
}

// A missing key and a value that is not a string both come back empty, which the checks in
// ReadFile then reject.
std::string Field(const nlohmann::json& line, const char* key) {
  const auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadFile(const std::filesystem::path& file, LineFolder& out, std::set<std::string>& seen) {
  std::ifstream in(file);
  // With exceptions off, a syntax error or an unopened file yields a discarded value, reported
  // below.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  const std::string where = file.filename().string();
  if (root.is_discarded() || !root.is_object()) {
    out.errors.push_back(where + ": not a JSON object");
    return;
  }
  const auto lines = root.find("lines");
  if (lines == root.end()) return;  // e.g. the question list: nothing to voice
  if (!lines->is_array()) {
    out.errors.push_back(where + ": \"lines\" is not an array");
    return;
  }
  for (const auto& item : *lines) {
    VoiceLine line{Field(item, "id"), Field(item, "gender"), Field(item, "type"), Field(item, "text")};
    std::string problem;
    if (!IsSafeId(line.id)) problem = "bad or missing id";
    else if (!seen.insert(line.id).second) problem = "duplicate id";
    else if (!kGenders.count(line.gender)) problem = "unknown gender '" + line.gender + "'";
    else if (!kTypes.count(line.type)) problem = "unknown type '" + line.type + "'";
    else if (line.text.empty()) problem = "empty text";
    if (!problem.empty()) {
      out.errors.push_back(where + ": line '" + line.id + "': " + problem);
      continue;
    }
    out.lines.push_back(std::move(line));
  }
}

}  // namespace

LineFolder LineFolder::Read(const std::filesystem::path& folder) {
  LineFolder out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    out.errors.push_back(folder.string() + ": cannot read folder (" + ec.message() + ")");
    return out;
  }
  // Directory order is unspecified; sorting fixes the line order and which of two duplicates is
  // reported.
  std::sort(files.begin(), files.end());
  std::set<std::string> seen;
  for (const auto& file : files) ReadFile(file, out, seen);
  return out;
}

}  // namespace voicegen
