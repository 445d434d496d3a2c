#include "content/icons/icons.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/figures/figures.h"
#include "content/icons/hud_icons.h"
#include "content/icons/model_icons.h"
#include "content/train/platform/platform.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/core/enum_names.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/tables/ref_rows.h"
#include "support/temp_folder.h"

namespace content {
namespace {

constexpr int kSide = 160;

// The pixels of every icon of the "UI" atlas, drawn by an engine with or without a window, and the atlas names
// of everything the player can buy: every upgrade line, every carriage type of the management list, its cleaners
// and platform, and every manager of the shop.
struct Atlas {
  std::map<std::string, std::vector<uint8_t>> icons;
  std::set<std::string> bought;
};

// An engine in a fresh folder, without a window until one is opened, its errors kept.
class IconsTest : public ::testing::Test {
 protected:
  // The offscreen window the models are rendered in, for the engines started after it.
  void OpenWindow() {
    std::string error;
    platform = engine::testing::OpenPlatform({64, 64}, error);
    ASSERT_TRUE(platform) << error;
  }
  // A new engine in place of the last one.
  engine::Engine& Start() {
    engine.reset();
    engine.emplace(host, platform.get());
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    engine->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    return *engine;
  }
  // The tables, the people and the stations the atlas renders, then the atlas.
  void AddAtlas() {
    framework::RefDataMgr::Instance().InitBasic();
    AddFigures(*engine);
    AddPlatforms(*engine);
    AddIcons(*engine);
  }
  Atlas Draw();

  std::unique_ptr<engine::Platform> platform;
  const testing_support::TempFolder folder{"icons"};
  engine::FixedHost host{folder.path()};
  std::vector<std::string> errors;
  std::optional<engine::Engine> engine;
};
using ModelIconsTest = IconsTest;
using HudIconsTest = IconsTest;

// The atlas as a new engine draws it.
Atlas IconsTest::Draw() {
  Start();
  AddAtlas();
  Atlas atlas;
  const auto sprites = engine->resources().Get<framework::SpriteAtlas>("Atlas/" + std::string(kUiAtlas));
  for (const auto& [name, sprite] : sprites->sprites) {
    const engine::Texture& texture = *sprite.texture;
    std::vector<uint8_t>& pixels = atlas.icons[name];
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide * 4; ++x)
        pixels.push_back(texture.pixels[(static_cast<size_t>(sprite.rect.y) + y) * texture.width * 4 +
                                        static_cast<size_t>(sprite.rect.x) * 4 + x]);
  }
  for (const auto& [id, line] : framework::RefCarriageUpgrade::cacheMap())
    atlas.bought.insert(line.Icon.empty() ? "upgrade_" + std::string(framework::EnumName(line.CarriageUpgradeType))
                                          : line.Icon);
  for (const auto& [id, row] : framework::RefManageWindowData::cacheMap()) atlas.bought.insert(row.Icon);
  atlas.bought.insert({"manage_Cleaner", "manage_Platform"});
  for (const auto& [id, item] : framework::RefShop::cacheMap())
    if (item.ShopType == framework::ShopType::Offline) atlas.bought.insert("shopManager_" + std::to_string(id));
  return atlas;
}

// Pixels where two pictures of the same size differ clearly.
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    for (size_t c = 0; c < 4; ++c)
      if (std::abs(a[i + c] - b[i + c]) > 24) {
        ++count;
        break;
      }
  return count;
}

TEST_F(ModelIconsTest, EverythingBoughtShowsItsOwnModelInPlaceOfItsGlyphWhereThereIsAWindow) {
  const Atlas glyphs = Draw();
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  const Atlas models = Draw();
  ASSERT_FALSE(models.bought.empty());
  ASSERT_EQ(glyphs.icons.size(), models.icons.size());
  constexpr int kShare = kSide * kSide / 10;  // a tenth of the icon
  for (const std::string& name : models.bought) {
    ASSERT_TRUE(models.icons.contains(name)) << name;
    // The glyph's fallback is a badge with a glyph on it: the model's picture must not be that.
    EXPECT_GT(Differing(glyphs.icons.at(name), models.icons.at(name)), kShare) << name << " is still its glyph";
  }
  // What is not bought keeps its glyph.
  EXPECT_EQ(Differing(glyphs.icons.at("sound_On"), models.icons.at("sound_On")), 0);
}

TEST_F(ModelIconsTest, EachPictureFillsItsMiddleAndKeepsClearOfItsTopAndSides) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  const ModelIcons icons = RenderModelIcons(Start(), kSide);
  ASSERT_TRUE(icons.picture);
  ASSERT_FALSE(icons.cells.empty());
  const engine::Texture& picture = *icons.picture;
  for (const auto& [name, cell] : icons.cells) {
    int covered = 0, edge = 0;
    std::set<int> shades;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const uint8_t* pixel = &picture.pixels[(static_cast<size_t>(cell.y + y) * picture.width + cell.x + x) * 4];
        if (pixel[3] < 128) continue;
        ++covered;
        shades.insert(pixel[0] / 16 * 256 + pixel[1] / 16 * 16 + pixel[2] / 16);
        if (x == 0 || x == kSide - 1 || y == kSide - 1) ++edge;  // a bust is cut off at the bottom
      }
    EXPECT_GT(covered, kSide * kSide / 20) << name << " is nearly blank";
    EXPECT_GT(shades.size(), 8u) << name << " is a flat silhouette: no light or no colours";
    EXPECT_EQ(edge, 0) << name << " runs off its picture";
  }
}

// The station is built for its picture before the atlas is whole: its sign must still carry the drawn passenger,
// and nothing asks for an icon the atlas lacks.
TEST_F(ModelIconsTest, TheStationBuiltForItsPictureSignsWithTheDrawnPassenger) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  Start();
  AddAtlas();
  engine::Object* sign = engine->resources().LoadTemplate("Prefab/Env/Rail_PlatformW1")->Find("Brand/SS1/Icon");
  ASSERT_NE(sign, nullptr);
  const auto walk = FindIcon("walk");
  ASSERT_TRUE(walk);
  const engine::Sprite& shown = sign->Get<engine::Image>()->sprite;
  EXPECT_EQ(shown.texture, walk->texture);
  EXPECT_EQ(shown.rect, walk->rect);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// The shop's packs have no model: their icons are drawn in the heads-up display's style, never a glyph.
TEST_F(HudIconsTest, EveryPackOfTheShopIsDrawn) {
  Start();
  framework::RefDataMgr::Instance().InitBasic();
  std::set<std::string_view> drawn;
  for (const DrawnIcon& icon : DrawHudIcons(kSide)) drawn.insert(icon.name);
  int packs = 0;
  for (const auto& [id, item] : framework::RefShop::cacheMap()) {
    const std::string name = item.ShopType == framework::ShopType::Gem      ? "diamond_" + std::to_string(id)
                             : item.ShopType == framework::ShopType::Profit ? "shopProfit_" + std::to_string(id)
                                                                            : "";
    if (name.empty()) continue;
    ++packs;
    EXPECT_TRUE(drawn.contains(name)) << name;
  }
  EXPECT_GT(packs, 3);
  // The time warps pay a coin or a bag of them.
  EXPECT_TRUE(drawn.contains("money") && drawn.contains("money-bag"));
}

}  // namespace
}  // namespace content
