#include "framework/save/local_save.h"

#include "../framework_test.h"

namespace framework {
namespace {

using testing::FrameworkTest;

struct Record {
  int ComplaintType = 0;
  std::string TargetUpgradeSID;
  friend void to_json(nlohmann::ordered_json& json, const Record& record) {
    json = {{"ComplaintType", record.ComplaintType}, {"TargetUpgradeSID", record.TargetUpgradeSID}};
  }
  friend void from_json(const nlohmann::json& json, Record& record) {
    json.at("ComplaintType").get_to(record.ComplaintType);
    json.at("TargetUpgradeSID").get_to(record.TargetUpgradeSID);
  }
  friend bool operator==(const Record&, const Record&) = default;
};

class LocalSaveTest : public FrameworkTest {};

TEST_F(LocalSaveTest, BoolsAreIntsAndOnlyOneReadsTrue) {
  const struct {
    int stored;
    bool read;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, read] : cases) {
    LocalSave::SetInt("flag", stored);
    EXPECT_EQ(LocalSave::GetBool("flag", true), read) << stored;
  }
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_FALSE(LocalSave::GetBool("absent", false));
  LocalSave::SetBool("on", true);
  EXPECT_EQ(LocalSave::GetInt("on", 5), 1);
  LocalSave::SetFloat("f", 0.5f);
  LocalSave::SetString("s", "x");
  for (const char* key : {"on", "f", "s"}) EXPECT_TRUE(LocalSave::HasKey(key)) << key;
  EXPECT_FALSE(LocalSave::HasKey("absent"));
}

TEST_F(LocalSaveTest, ListsAreSavedInTheirEnvelope) {
  LocalSave::SetList<std::string>("texts", {"a", "b"});
  EXPECT_EQ(LocalSave::GetString("texts", ""), R"({"target":["a","b"]})");
  LocalSave::SetList<std::string>("none", {});
  EXPECT_EQ(LocalSave::GetString("none", ""), R"({"target":[]})");
  EXPECT_TRUE(LocalSave::GetList<std::string>("none").empty());

  const std::vector<Record> records{{6, "3_1"}, {24, ""}};
  LocalSave::SetList("records", records);
  EXPECT_EQ(LocalSave::GetString("records", ""),
            R"({"target":[{"ComplaintType":6,"TargetUpgradeSID":"3_1"},{"ComplaintType":24,"TargetUpgradeSID":""}]})");
  EXPECT_EQ(LocalSave::GetList<Record>("records"), records);
}

TEST_F(LocalSaveTest, AnAbsentEmptyOrUnreadableListReadsEmpty) {
  LocalSave::SetString("empty", "");
  LocalSave::SetString("cut", R"({"target":["a")");
  LocalSave::SetString("shape", R"({"items":[]})");
  LocalSave::SetString("types", R"({"target":[1,2]})");
  for (const char* key : {"absent", "empty", "cut", "shape", "types"})
    EXPECT_TRUE(LocalSave::GetList<std::string>(key).empty()) << key;
  EXPECT_EQ(Logged(engine::LogLevel::Error, "saved list"), 3);
}

TEST(LocalSaveRestartTest, SaveAllKeepsValuesForTheNextGame) {
  const auto folder = std::filesystem::temp_directory_path() / "framework-local-save-restart";
  std::filesystem::remove_all(folder);
  {
    engine::FixedHost host(folder);
    engine::Engine engine(host);
    ASSERT_FALSE(engine.store().Open(folder));
    LocalSave::SetInt("CurLanguage", 40);
    LocalSave::SetList<std::string>("list", {"kept"});
    LocalSave::SaveAll();
  }
  engine::FixedHost host(folder);
  engine::Engine engine(host);
  ASSERT_FALSE(engine.store().Open(folder));
  EXPECT_EQ(LocalSave::GetInt("CurLanguage", 10), 40);
  EXPECT_EQ(LocalSave::GetList<std::string>("list"), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace framework
