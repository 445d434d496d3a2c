// The words of the game's Chinese texts, simplified and traditional, handed to the fonts so that a line of Chinese
// breaks between words rather than inside one. The list holds the game's own words, not a dictionary of the
// language: a text with new words breaks inside them until they are listed here.
#pragma once

namespace engine {
class Fonts;
}

namespace framework {

void UseChineseWords(engine::Fonts& fonts);

}  // namespace framework
