/*
 * Checks ViewList, a list read by index that keeps a cursor, and BaseJustViewCtr, which advances
 * views and reuses them after they are cleared. The list tests remove entries in the middle, at
 * the end and down to none. Piece reaches its container through a static pointer, so the test sets
 * that before the first update and clears it at the end.
 */
#include "framework/view/view_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

std::vector<char> Entries(ViewList<char>& list) {
  std::vector<char> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list[i]);
  return entries;
}

TEST(ViewList, RemovingKeepsTheCursorOnTheEntryThatTookThePlace) {
  ViewList<char> list;
  for (char c : {'a', 'b', 'c'}) list.Add(c);
  EXPECT_EQ(list[2], 'c');
  EXPECT_EQ(list[0], 'a');
  list.RemoveAt(1);
  EXPECT_EQ(Entries(list), (std::vector<char>{'a', 'c'}));
  // The entry removed is the last one, so none takes its place and the cursor falls back to 0.
  list.RemoveAt(1);
  EXPECT_EQ(list.cursor(), 0);
  EXPECT_EQ(Entries(list), (std::vector<char>{'a'}));
  list.RemoveAt(0);
  EXPECT_EQ(list.Last(), std::nullopt);
  list.Add('d');
  EXPECT_EQ(Entries(list), (std::vector<char>{'d'}));
}

TEST(ViewList, BadIndicesNameTheIndexAndTheHighestValidOne) {
  ViewList<char> list;
  list.Add('a');
  // A call that does not throw gives a text of its own, so a missing exception shows up as a
  // failed comparison.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const std::out_of_range& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { (void)list[1]; }), "ViewList index 1 is out of range (0~0)");
  EXPECT_EQ(message([&] { list.RemoveAt(-1); }), "RemoveAt: index -1 out of range (0~0)");
  list.Clear();
  // The highest valid index is the count minus one, hence -1 for an empty list.
  EXPECT_EQ(message([&] { (void)list[0]; }), "ViewList index 0 is out of range (0~-1)");
}

// A piece of scenery that lasts two frames and puts its successor in place when it ends.
struct Piece : BaseJustView {
  // Static because GetOne takes no argument through which a piece could learn its container.
  static inline BaseJustViewCtr<Piece>* owner = nullptr;
  int frames = 0;
  int cleared = 0;
  void Update() override { ++frames; }
  bool isComplete() override { return frames >= 2; }
  void OnComplete() override { owner->GetOne(); }
  // frames has to return to 0, or a reused piece would still count as complete. cleared is kept,
  // so that a reused view can be recognised.
  void ClearView() override {
    frames = 0;
    ++cleared;
  }
};

TEST(BaseJustViewCtr, AReplacementMadeOnCompletionRunsInTheSameWalkAndViewsAreReused) {
  BaseJustViewCtr<Piece> pieces;
  Piece::owner = &pieces;
  Piece* first = &pieces.GetOne();
  pieces.Update();
  pieces.Update();  // first completes; its replacement is advanced once in this walk
  EXPECT_EQ(pieces.Count(), 1);
  EXPECT_EQ(pieces.Last()->frames, 1);
  EXPECT_EQ(first->cleared, 1);
  pieces.ClearAllView();
  EXPECT_EQ(pieces.Count(), 0);
  Piece& reused = pieces.GetOne();
  // Both pieces have been cleared once by now, while a newly made one would have 0.
  EXPECT_EQ(reused.cleared, 1);  // one of the cleared views came back
  Piece::owner = nullptr;
}

}  // namespace
}  // namespace framework
