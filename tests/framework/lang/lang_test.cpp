/*
 * Checks how a language is chosen, how a key becomes a text in it, and how labels follow a later
 * change. A small table is loaded into the shared RefLanguage cache before each fixture test, and
 * LanguageMgr then decides which column lookups read. Keys without a row are sent out as
 * LossLanguage messages, which a receiver in the fixture collects. Labels get their text through
 * Util or a LangProxy, and SetCurLang updates them without the test setting the text again.
 */
#include "framework/lang/language_mgr.h"

#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/send.h"
#include "framework/lang/lang_proxy.h"
#include "framework/lang/ref_language.h"
#include "framework/save/local_save.h"
#include "framework/tables/d2_table_mgr.h"
#include "framework/tools/util.h"
#include "support/temp_folder.h"

namespace framework {
namespace {

using testing::FrameworkTest;

// The first row is a note and the second the header. Rows may stop early: "Hello" has only its CN
// and DE cells. The doubled backslash puts a backslash and an n into the table, not a line break.
// In the last row CN swaps the two arguments, while DE asks for a {2} that two arguments cannot
// fill.
constexpr std::string_view kLanguageTable =
    "notes\n"
    "Key\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
    "Hello\t你好\tHallo\n"
    "Two\\nlines\t两\\n行\n"
    "Untranslated\t\n"
    "{0} of {1}\t{1}中的{0}\t{0} von {2}\n";

// The cache is shared and reached statically, so it is emptied first; rows of an earlier load
// would otherwise mix with this table.
void LoadLanguages() {
  auto& cache = RefLanguage::cacheMap();
  cache.Clear();
  D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTable(kLanguageTable, "language"), "language");
}

// Records the key of each LossLanguage message. The payload hands out a string_view, so the key is
// copied into a string that outlives the message.
struct Missing {
  std::vector<std::string> keys;
  void On(const Payload& objs) { keys.emplace_back(objs.Get<std::string_view>(0)); }
};

TEST(LanguageMgrTest, TheFirstStartChoosesFromTheDeviceAndSavesIt) {
  const struct {
    std::string language, region;
    Language chosen;
  } devices[] = {{"zh", "", Language::ChineseSimplified},  // plain Chinese reads as Simplified
                 {"zh", "TW", Language::ChineseTraditional},
                 {"zh", "CN", Language::ChineseSimplified},
                 {"pt", "BR", Language::Portuguese},
                 {"ru", "", Language::Russian},
                 {"nl", "NL", Language::English}};  // not offered
  const testing_support::TempFolder folder("framework-language-first-start");
  for (const auto& [language, region, chosen] : devices) {
    engine::DeviceFacts device;
    device.language = language;
    device.region = region;
    engine::FixedHost host(folder.path(), 1, device);
    engine::Engine engine(host);
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().CurLang(), chosen) << language;
    EXPECT_EQ(LocalSave::GetInt("CurLanguage", 0), static_cast<int>(chosen)) << language;
  }
}

class LangTest : public FrameworkTest {
 protected:
  // The receiver is registered before the test body runs, so the first failed lookup is already
  // recorded.
  void SetUp() override {
    LoadLanguages();
    Send::RegisterMsg(SendType::LossLanguage, BroadcastCallBack::Of<&Missing::On>(missing));
  }
  Missing missing;
};

TEST_F(LangTest, TheSavedLanguageWinsAndPicksItsColumn) {
  // Must come before Init, which then takes the saved value instead of choosing from the device.
  LocalSave::SetInt("CurLanguage", static_cast<int>(Language::ChineseSimplified));
  LanguageMgr::Instance().Init();
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "你好");
  EXPECT_EQ(RefLanguage::GetValue("Two\\nlines"), "两\n行");
  EXPECT_EQ(RefLanguage::GetValue("Untranslated"), "Untranslated");  // an empty cell shows the English key
  LanguageMgr::Instance().SetCurLang(Language::English);
  // The table has no English column: the key is the English text, and its written \n still has to
  // become a real line break.
  EXPECT_EQ(RefLanguage::GetValue("Two\\nlines"), "Two\nlines");
  LanguageMgr::Instance().SetCurLang(static_cast<Language>(99));  // not offered: English texts, used as it is
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");
  EXPECT_EQ(LocalSave::GetInt("CurLanguage", 0), 99);
  // Plain Chinese carries the Simplified name, in line with how a device set to plain "zh" is
  // read.
  EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(Language::Chinese), "简体中文");
  EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(Language::Korean), "한국어");
  EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(Language::Turkish), "Türkçe");
  EXPECT_EQ(LanguageMgr::Instance().GetLanguageDesc(static_cast<Language>(99)), "English");
}

TEST_F(LangTest, AKeyWithoutARowShowsItselfAndIsReportedEachTime) {
  EXPECT_EQ(RefLanguage::GetValue("Nowhere"), "Nowhere");
  EXPECT_EQ(RefLanguage::GetValue("Nowhere"), "Nowhere");
  // An empty key gives an empty text and is not reported, so the list below holds just the two
  // "Nowhere" lookups.
  EXPECT_EQ(RefLanguage::GetValue(""), "");
  EXPECT_EQ(missing.keys, (std::vector<std::string>{"Nowhere", "Nowhere"}));
  EXPECT_EQ(Logged(engine::LogLevel::Info, "error RefLanguage key:Nowhere"), 2);
}

