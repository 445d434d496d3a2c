// The words of a language written without spaces, so that its lines break between words rather than inside one:
// the text is cut at the longest listed word at each point. The game hands the fonts its Chinese list
// (Fonts::SetChineseWords).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class WordList {
 public:
  // `spaced`: the words separated by spaces. The list keeps views into it, so it must outlive the list (a constant).
  explicit WordList(std::u32string_view spaced);

  // The length of the longest listed word that `text` starts with; 1 when none does (0 for empty text).
  [[nodiscard]] size_t WordAt(std::u32string_view text) const;

 private:
  std::vector<std::u32string_view> words_;  // sorted
  size_t longest_ = 0;
};

}  // namespace engine
