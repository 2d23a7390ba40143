#pragma once
// The rich-text subset the game's texts use:
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>
//   <size=50%> (of the base size) <size=40> (canvas units) ... </size>
//   <b> ... </b>   <i> ... </i>
// Tags nest; an unclosed tag runs to the end. Anything else that looks like a
// tag (unknown names, bad values, a closing tag with nothing open, a '<'
// without '>') is shown as text, so a typo never swallows the player's words.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace jm::platform {

namespace RichText {

// Splits `text` into runs, merging neighbours of the same style.
std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
// The same into `out`, reusing its runs' room.
void Parse(std::string_view text, const TextStyle& base, std::vector<TextRun>& out);
// The text with every recognised tag removed.
std::string StripTags(std::string_view text);
// "red", "#RRGGBB", "#RRGGBBAA"; nullopt when not a colour.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace RichText

}  // namespace jm::platform
