/*
 * Builds three display scenes from the registered figure templates: a grid of skins, a grid of
 * poses, and a row of passengers with their overhead widgets. A builder first registers the
 * templates, then has Stage set up camera, sun and floor, and then places figures by list index,
 * so a figure's spot follows from its position in the list. Figure returns null for a template it
 * can't instantiate, and the builders check for that before using the model. No state is kept here
 * between calls; what is built lives in the engine's scene.
 */
#include "content/figures/gallery.h"

#include <string>
#include <string_view>
#include <vector>

#include "agents/movement/ai_component.h"
#include "agents/movement/customer_anim.h"
#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/head_tips.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "content/figures/figures.h"
#include "content/figures/looks.h"
#include "content/figures/moves.h"
#include "content/figures/rig.h"
#include "content/icons/icons.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/view/view_helpers.h"
#include "train/camera/camera_mgr.h"

namespace content::figures {
namespace {

using engine::Color;
using engine::vec3;

// Applied to the model's root, so whatever hangs below the model is doubled too; Caption's offsets
// and scale are given before this doubling.
constexpr float kModelScale = 2;
constexpr Color kFloor{0.62f, 0.8f, 0.45f, 1};
constexpr Color kWood{0.72f, 0.5f, 0.3f, 1};
constexpr Color kSheet{0.93f, 0.93f, 1, 1};

// Adds a new camera, sun and floor on every call, so a scene should get only one gallery. Note the
// order of the points: the target comes first, the eye second.
void Stage(engine::Engine& engine, vec3 look, vec3 from, float fieldOfView) {
  engine::Scene& scene = engine.scene();
  engine::Object& eye = scene.Create("Main Camera");
  auto& camera = eye.Add<engine::Camera>();
  camera.fieldOfView = fieldOfView;
  eye.transform().SetPosition(from);
  // Must follow SetPosition, because the direction to the target depends on where the eye stands.
  eye.transform().LookAt(look);
  engine::Object& sun = scene.Create("Sun");
  // The sun is left where it was created, at the origin, so looking at the direction as if it were
  // a point aims the light along it.
  sun.transform().LookAt(engine::kDefaultSunDirection);
  sun.Add<engine::Light>();
  engine::Object& floor = scene.Create("Floor");
  floor.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::kit::Plane({80, 80}, kFloor)),
                                  engine::Material::Make("Floor", "Toon/Lit"));
}

// The result is null when the template can't be instantiated, so callers have to test it. Position
// and yaw are set while the figure has no parent; a caller that parents it later has to treat them
// as local values.
engine::Object* Figure(engine::Engine& engine, std::string_view model, vec3 at, float yaw) {
  engine::Object* figure = engine.resources().Instantiate(FigureTemplate(model));
  if (!figure) return nullptr;
  figure->transform().SetPosition(at);
  figure->transform().SetEulerAngles({0, yaw, 0});
  figure->transform().SetLocalScale(vec3(kModelScale));
  return figure;
}

// The path is relative to the figure's root. A path that isn't found is passed over silently, so a
// misspelt item simply stays hidden.
void Show(engine::Object& figure, std::string_view path) {
  if (engine::Object* item = figure.Find(path)) item->SetActive(true);
}

void Caption(engine::Object& parent, std::string_view text) {
  engine::Object& board = parent.scene().Create("Caption", &parent);
  board.transform().SetLocalPosition({0, -0.12f, 0.4f});
  // The figure's scale of 2 comes on top of this: 300 units * 0.0035 * 2 gives a board 2.1 wide,
  // just the column gap of the poses gallery, so neighbouring captions don't overlap.
  board.transform().SetLocalScale(vec3(0.0035f));
  board.Add<engine::Canvas>().space = engine::Canvas::Space::World;
  board.Add<engine::RectTransform>().sizeDelta = {300, 60};
  board.Add<framework::LookCamera>();
  auto& label = board.Add<engine::Text>();
  label.text = text;
  label.size = 40;
  label.color = Color{0.2f, 0.15f, 0.1f, 1};
  label.alignment = engine::Alignment::MiddleCenter;
  label.wrap = false;
}

// The position is the middle of the box, so a piece standing on the floor needs half its height as
// y.
void Box(engine::Engine& engine, vec3 size, vec3 at, Color color) {
  engine::Object& box = engine.scene().Create("Furniture");
  box.transform().SetPosition(at);
  box.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::kit::RoundedBox(size, 0.05f, 1, color)),
                                engine::Material::Make("Furniture", "Toon/Lit"));
}

// Chooses the furniture under a pose and the height of the figure: Stand puts it on the floor, the
// other three at seat height.
enum class Rest { Stand, Seat, Bed, SitUp };

