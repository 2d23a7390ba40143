/*
 * Turns text with inline style tags into runs of one style each. Scan splits the text and hands
 * plain pieces to Parser::Emit and recognised tags to Parser::Apply, which changes the style that
 * later pieces get. Whatever is not a valid tag goes back through Emit as ordinary characters, so
 * malformed markup stays visible. Style stacks and a spare string are kept per thread, so only one
 * Parser may be at work on a thread at a time.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace jm::platform::RichText {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array kNamedColors{
    NamedColor{"red", {1, 0, 0, 1}},          NamedColor{"green", {0, 0.5f, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},         NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"black", {0, 0, 0, 1}},        NamedColor{"yellow", {1, 0.92f, 0.016f, 1}},
    NamedColor{"cyan", {0, 1, 1, 1}},         NamedColor{"magenta", {1, 0, 1, 1}},
    NamedColor{"orange", {1, 0.647f, 0, 1}},  NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1}}, NamedColor{"lime", {0, 1, 0, 1}},
    NamedColor{"purple", {0.5f, 0, 0.5f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads s[0] and s[1] unchecked, so the caller must pass two characters; ParseColor does, by
// accepting only 6 or 8 digits.
std::optional<float> HexByte(std::string_view s) {
  const int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::optional<float> ParseNumber(std::string_view s) {
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be consumed, so "12px" fails. Writing the test as !(v >= 0) also turns
  // away NaN, and the upper bound turns away infinity.
  if (ec != std::errc() || end != s.data() + s.size() || !(v >= 0) || v > 100000) return std::nullopt;
  return v;
}

// Removes surrounding quotes: <color="red"> is accepted as well.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The order matters: Apply uses the kind as an index into the stacks, and Current reads them by
// the numbers 0 to 3.
enum class TagKind { Color, Size, Bold, Italic };

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  float size = 0;
};

// Gets the text between the angle brackets; null means it is to be shown as written. Names are
// matched in lower case without trimming, b and i take no value, and color and size need one when
// opening and must have none when closing.
std::optional<Tag> ParseTag(std::string_view body, float baseSize) {
  Tag tag;
  tag.kind = TagKind::Bold;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const auto eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
  const bool hasValue = eq != std::string_view::npos;
  if (name == "b" || name == "i") {
    if (hasValue) return std::nullopt;
    tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    return tag;
  }
  if (name != "color" && name != "size") return std::nullopt;
  tag.kind = name == "color" ? TagKind::Color : TagKind::Size;
  if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
  if (!hasValue) return std::nullopt;
  if (tag.kind == TagKind::Color) {
    const auto c = ParseColor(value);
    if (!c) return std::nullopt;
    tag.color = *c;
    return tag;
  }
  const bool percent = !value.empty() && value.back() == '%';
  const auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
  if (!number) return std::nullopt;
  // A percentage is taken of the base size, not of an enclosing size tag: with base 20, 150% gives
  // 30 even inside a size of 40.
  tag.size = percent ? baseSize * *number / 100.0f : *number;
  return tag;
}

class Parser {
 public:
  // Writes over `out`'s runs in place (their strings keep their room); the
  // style stacks are kept between parses for the same reason.
  Parser(const TextStyle& base, std::vector<TextRun>& out) : base_(base), runs_(out) {
    for (auto& stack : stacks_) stack.clear();
  }
  // Runs left over keep their strings' room aside for the next text with more runs.
  ~Parser() {
    for (std::size_t i = count_; i < runs_.size(); ++i)
      if (runs_[i].text.capacity() > spare_.capacity()) spare_.swap(runs_[i].text);
    runs_.resize(count_);
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Applies a tag to the style stacks; false when it must show as text.
  bool Apply(const Tag& tag) {
    auto& stack = stacks_[static_cast<int>(tag.kind)];
    if (tag.closing) {
      // A closing tag with nothing of its kind open is refused, and Scan then prints it.
      if (stack.empty()) return false;
      stack.pop_back();
      return true;
    }
    TextStyle s = Current();
    if (tag.kind == TagKind::Color) s.color = tag.color;
    if (tag.kind == TagKind::Size) s.size = tag.size;
    if (tag.kind == TagKind::Bold) s.bold = true;
    if (tag.kind == TagKind::Italic) s.italic = true;
    stack.push_back(s);
    return true;
  }

  // Each attribute comes from its own stack, so tags may close out of order: after b, i, /b the
  // text is still italic. Bold and italic can only be added, as a base style that has them keeps
  // them.
  TextStyle Current() const {
    TextStyle s = base_;
    if (!stacks_[0].empty()) s.color = stacks_[0].back().color;
    if (!stacks_[1].empty()) s.size = stacks_[1].back().size;
    s.bold = base_.bold || !stacks_[2].empty();
    s.italic = base_.italic || !stacks_[3].empty();
    return s;
  }

  void Emit(std::string_view text) {
    if (text.empty()) return;
    const TextStyle s = Current();
    // Joins neighbouring pieces of equal style, so a lone '<' or a refused tag does not break its
    // sentence into several runs.
    if (count_ > 0 && runs_[count_ - 1].style == s) {
      runs_[count_ - 1].text.append(text);
      return;
    }
    if (count_ == runs_.size()) {
      runs_.emplace_back();
      // The new run takes over the spare string's room and leaves its own empty string behind, so
      // one run at most gains from it.
      runs_.back().text.swap(spare_);
    }
    TextRun& run = runs_[count_++];
    run.text.assign(text);
    run.style = s;
  }

 private:
  TextStyle base_;
  static inline thread_local std::array<std::vector<TextStyle>, 4> stacks_;
  static inline thread_local std::string spare_;  // the roomiest string of a run no longer needed
  std::vector<TextRun>& runs_;
  std::size_t count_ = 0;
};

template <typename OnText, typename OnTag>
void Scan(std::string_view text, float baseSize, OnText&& onText, OnTag&& onTag) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      onText(text.substr(i));
      return;
    }
    onText(text.substr(i, open - i));
    const std::size_t close = text.find('>', open + 1);
    const std::size_t nextOpen = text.find('<', open + 1);
    // Another '<' before the '>' means this one opens no tag. In "a < b" followed by a real tag,
    // the first '<' becomes text and the scan resumes just after it, so the real tag is still
    // found.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      onText(text.substr(open, 1));  // a lone '<' is a character
      i = open + 1;
      continue;
    }
    const auto tag = ParseTag(text.substr(open + 1, close - open - 1), baseSize);
    if (!tag || !onTag(*tag)) onText(text.substr(open, close - open + 1));
    i = close + 1;
  }
}

}  // namespace

// Takes '#' with 6 or 8 hex digits, or a listed name in any letter case. With 6 digits alpha stays
// 1: "#ff8000" gives about (1, 0.502, 0, 1).
std::optional<Color> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::array<float, 4> ch{1, 1, 1, 1};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      const auto b = HexByte(hex.substr(k * 2, 2));
      if (!b) return std::nullopt;
      ch[k] = *b;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  std::string lower(value);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& n : kNamedColors)
    if (n.name == lower) return n.color;
  return std::nullopt;
}

std::vector<TextRun> Parse(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> out;
  Parse(text, base, out);
  return out;
}

// The text must not point into the strings of `out`, since these are overwritten while it is still
// being read. The runs reach their final count only when the parser is destroyed on return.
void Parse(std::string_view text, const TextStyle& base, std::vector<TextRun>& out) {
  Parser parser(base, out);
  Scan(
      text, base.size, [&](std::string_view t) { parser.Emit(t); },
      [&](const Tag& tag) { return parser.Apply(tag); });
}

std::string StripTags(std::string_view text) {
  std::string out;
  // Uses the full parse, so just the tags that would take effect vanish, and refused ones stay in
  // the result.
  for (const auto& run : Parse(text, TextStyle{})) out += run.text;
  return out;
}

}  // namespace jm::platform::RichText
