#include "content/figures/figure_body.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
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
  Figure AddFigure(vec3 position, bool withFarPieces = false) {
    engine::Object& root = scene.Create("Figure");
    root.SetActive(false);
    root.transform().SetPosition(position);
    engine::Object& bone = scene.Create("Bone", &root);
    root.Add<engine::MeshRenderer>(nullptr, engine::Material::Make("Skin", "Toon/Lit"));
    auto& body = root.Add<FigureBody>();
    body.pieces.push_back({bone.handle(), std::make_shared<engine::Mesh>(engine::kit::RoundedBox(vec3{1}, 0, 0))});
    if (withFarPieces)
      body.farPieces.push_back({bone.handle(), std::make_shared<engine::Mesh>(engine::kit::Plane({1, 1}))});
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

// The picture is 160 pixels tall and the camera's view 60 degrees: the unit figure stands some 55 pixels tall at
// z = -3, 50 at z = -2.75 (between the two limits) and 4 at z = 30.
TEST_F(FigureBodyTest, AFigureFewPixelsTallIsDrawnFromItsFarPiecesAndPosedInThem) {
  AddCamera();
  const Figure figure = AddFigure({0, 0, -3}, true);
  const auto drawnFar = [&] { return figure.mesh()->indices.size() == 6; };  // the plane, not the box
  const struct {
    float z;
    bool far;
  } steps[] = {{-3, false}, {30, true}, {-2.75f, true}, {-3, false}, {-2.75f, false}, {30, true}};
  for (const auto& [z, far] : steps) {
    figure.root->transform().SetPosition({0, 0, z});
    engine.Frame();
    EXPECT_EQ(drawnFar(), far) << z;
  }
  figure.bone->transform().SetLocalPosition({0, 1, 0});
  engine.Frame();
  EXPECT_NEAR(figure.mesh()->bounds.center.y, 1, 1e-4f);
}

TEST_F(FigureBodyTest, ItsModelsAnimatorPosesTheBonesOnlyWhileTheFigureIsInView) {
  AddCamera();
  engine::Object& model = scene.Create("Model");
  const Figure figure = AddFigure({0, 0, -40});
  figure.root->SetParent(&model);
  auto lift = std::make_shared<engine::AnimationClip>("Lift", true);
  lift->Position("Figure/Bone", {{0, {0, 1, 0}}, {1, {0, 1, 0}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Layer("Base").State("Lift", lift);
  auto& animator = model.Add<engine::Animator>(controller);
  engine.Frame();
  EXPECT_FALSE(animator.posing);
  figure.bone->transform().SetLocalPosition({0, 0, 0});
  engine.Frame();
  EXPECT_EQ(figure.bone->transform().localPosition().y, 0) << "unseen, the bone is left where it is";

  // Coming into view, it is posed in the frame it shows.
  figure.root->transform().SetPosition({0, 0, 0});
  engine.Frame();
  EXPECT_TRUE(animator.posing);
  EXPECT_NEAR(figure.mesh()->bounds.center.y, 1, 1e-4f);
}

}  // namespace
}  // namespace content
