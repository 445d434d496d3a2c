#include "content/screens/lost/lost_items_window_content.h"

#include "agents/lost/lost_items_window.h"
#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace content {
namespace {
using engine::vec2;
using engine::vec3;
using kit::Widget;
namespace palette = kit::palette;

constexpr vec2 kCardSize{620, 860};
constexpr vec2 kStageSize{520, 470};
constexpr vec2 kFigureView{380, 400};
constexpr int kFigureTexture = 512;
constexpr engine::Color kStageSky{0.62f, 0.85f, 0.97f, 1};
constexpr engine::Color kStageFloor{0.50f, 0.76f, 0.42f, 1};
// The figure stands on a stage of its own, far below the world, seen by a camera that sees only it.
constexpr vec3 kStudioPlace{0, -1200, 0};
// In front of the figure, which faces +z, framing a portrait: from the hips, whose cut the reward hides, to a
// little over the head, wide enough for the item held out in the right hand. Whole, the figure was too small to
// read as anyone.
constexpr vec3 kLensOffset{0, 1.18f, 9};
constexpr vec3 kLensTurn{0, 180, 0};
constexpr float kLensHalfHeight = 0.7f;

// The owner's stage: a render of the figure, drawn by the studio under "Man".
void AddFigureStage(Widget bg) {
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::Object& viewObject = scene.Create("FigureView", &bg.object());
  Widget(viewObject).Size(kFigureView).At(kit::Top(18));
  auto target = engine::Texture::MakeTarget(kFigureTexture, kFigureTexture * 400 / 380);
  auto& picture = viewObject.Add<engine::RawImage>();
  picture.texture = target;
  picture.raycastTarget = false;

  engine::Object& man = scene.Create("Man", &bg.object());
  man.Add<FigureStudio>().place = kStudioPlace;
  engine::Object& lens = scene.Create("Lens", &man);
  lens.transform().SetLocalPosition(kLensOffset);
  lens.transform().SetLocalEulerAngles(kLensTurn);
  auto& camera = lens.Add<engine::Camera>();
  camera.projection = engine::Camera::Projection::Orthographic;
  camera.orthographicSize = kLensHalfHeight;
  camera.clearColor = engine::Color{0, 0, 0, 0};
  camera.target = target;
  camera.cullingMask = engine::LayerBit(engine::LayerNames::kUi);
}

}  // namespace

void FigureStudio::LateUpdate() {
  transform().SetPosition(place);
  transform().SetRotation(engine::quat{1, 0, 0, 0});
}

void AddLostItemsWindow(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  catalogue.AddWindow<game::LostItemsWindow>(kit::kPopup, [](Widget root) {
    auto inner = Widget(engine::Engine::Current().scene().Create("Root", &root.object())).Stretch();
    auto money = Widget(engine::Engine::Current().scene().Create("Money", &inner.object())).Stretch();
    auto card = money.Card("Card", kCardSize).At(kit::Center({0, 20}));
    card.Label("Title", "Lost item returned!", 44).At(kit::Top(36)).Size({560, 60});

    auto bg = money.Panel("BG", kStageSize, kStageSky, 28).At(kit::Center({0, 120}));
    bg.Panel("Floor", {kStageSize.x, 120}, kStageFloor, 28).At(kit::Bottom(0));
    AddFigureStage(bg);
    auto reward = bg.Panel("Reward", {250, 70}, palette::kCream, 35).At(kit::Bottom(16));
    look::Sprite(reward, "Coin", "money", 52).At(kit::Left(12));
    // Right of the coin, so that a long amount shrinks before it reaches it.
    bg.Number("txtCount", "0", 38).At({{0.5f, 0}, {24, 28}}).Size({170, 50});

    money.Paragraph("Thank you for finding my lost item!", {540, 120}, "txt_Thank").At(kit::Center({0, -200}));
    money.Button("btnCollect", "Collect", kit::Tone::Go, {300, 100}).At(kit::Center({0, -330}));
  });
}

}  // namespace content
