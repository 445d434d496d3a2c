/*
 * Checks how settings and lists are written to the engine's store and what is read back when a key
 * is absent, holds another type or cannot be parsed. Most tests write through LocalSave and read
 * the same key again, sometimes through a getter of another type to expose the stored form. The
 * two container tests work on JSON alone and need no engine, while the last one builds two engines
 * in turn on one folder to stand for a restart.
 */
#include "framework/save/local_save.h"

#include <limits>

#include "../framework_test.h"
#include "framework/save/serializable_dictionary.h"
#include "framework/save/serializable_llist.h"
#include "support/temp_folder.h"

namespace framework {
namespace {

using testing::FrameworkTest;

// The member defaults are what a saved record lacking that field reads as, and the defaulted
// comparison lets whole lists be compared.
struct Record {
  int ComplaintType = 0;
  std::string TargetUpgradeSID;
  friend bool operator==(const Record&, const Record&) = default;
};
// The order of the names here, not that of the members, is the order in the saved text:
// TargetUpgradeSID is written first.
FRAMEWORK_SAVED_RECORD(Record, TargetUpgradeSID, ComplaintType)

class LocalSaveTest : public FrameworkTest {};

TEST_F(LocalSaveTest, BoolsAreIntsAndOnlyOneReadsTrue) {
  const struct {
    int stored;
    bool read;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, read] : cases) {
    LocalSave::SetInt("flag", stored);
    // The default passed is true, so each false must come from the stored number. Only 1 reads as
    // true; 2 and -1 do not.
    EXPECT_EQ(LocalSave::GetBool("flag", true), read) << stored;
  }
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_FALSE(LocalSave::GetBool("absent", false));
  LocalSave::SetBool("on", true);
  // A bool is stored as an int under the same key, so the int getter sees 1 and not its default.
  EXPECT_EQ(LocalSave::GetInt("on", 5), 1);
  LocalSave::SetFloat("f", 0.5f);
  LocalSave::SetString("s", "x");
  for (const char* key : {"on", "f", "s"}) EXPECT_TRUE(LocalSave::HasKey(key)) << key;
  EXPECT_FALSE(LocalSave::HasKey("absent"));
}

TEST_F(LocalSaveTest, ListsAreSavedInTheirEnvelope) {
  LocalSave::SetList<std::string>("texts", {"a", "b"});
  // The list sits in an object under "target"; texts already saved depend on that name.
  EXPECT_EQ(LocalSave::GetString("texts", ""), R"({"target":["a","b"]})");
  LocalSave::SetList<std::string>("none", {});
  EXPECT_EQ(LocalSave::GetString("none", ""), R"({"target":[]})");
  EXPECT_TRUE(LocalSave::GetList<std::string>("none").empty());

  const std::vector<Record> records{{6, "3_1"}, {24, ""}};
  LocalSave::SetList("records", records);
  EXPECT_EQ(LocalSave::GetString("records", ""),
            R"({"target":[{"TargetUpgradeSID":"3_1","ComplaintType":6},{"TargetUpgradeSID":"","ComplaintType":24}]})");
  EXPECT_EQ(LocalSave::GetList<Record>("records"), records);
  LocalSave::SetString("older", R"({"target":[{"ComplaintType":6}]})");  // saved before a field was added
  EXPECT_EQ(LocalSave::GetList<Record>("older"), (std::vector<Record>{{6, ""}}));
}

TEST_F(LocalSaveTest, AnAbsentEmptyOrUnreadableListReadsEmpty) {
  LocalSave::SetString("empty", "");
  LocalSave::SetString("cut", R"({"target":["a")");
  LocalSave::SetString("shape", R"({"items":[]})");
  LocalSave::SetString("types", R"({"target":[1,2]})");
  // All five keys read as an empty list, but only three log an error: the text cut short, the
  // object without "target" and the numbers where strings belong. An absent key and an empty text
  // are ordinary cases and stay silent.
  for (const char* key : {"absent", "empty", "cut", "shape", "types"})
    EXPECT_TRUE(LocalSave::GetList<std::string>(key).empty()) << key;
  EXPECT_EQ(Logged(engine::LogLevel::Error, "saved list"), 3);
}

TEST_F(LocalSaveTest, AKeyOfAnotherTypeReadsTheDefaultWithAWarningOnceAndIsDropped) {
  LocalSave::SetString("level", "7");
  LocalSave::SetInt("name", 3);
  // The text "7" is not converted: the int getter returns its default, warns and drops the key.
  EXPECT_EQ(LocalSave::GetInt("level", 1), 1);
  EXPECT_EQ(LocalSave::GetString("name", "x"), "x");
  EXPECT_FLOAT_EQ(LocalSave::GetFloat("name", 0.5f), 0.5f) << "read as absent now";
  EXPECT_EQ(LocalSave::GetInt("level", 2), 2) << "each reader's own default, as for a key never saved";
  // Four reads give two warnings, because the first mismatch removes the key and the later read
  // finds nothing to complain about.
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "is a"), 2);
  for (const char* key : {"level", "name"}) EXPECT_FALSE(LocalSave::HasKey(key)) << key;
  LocalSave::SetInt("level", 7);
  EXPECT_EQ(LocalSave::GetInt("level", 1), 7) << "rewritten with its type";
}

