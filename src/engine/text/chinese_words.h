// The words of the game's Chinese texts, simplified and traditional, so that a line of Chinese breaks between
// words rather than inside one. Chinese has no spaces: the text is cut at the longest listed word at each point.
// The list holds the game's own words, not a dictionary of the language; a text with new words breaks inside
// them until they are listed.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the longest listed word that `text` starts with; 1 when none does (0 for empty text).
size_t ChineseWordAt(std::u32string_view text);

}  // namespace engine