TEST_F(LangTest, ABrokenTranslationShowsTheEnglishTextInstead) {
  // With {2, 5}, the CN text "{1}中的{0}" puts the 5 first. The German one needs a third argument,
  // so the key "{0} of {1}" is formatted in its place and one error is logged.
  const Value args[] = {2, 5};
  LanguageMgr::Instance().SetCurLang(Language::ChineseSimplified);
  EXPECT_EQ(RefLanguage::GetValueParam("{0} of {1}", args), "5中的2");
  LanguageMgr::Instance().SetCurLang(Language::German);  // "{0} von {2}": a placeholder too many
  EXPECT_EQ(RefLanguage::GetValueParam("{0} of {1}", args), "2 of 5");
  EXPECT_EQ(Logged(engine::LogLevel::Error, "does not format"), 1);
}

// The label is made by member initialisers, which run after the base class has built the engine
// but before SetUp loads the table.
class LabelTest : public LangTest {
 protected:
  engine::Object& label = engine.scene().Create("label");
  Text& text = label.Add<Text>();
};

TEST_F(LabelTest, ALabelFollowsTheLanguage) {
  Util::SetText(&text, "Hello");
  EXPECT_EQ(text.text, "Hello");
  LanguageMgr::Instance().SetCurLang(Language::German);
  EXPECT_EQ(text.text, "Hallo");
  const Value args[] = {1, 3};
  Util::SetTextFormat(&text, "{0} of {1}", args);
  // The label keeps its format key and arguments, so the change formats {1, 3} again with the CN
  // text: {1} gives 3, then {0} gives 1.
  LanguageMgr::Instance().SetCurLang(Language::ChineseSimplified);
  EXPECT_EQ(text.text, "3中的1");
  // The test never adds a LangProxy; it is on the label because the text was set through Util.
  ASSERT_TRUE(label.Get<LangProxy>());
  EXPECT_TRUE(label.Get<LangProxy>()->isDynamic);
  Util::SetText(&text, 999.0);
  EXPECT_EQ(text.text, "999");
  Util::SetText(static_cast<Text*>(nullptr), "Hello");  // a missing label is skipped
}

TEST_F(LabelTest, TranslatedArgumentsAreTranslatedAgainOnAChange) {
  const Value args[] = {"Hello", 4};
  Util::SetTextFormat_ValueMulLanguage(&text, "{0} of {1}", args);
  // Called before the language changes, so that the argument "Hello" is looked up again too and
  // becomes "你好", while the number 4 stays as it is.
  label.Get<LangProxy>()->OpenLangValueNeedUseMulLanguage();
  LanguageMgr::Instance().SetCurLang(Language::ChineseSimplified);
  EXPECT_EQ(text.text, "4中的你好");
}

TEST_F(LabelTest, AStaticLabelTakesItsOwnTextAsTheKey) {
  engine::Object& other = engine.scene().Create("static");
  // Switched off before the components are added, so the proxy does not wake yet. By the time it
  // does, the language is German and the text still holds the key "Hello".
  other.SetActive(false);
  other.Add<Text>().text = "Hello";
  other.Add<LangProxy>();
  LanguageMgr::Instance().SetCurLang(Language::German);
  other.SetActive(true);  // wakes now
  EXPECT_EQ(other.Get<Text>()->text, "Hallo");
}

TEST_F(LabelTest, ADestroyedLabelIsNeverTranslatedAgain) {
  Util::SetText(&text, "Hello");
  label.Destroy();
  // From here on the references label and text dangle, so nothing below may read them.
  engine.Frame();  // freed
  LanguageMgr::Instance().SetCurLang(Language::German);
  LanguageMgr::Instance().SetCurLang(Language::English);
  SUCCEED();  // a call into the freed proxy would fail under the sanitizers
}

TEST_F(LangTest, LabelsDrawIdeographsInTheRegionalFormOfTheChosenLanguage) {
  engine::Object& root = engine.scene().Create("Canvas");
  root.Add<engine::RectTransform>();
  root.Add<engine::Canvas>();
  engine::Object& label = engine.scene().Create("label", &root);
  label.Add<engine::RectTransform>().sizeDelta = {200, 60};
  auto& text = label.Add<Text>();
  text.text = "直";  // drawn differently in each of the four forms
  const struct {
    Language language;
    std::string_view face;
  } cases[] = {{Language::Japanese, "Noto Sans CJK JP"},
               {Language::ChineseSimplified, "Noto Sans CJK SC"},
               {Language::Korean, "Noto Sans CJK KR"},
               {Language::ChineseTraditional, "Noto Sans CJK TC"}};
  for (const auto& [language, face] : cases) {
    LanguageMgr::Instance().SetCurLang(language);
    // The glyphs are read after a frame has run with the new language. The count is asserted first
    // because glyphs[0] would be out of range in an empty layout.
    engine.Frame();
    ASSERT_EQ(text.layout().glyphs.size(), 1u) << face;
    EXPECT_EQ(text.layout().glyphs[0].font->name(), face);
  }
}

TEST_F(LabelTest, AFontSizeRangeFollowsTheLanguage) {
  text.minSize = 20;
  text.maxSize = 40;
  auto& sizes = label.Add<TextFontSizeProxy>();
  // Only Simplified Chinese has an entry. English has none, so switching to it brings back 20 to
  // 40, the range the text had before the proxy changed it.
  sizes.Reletees = {{Language::ChineseSimplified, {18, 30}}};
  LanguageMgr::Instance().SetCurLang(Language::ChineseSimplified);
  EXPECT_EQ(text.minSize, 18);
  EXPECT_EQ(text.maxSize, 30);
  LanguageMgr::Instance().SetCurLang(Language::English);
  EXPECT_EQ(text.minSize, 20);
  EXPECT_EQ(text.maxSize, 40);
}

}  // namespace
}  // namespace framework
