#include "content/figures/figure_body.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/render_fixture.h"

namespace content {
namespace {

using engine::vec3;

class FigureBodyTest : public engine::testing::RenderTest {
 protected:
  // A figure of one box riding on a bone, built whole before it wakes, as templates are.
  struct Figure {
    engine::Object* root;
    engine::Object* bone;
    std::shared_ptr<engine::Mesh> mesh() const { return root->Get<engine::MeshRenderer>()->mesh; }
  };
  Figure AddFigure(vec3 position) {
    engine::Object& root = scene.Create("Figure");
    root.SetActive(false);
    root.transform().SetPosition(position);
    engine::Object& bone = scene.Create("Bone", &root);
    root.Add<engine::MeshRenderer>(nullptr, engine::Material::Make("Skin", "Toon/Lit"));
    auto& body = root.Add<FigureBody>();
    body.pieces.push_back({bone.handle(), std::make_shared<engine::Mesh>(engine::kit::RoundedBox(vec3{1}, 0, 0))});
    root.SetActive(true);
    return {&root, &bone};
  }
};

TEST_F(FigureBodyTest, OnlyAFigureACameraSeesFollowsItsBones) {
  AddCamera();
  const Figure seen = AddFigure({0, 0, 0});
  const Figure behind = AddFigure({0, 0, -20});
  const Figure aside = AddFigure({40, 0, 0});
  engine.Frame();
  for (const Figure& figure : {seen, behind, aside}) figure.bone->transform().SetLocalPosition({0, 1, 0});
  engine.Frame();
  EXPECT_NEAR(seen.mesh()->bounds.center.y, 1, 1e-4f);
  EXPECT_NEAR(behind.mesh()->bounds.center.y, 0, 1e-4f);
  EXPECT_NEAR(aside.mesh()->bounds.center.y, 0, 1e-4f);

  // Coming into view, it is posed in the frame it shows.
  aside.root->transform().SetPosition({1, 0, 0});
  engine.Frame();
  EXPECT_NEAR(aside.mesh()->bounds.center.y, 1, 1e-4f);
  EXPECT_NEAR(aside.mesh()->bounds.extents.x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace content
