/*
 * Looks up children by a slash-separated path with Util::FindHandle, which gives a component when
 * a type is named and the object itself when none is. Whatever is missing gives an empty handle,
 * and a handle found earlier turns empty once its object is gone.
 */
#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/tools/util.h"

namespace framework {
namespace {

class UtilFindTest : public testing::FrameworkTest {
 protected:
  engine::Object& root = engine.scene().Create("Root");
  engine::Object& icon = engine.scene().Create("Icon", &engine.scene().Create("Panel", &root));
};

TEST_F(UtilFindTest, FindsAPartOrItsObjectAndIsEmptyForWhatIsMissing) {
  engine::Image& image = icon.Add<engine::Image>();
  EXPECT_EQ(Util::FindHandle<engine::Image>(root, "Panel/Icon").get(), &image);
  EXPECT_EQ(Util::FindHandle(root, "Panel/Icon").get(), &icon);
  // The path is right here; it is the component that the icon lacks.
  EXPECT_FALSE(Util::FindHandle<engine::RectTransform>(root, "Panel/Icon"));
  EXPECT_FALSE(Util::FindHandle<engine::Image>(root, "Panel/Nothing"));
  EXPECT_FALSE(Util::FindHandle(root, "Nothing"));
}

TEST_F(UtilFindTest, AHandleReadsAsEmptyOnceItsObjectIsDestroyed) {
  icon.Add<engine::Image>();
  const auto image = Util::FindHandle<engine::Image>(root, "Panel/Icon");
  const auto node = Util::FindHandle(root, "Panel/Icon");
  icon.Destroy();
  // The handles are read after a whole frame, so this does not settle whether they are empty right
  // after Destroy.
  engine.Frame();
  EXPECT_FALSE(image);
  EXPECT_FALSE(node);
}

}  // namespace
}  // namespace framework