// One cell of the poses grid. The state is both the name given to the animator and the text of the
// caption; an empty item means the hands stay as the template has them.
struct PoseShow {
  std::string_view state;
  Rest rest;
  std::string_view item;  // a hand item or luggage to show, by path below the model
};

// The order here is the order in the grid, eight to a row, so inserting an entry shifts all that
// follow. State names go to the animator as written, odd spellings included, and must match its
// states exactly.
std::vector<PoseShow> Poses() {
  using game::CarryEquipment;
  auto item = [](CarryEquipment carry) { return game::HandItemPath(carry); };
  return {
      {"Idle", Rest::Stand, ""},
      {"Look", Rest::Stand, ""},
      {"Move", Rest::Stand, "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm/Luggage_1"},
      {"Shake", Rest::Stand, ""},
      {"Clear", Rest::Stand, ""},
      {"Clap", Rest::Stand, ""},
      {"Tellers_Talking", Rest::Stand, ""},
      {"WCWash", Rest::Stand, ""},
      {"TakeTea", Rest::Stand, item(CarryEquipment::Cola_cup)},
      {"WCSit", Rest::Seat, ""},
      {"BarSit", Rest::Seat, ""},
      {"BarDrink", Rest::Seat, item(CarryEquipment::Juice_cup)},
      {"Eat", Rest::Seat, item(CarryEquipment::Food)},
      {"PC_Play", Rest::Seat, ""},
      {"RestSeting_Book", Rest::Seat, item(CarryEquipment::Book)},
      {"SeeMovie", Rest::Seat, ""},
      {"Sit_Listen", Rest::Seat, item(CarryEquipment::Earphone)},
      {"Sit_Sleep", Rest::Seat, ""},
      {"Sit_Reading", Rest::Seat, item(CarryEquipment::Book)},
      {"Sit_JustSit", Rest::Seat, ""},
      {"Sleep", Rest::Bed, ""},
      {"SReading", Rest::Bed, item(CarryEquipment::Book)},
      {"SListen", Rest::Bed, item(CarryEquipment::Earphone)},
      {"SCall", Rest::Bed, item(CarryEquipment::Phone)},
      {"SThinking", Rest::SitUp, ""},
      {"DrinkingTea", Rest::SitUp, item(CarryEquipment::TeaCup)},
      {"Bath", Rest::SitUp, ""},
      {"BathTakeDown", Rest::Stand, ""},
      {"BathTakeUp", Rest::Stand, ""},
  };
}

}  // namespace

// Passengers fill indexes 0 to 71, the VIP gets 72 and the staff 73 to 77. With four variants to a
// face, a row of twelve shows three faces, so men and women take three rows each and the other six
// start a seventh.
void BuildSkinsGallery(engine::Engine& engine) {
  AddFigures(engine);
  Stage(engine, {0, 0.5f, -6.5f}, {0, 11, 7}, 50);
  constexpr int kPerRow = 12;
  constexpr float kGap = 1.3f;
  constexpr float kRowGap = 2.4f;
  std::vector<std::string> names;
  for (const Look& look : PassengerLooks()) names.push_back(look.name);
  names.push_back(RichLook().name);
  for (const Look& look : StaffLooks()) names.push_back(look.name);
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t row = i / kPerRow;  // whole rows, one behind the other
    // Centres the row on x = 0: columns 0 to 11 become -5.5 to 5.5 and, times the gap, -7.15 to
    // 7.15. The divisor is a float because whole-number division would give 5 and shift the row.
    const float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.f) * kGap;
    // The cast comes before the minus sign because row is unsigned and would wrap if negated. Rows
    // run towards negative z, away from the camera.
    const float z = -static_cast<float>(row) * kRowGap;
    if (engine::Object* figure = Figure(engine, names[i], {x, 0, z}, 0)) {
      // Cycles through the suffixes 1, 2, 3 by index, for the VIP and staff as well, so
      // "Luggage_Rich" is never switched on here.
      const std::string luggage = "Luggage_" + std::to_string(i % 3 + 1);
      if (engine::Object* palm = figure->Find(bone::kRPalm))
        for (size_t c = 0; c < palm->childCount(); ++c)
          if (palm->child(c).name() == luggage) palm->child(c).SetActive(true);
    }
  }
}

