// The rich-text tags of every text the interface shows.
#include <cmath>

#include "FuzzTargets.h"
#include "platform/ui/RichText.h"

namespace jm::fuzz {

// Runs are never empty, neighbours differ in style, no text is invented, and
// every size and colour is a sane number.
std::string RichTextRuns(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::TextStyle base;
  base.size = 40;
  const auto runs = platform::RichText::Parse(text, base);
  std::size_t total = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& r = runs[i];
    if (r.text.empty()) return "an empty run";
    if (i > 0 && runs[i - 1].style == r.style) return "two neighbouring runs of one style";
    if (!(r.style.size >= 0 && std::isfinite(r.style.size))) return "a size that is not a finite number";
    for (float c : {r.style.color.r, r.style.color.g, r.style.color.b, r.style.color.a})
      if (!(c >= 0 && c <= 1)) return "a colour channel outside 0..1";
    total += r.text.size();
  }
  if (total > text.size()) return "the runs hold more text than the input";
  if (platform::RichText::StripTags(platform::RichText::StripTags(text)).size() > total)
    return "stripping tags twice gave more text";
  return {};
}

}  // namespace jm::fuzz
