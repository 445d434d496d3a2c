/*
 * Splits a space-separated list once into sorted views, then answers a lookup by trying prefixes
 * from the longest listed length down, one binary search for each length.
 */
#include "engine/text/word_list.h"

#include <algorithm>

namespace engine {

WordList::WordList(std::u32string_view spaced) {
  for (size_t start = 0; start < spaced.size();) {
    const size_t end = std::min(spaced.find(U' ', start), spaced.size());
    if (end > start) {
      words_.push_back(spaced.substr(start, end - start));
      longest_ = std::max(longest_, end - start);
    }
    start = end + 1;
  }
  std::ranges::sort(words_);
}

size_t WordList::WordAt(std::u32string_view text) const {
  // Length 1 needs no search, as the fallback gives it.
  for (size_t length = std::min(longest_, text.size()); length > 1; --length)
    if (std::ranges::binary_search(words_, text.substr(0, length))) return length;
  return std::min<size_t>(text.size(), 1);
}

}  // namespace engine