TEST_F(LocalSaveTest, DoublesAreTextsIntsTakeAnyKeyAndAllCanBeForgotten) {
  LocalSave::SetDouble("big", 1.2345678901234e300);
  EXPECT_EQ(LocalSave::GetDouble("big", 0), 1.2345678901234e300);
  // A plain string can stand in for a saved double because doubles are kept as text. Text that is
  // no number reads as 0, while the caller's default of 5 is used just for an absent key.
  LocalSave::SetString("rubbish", "lots");
  EXPECT_EQ(LocalSave::GetDouble("rubbish", 5), 0);
  EXPECT_EQ(LocalSave::GetDouble("absent", 5), 5);
  // An int key is the same entry as its decimal text, so 42 and "42" share one value.
  LocalSave::SetInt(42, 9);
  EXPECT_EQ(LocalSave::GetInt("42", 0), 9);
  EXPECT_EQ(LocalSave::GetInt(42, 0), 9);
  LocalSave::DeleteAll();
  for (const char* key : {"big", "rubbish", "42"}) EXPECT_FALSE(LocalSave::HasKey(key)) << key;
}

TEST_F(LocalSaveTest, NumbersThatAreNotFiniteAreNeverSaved) {
  LocalSave::SetFloat("speed", 1.5f);
  LocalSave::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  LocalSave::SetDouble("sum", std::numeric_limits<double>::infinity());
  // A refused write leaves the earlier value in place; where there was none, no key is created.
  EXPECT_EQ(LocalSave::GetFloat("speed", 0), 1.5f);
  EXPECT_FALSE(LocalSave::HasKey("sum"));
  EXPECT_EQ(Logged(engine::LogLevel::Error, "not saving"), 2);
}

TEST(SerializableDictionaryTest, SavesAsTwoListsAndReadsBackToTheShorter) {
  // The pairs are given as 2, 1 and written as 1, 2, with each value at the index of its key.
  const SerializableDictionary<int, std::string> dictionary{{2, "b"}, {1, "a"}};
  nlohmann::ordered_json json = dictionary;
  EXPECT_EQ(json.dump(), R"({"keys":[1,2],"values":["a","b"]})");
  EXPECT_EQ(nlohmann::json(json).get<decltype(dictionary)>(), dictionary);
  // Three keys against one value leave one pair; the keys without a value are dropped.
  const auto uneven = nlohmann::json::parse(R"({"keys":[1,2,3],"values":["a"]})");
  EXPECT_EQ(uneven.get<decltype(dictionary)>(), (SerializableDictionary<int, std::string>{{1, "a"}}));
}

TEST(SerializableLListTest, AnIndexOutsideTheListsGivesNothing) {
  const SerializableLList<int> lists({{1, 2}, {3}});
  EXPECT_EQ(lists.Count(), 2);
  ASSERT_TRUE(lists[1]);
  EXPECT_EQ(*lists[1], std::vector<int>{3});
  // Indexing returns a pointer, null both for -1 and for an index equal to Count(), so a caller
  // has to test it before use.
  EXPECT_EQ(lists[-1], nullptr);
  EXPECT_EQ(lists[2], nullptr);
  EXPECT_EQ(lists.GetAllLists(), (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST(LocalSaveRestartTest, SaveAllKeepsValuesForTheNextGame) {
  const testing_support::TempFolder temp("framework-local-save-restart");
  const std::filesystem::path& folder = temp.path();
  {
    // This test makes its own host and engine because the first pair must be gone before the
    // second opens the folder. LocalSave takes no engine argument, so it has to find the one that
    // is alive.
    engine::FixedHost host(folder);
    engine::Engine engine(host);
    // Open gives a value that tests false on success.
    ASSERT_FALSE(engine.store().Open(folder));
    LocalSave::SetInt("CurLanguage", 40);
    LocalSave::SetList<std::string>("list", {"kept"});
    LocalSave::SaveAll();
  }
  engine::FixedHost host(folder);
  engine::Engine engine(host);
  ASSERT_FALSE(engine.store().Open(folder));
  // The default differs from the saved 40, so a lost value cannot pass for a kept one.
  EXPECT_EQ(LocalSave::GetInt("CurLanguage", 10), 40);
  EXPECT_EQ(LocalSave::GetList<std::string>("list"), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace framework
