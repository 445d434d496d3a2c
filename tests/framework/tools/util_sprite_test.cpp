/*
 * Checks how Util puts atlas sprites on an image and eases a graphic's colour. Sprite lookups are
 * remembered, failures included, so the first test is one sequence whose order matters and whose
 * log counts add up. Colour changes are advanced by EaseAnimMgr, which Play steps after every
 * engine frame.
 */
#include <memory>

#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/time/ease.h"
#include "framework/tools/util.h"

namespace framework {
namespace {

using engine::LogLevel;

class UtilSpriteTest : public testing::FrameworkTest {
 protected:
  engine::Object& holder = engine.scene().Create("Icon");
  engine::RectTransform& rect = holder.Add<engine::RectTransform>();
  engine::Image& image = holder.Add<engine::Image>();

  // Whole frames with the eased animations stepped, as the main loop does.
  void Play(double seconds) {
    // The end is measured on the engine's clock, not in frames, so the last frame may run a little
    // past it.
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) {
      engine.Frame();
      EaseAnimMgr::Instance().Update();
    }
  }
};

TEST_F(UtilSpriteTest, AMissingSpriteIsLookedUpOnceAndLoggedEveryTime) {
  Util::SetSprite(&image, "coin", "Common", true);
  Util::SetSprite(&image, "coin", "Common", true);
  EXPECT_EQ(Logged(LogLevel::Error, "Load_UISprite: spriteAtlas = Common, failed!"), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "Sprite is null Common/coin"), 2);
  EXPECT_FALSE(image.sprite.texture);

  // Found ones are kept too: a sprite added to the atlas later is not seen under a name already looked up.
  auto atlas = std::make_shared<SpriteAtlas>();
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 64;
  texture->height = 32;
  atlas->sprites["star"].texture = texture;
  engine.resources().Add("Atlas/Common", atlas);
  // This name has not been asked for before, so it is found although the same atlas failed to load
  // earlier: the miss was kept for coin, not for the atlas.
  Util::SetSprite(&image, "star", "Common", true);
  EXPECT_EQ(image.sprite.texture, texture);
  EXPECT_EQ(rect.sizeDelta, engine::vec2(64, 32));
  // A failed lookup also clears the image, so the star does not stay visible under the wrong name.
  Util::SetSprite(&image, "coin", "Common");
  EXPECT_EQ(Logged(LogLevel::Error, "Sprite is null Common/coin"), 3);
  EXPECT_FALSE(image.sprite.texture);
}

TEST_F(UtilSpriteTest, ColourChangesReachTheirTargetAndSkipInactiveObjects) {
  int over = 0;
  Util::DoColorChange(static_cast<engine::Graphic*>(&image), {1, 0, 0, 1}, 0.5f, EaseType::Line, [&] { ++over; });
  Play(1);
  EXPECT_EQ(image.color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(over, 1);

  holder.SetActive(false);
  Util::DoColorChange(static_cast<engine::Graphic*>(&image), {0, 1, 0, 1}, 0.5f, EaseType::Line, [&] { ++over; });
  // Neither the colour nor the callback count moves for the inactive object, so nothing may depend
  // on that callback to go on.
  Play(1);
  EXPECT_EQ(image.color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(over, 1);
}

}  // namespace
}  // namespace framework