void BuildPosesGallery(engine::Engine& engine) {
  AddFigures(engine);
  Stage(engine, {0, 0.5f, -4.5f}, {0, 14, 4}, 55);
  constexpr int kPerRow = 8;
  constexpr float kGap = 2.1f;
  constexpr float kRowGap = 3.2f;
  // Height of stools and beds, and also the y of the figures on them; using one value for both
  // keeps the figures on the surface.
  constexpr float kSeat = 0.55f;
  const std::vector<PoseShow> poses = Poses();
  for (size_t i = 0; i < poses.size(); ++i) {
    const PoseShow& pose = poses[i];
    const size_t row = i / kPerRow;  // whole rows, one behind the other
    const float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.f) * kGap;
    const float z = -static_cast<float>(row) * kRowGap;
    float y = 0;
    float yaw = 0;
    switch (pose.rest) {
      case Rest::Stand:
        break;
      case Rest::Seat:
        y = kSeat;
        // Centred at half its height, 0.275, the stool reaches from the floor to exactly the
        // figure's y of 0.55.
        Box(engine, {0.6f, kSeat, 0.6f}, {x, kSeat / 2, z}, kWood);
        break;
      case Rest::Bed:
        y = kSeat;
        yaw = 0;
        Box(engine, {1, kSeat, 2.1f}, {x, kSeat / 2, z}, kSheet);
        break;
      case Rest::SitUp:
        y = kSeat;
        // The bed is moved 0.5 towards the camera, so it runs from 0.55 behind the figure to 1.55
        // in front and leaves room for outstretched legs.
        Box(engine, {1, kSeat, 2.1f}, {x, kSeat / 2, z + 0.5f}, kSheet);
        break;
    }
    // Steps through the looks five at a time; 5 and 72 share no factor, so no skin repeats among
    // the 29 poses. Pose 15, for instance, takes 75 % 72 = look 3. The name is copied into a
    // string because the returned vector is gone after this line.
    const std::string model = PassengerLooks()[i * 5 % PassengerLooks().size()].name;
    engine::Object* figure = Figure(engine, model, {x, y, z}, yaw);
    // The furniture is already in place by now, and the other cells keep their spots because x and
    // z come from the index alone.
    if (!figure) continue;
    if (!pose.item.empty()) Show(*figure, pose.item);
    if (auto* animator = figure->Get<engine::Animator>()) animator->Play(pose.state);
    Caption(*figure, pose.state);
  }
}

// Each case puts one agent into a different condition. Agents come from the passenger template,
// which has the view and widgets but no model, so a skin is added to each.
void BuildOverheadGallery(engine::Engine& engine) {
  AddFigures(engine);
  AddIcons(engine);  // the boards' faces and ticks
  const vec3 look{0, 0, 0};
  Stage(engine, look, look + game::CameraMgr::FocusLocalPos, 45);
  const char* skins[] = {"Female_02_v3_sf", "Male_05_v2_sf", "Female_09_v4_sf", "Male_03_v1_sf",
                         "Female_06_v2_sf", "Male_08_v3_sf", "Female_04_v1_sf"};
  constexpr float kGap = 1.6f;
  for (size_t i = 0; i < std::size(skins); ++i) {
    engine::Object* agent = engine.resources().Instantiate(FigureTemplate(game::NewCustomerViewMgr::kCustomerTemplate));
    if (!agent) return;
    // Index 3 is the middle of seven, so x runs from -4.8 to 4.8. Alternating z sets neighbours
    // 1.2 apart in depth and gives their widgets more room.
    agent->transform().SetPosition({(static_cast<float>(i) - 3.f) * kGap, 0, (i % 2 == 0) ? 0.6f : -0.6f});
    // The zero position is meant relative to the agent, as the model is parented to it straight
    // afterwards.
    engine::Object* model = Figure(engine, skins[i], vec3(0), 0);
    if (!model) return;
    model->SetParent(agent, false);
    auto* animator = model->Get<engine::Animator>();
    auto& view = *agent->Get<game::NewCustomerView>();
    switch (i) {
      case 0:
        agent->Get<game::HeadTips>()->ShowProgress(10, &view, nullptr);
        break;
      case 1:
        view._feelingModle->SetFeelRateForevery(0.9f);
        break;
      case 2:
        view.teaBubbles->SetWaiting([] {}, view);
        break;
      case 3:
        view.ComplaintText->Show("The bed is too hard!");
        break;
      case 4:
        view.teaBubbles->ShowNeedMoreWorker();
        break;
      case 5:
        animator->Play("Move");
        // Gives the drinking layer full weight alongside the walk, so one figure shows both at
        // once.
        animator->SetLayerWeight(kDrinkLayer, 1);
        Show(*model, game::HandItemPath(game::CarryEquipment::Juice_cup));
        Show(*model, "Root/Hips/Spine/Chest/R_UpperArm/R_LowerArm/R_Palm/Luggage_2");
        break;
      case 6:
        animator->Play("Sleep");
        view.ShowSleepFX(true);
        break;
      default:
        break;
    }
    // Only the five widget passengers idle; for the last two this call would replace the Move or
    // Sleep state started above.
    if (i < 5 && animator) animator->Play("Idle");
  }
}

}  // namespace content::figures
