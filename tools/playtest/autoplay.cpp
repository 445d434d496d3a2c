#include "autoplay.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "finger.h"
#include "framework/save/local_save.h"
#include "framework/tables/table_enums.h"
#include "framework/window/window_mgr.h"
#include "screens/manage/manage_window.h"
#include "screens/map/map_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/camera/camera_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/model/carriage_world_info.h"
#include "train/upgrade/new_carriage_upgrade_view.h"
#include "train/world/world_mgr.h"

namespace playtest {
namespace {

// How often the player looks at the screen and decides, in game seconds.
constexpr double kThinkSeconds = 1;
// Savings start for the next world once this much income would pay for it.
constexpr double kSavingHorizonSeconds = 5 * 60;
// A new carriage is what a player looks forward to: small purchases wait once this much income would pay for
// the cheapest one on offer.
constexpr double kCarriageSavingSeconds = 2 * 60;
// Income is judged over this last stretch of play.
constexpr double kIncomeWindowSeconds = 120;
// An offer that could not be bought by tapping is left alone this long before it is tried again.
constexpr double kBlockedSeconds = 60;
// Frames given to a window to open or close (its animation) before the next tap.
constexpr int kWindowFrames = 30;
// How often the run's vital figures are written down, in game seconds.
constexpr double kSampleSeconds = 10 * 60;
// How long the player waits for the camera to come to rest before dragging the train, in game seconds.
constexpr double kSettleSeconds = 5;
constexpr int kMostPans = 8;
// The longest drag of one pan, as a share of the screen's shorter side.
constexpr float kMostPanShare = 0.4f;
constexpr int kDragSteps = 8;
// How close to the middle of the view a point toward a carriage behind the camera may be sought.
constexpr float kLeastShareInFront = 1.0f / 64;
constexpr int kMostListDrags = 6;

constexpr std::string_view kMainWindow = "MainWindow";
constexpr std::string_view kTopDataWindow = "TopDataWindow";
constexpr std::string_view kUpgradeWindow = "UpgradeWindow";
constexpr std::string_view kManageWindow = "ManageWindow";
constexpr std::string_view kMapWindow = "MapWindow";
constexpr std::string_view kMissionWindow = "MissionWindow";
constexpr std::string_view kWindowPrefix = "Win_";
// The tutorial's pointing hand, as the pool names its copy.
constexpr std::string_view kGuideHand = "Click(Clone)";
// The red badge on the mission button, up while a mission waits to be collected.
constexpr std::string_view kMissionBadge = "Bottom/btnMisson/Tip";

// What answers a dialog, in order of preference; a rewarded-ad button is never among them.
constexpr std::array kAnswerNames{"btnNext", "btnClose", "btnOK",       "btnOk", "btnConfirm", "btnCollect",
                                  "btnGet",  "btnClaim", "btnContinue", "btnNo", "btnCancel"};

bool IsAdButton(std::string_view name) {
  return name.find("AD") != std::string_view::npos || name.find("Ad") != std::string_view::npos;
}

// The step at which a purchase by taps failed, as the warning names it; empty when every tap landed.
using Failure = std::string;
const Failure kTapped;

// Something the player could buy now or later.
struct Offer {
  std::string what;
  double cost = 0;
  std::function<Failure()> buy;  // by taps
  bool carriage = false;         // a new carriage of the train
};

class Player {
 public:
  explicit Player(Session& session) : session_(session), engine_(session.engine()) {}

  void Play(double seconds) {
    const double end = session_.seconds() + seconds;
    while (session_.running() && session_.seconds() < end) {
      Think();
      NoteIncome();
      if (!tutorialDoneAt_ && framework::LocalSave::GetBool(app::Launch::GuideFirstCustomerSaveKey, false))
        tutorialDoneAt_ = session_.seconds();
      if (session_.seconds() >= nextSample_) Sample();
      RunSeconds(session_, kThinkSeconds);
    }
    CloseOwnWindows();
    if (session_.running()) Sample();
  }

  [[nodiscard]] const std::vector<Purchase>& purchases() const { return purchases_; }
  [[nodiscard]] const nlohmann::json& samples() const { return samples_; }
  [[nodiscard]] const std::vector<Reward>& missions() const { return missions_; }
  // When the first tutorial was seen done; the pace is measured from there.
  [[nodiscard]] std::optional<double> tutorialDoneAt() const { return tutorialDoneAt_; }
  // When every carriage of the world was bought and every line raised to the top; none while something is left.
  [[nodiscard]] std::optional<double> completeAt() const { return completeAt_; }

 private:
  void Think() {
    if (FollowGuide()) return;
    if (AnswerDialog()) return;
    if (CollectMissions()) return;
    if (ClearRubbish()) return;
    Shop();
  }

  // ------------------------------------------------------------------------------------------------ the tutorial

  bool FollowGuide() {
    engine::Object* hand = FindActive(engine_, kGuideHand);
    if (!hand) return false;
    const auto rect = engine_.ui().ScreenRect(*hand);
    if (!rect) return false;
    Tap(session_, rect->center());
    return true;
  }

  // --------------------------------------------------------------------------------------------------- dialogs

  // Any window other than the HUD and the four the player works in is a dialog: it is answered by its first
  // plain button, or by the back key when it has none.
  bool AnswerDialog() {
    engine::Object* dialog = OpenDialog();
    if (!dialog) return false;
    for (const std::string_view name : kAnswerNames)
      if (TapButtonNamed(*dialog, name)) return true;
    std::vector<engine::Button*> buttons;
    dialog->Visit(
        [&](engine::Object& object) {
          if (auto* button = object.Get<engine::Button>(); button && !IsAdButton(object.name()))
            buttons.push_back(button);
          return true;
        },
        false);
    for (engine::Button* button : buttons)
      if (const auto at = TapPoint(engine_, button->object())) {
        Tap(session_, *at);
        Frames(session_, kWindowFrames);
        return true;
      }
    Key("Escape");
    return true;
  }

  engine::Object* OpenDialog() {
    static constexpr std::array kOwn{kMainWindow,   kTopDataWindow, kUpgradeWindow,
                                     kManageWindow, kMapWindow,     kMissionWindow};
    engine::Object* found = nullptr;
    engine::Scene& scene = engine_.scene();
    for (size_t i = 0; i < scene.rootCount() && !found; ++i)
      scene.root(i).Visit(
          [&](engine::Object& object) {
            const std::string& name = object.name();
            if (name.rfind(kWindowPrefix, 0) != 0) return true;
            const std::string_view window = std::string_view(name).substr(kWindowPrefix.size());
            if (std::find(kOwn.begin(), kOwn.end(), window) == kOwn.end() && windows().IsOpen(window)) found = &object;
            return found == nullptr;
          },
          false);
    return found;
  }

  // -------------------------------------------------------------------------------------------------- missions

  bool CollectMissions() {
    engine::Object* badge = FindActive(engine_, kMissionBadge);
    if (!badge) return false;
    CloseOwnWindows();
    if (!TapPath("btnMisson")) return false;
    Frames(session_, kWindowFrames);
    for (int guard = 0; guard < 20 && windows().IsOpen(kMissionWindow); ++guard) {
      engine::Object* ready = ReadyMission();
      if (!ready) break;
      const auto at = TapPoint(engine_, *ready);
      if (!at) break;
      const double coins = Coins();
      const int diamonds = Diamonds();
      Tap(session_, *at);
      Frames(session_, kWindowFrames);
      Note("mission reward", Coins() - coins);
      missions_.push_back({session_.seconds(), Coins() - coins, Diamonds() - diamonds});
      while (AnswerDialog()) {
      }
    }
    Close(kMissionWindow, "Win_MissionWindow/Root/BG/TitleBg/btnClose");
    return true;
  }

  // A mission's collect button whose "go" cover is down.
  engine::Object* ReadyMission() {
    engine::Object* window = FindActive(engine_, "Win_MissionWindow");
    if (!window) return nullptr;
    engine::Object* found = nullptr;
    window->Visit(
        [&](engine::Object& object) {
          if (object.name() != "btnCollect") return true;
          const engine::Object* cover = object.Find("btnCollectUnactive");
          if (cover && cover->activeInHierarchy()) return true;
          if (TapPoint(engine_, object)) found = &object;
          return found == nullptr;
        },
        false);
    return found;
  }

  // ---------------------------------------------------------------------------------------------------- rubbish

  // A tap on rubbish in view clears it: the player tidies up what the cleaners have not reached.
  bool ClearRubbish() {
    std::vector<game::RubbishProxy*> found;
    engine_.scene().FindAll(found);
    const engine::vec2 screen = engine_.ui().screenSize();
    for (game::RubbishProxy* rubbish : found) {
      if (!rubbish->CanPlayerAutoClear()) continue;
      const auto at = engine_.ui().WorldToScreen(rubbish->object().transform().position());
      if (!at || at->x <= 0 || at->y <= 0 || at->x >= screen.x || at->y >= screen.y) continue;
      if (engine_.ui().HitTest(*at)) continue;
      CloseOwnWindows();
      Tap(session_, *at);
      return true;
    }
    return false;
  }

  // ---------------------------------------------------------------------------------------------------- buying

  // The next world comes first once it is near, then the cheapest carriage once it is near; otherwise the
  // cheapest thing of all. Saving for a goal buys nothing else meanwhile.
  void Shop() {
    const double now = session_.seconds();
    std::vector<Offer> offers = Offers();
    if (offers.empty() && !completeAt_) completeAt_ = now;
    std::erase_if(offers, [&](const Offer& offer) { return Blocked(offer.what, now); });
    if (std::optional<Offer> world = NextWorld(); world && !Blocked(world->what, now)) {
      if (SaveFor(*world, kSavingHorizonSeconds)) return;
    }
    std::vector<Offer> carriages;
    std::copy_if(offers.begin(), offers.end(), std::back_inserter(carriages),
                 [](const Offer& offer) { return offer.carriage; });
    if (const auto carriage = Cheapest(carriages); carriage != carriages.end()) {
      if (SaveFor(*carriage, kCarriageSavingSeconds)) return;
    }
    const auto cheapest = Cheapest(offers);
    if (cheapest == offers.end() || Coins() < cheapest->cost) return;
    Buy(*cheapest);
  }

  // Buys the goal when the wallet holds its price; true while it is worth waiting for.
  bool SaveFor(const Offer& goal, double horizonSeconds) {
    if (goal.cost > Income() * horizonSeconds) return false;
    if (Coins() >= goal.cost) Buy(goal);
    return true;
  }

  static std::vector<Offer>::const_iterator Cheapest(const std::vector<Offer>& offers) {
    return std::min_element(offers.begin(), offers.end(),
                            [](const Offer& a, const Offer& b) { return a.cost < b.cost; });
  }

  void Buy(const Offer& offer) {
    const double coins = Coins();
    Failure failed = offer.buy();
    // The wallet alone does not tell: a departure or a mission can pay more than a cheap level costs meanwhile.
    if (!OnSale(offer)) {
      const double cost = Coins() < coins ? coins - Coins() : offer.cost;
      purchases_.push_back({session_.seconds(), offer.what, cost});
      spent_ += cost;
      return;
    }
    if (failed.empty()) failed = "every tap landed but nothing was bought";
    engine_.log().Warning("autoplay: could not buy {} by taps ({}); tried again in {} s", offer.what, failed,
                          kBlockedSeconds);
    blockedUntil_[offer.what] = session_.seconds() + kBlockedSeconds;
  }

  // Whether the same thing is still on offer at the same price: a bought level, carriage, cleaner or world is not.
  bool OnSale(const Offer& offer) {
    std::vector<Offer> offers = Offers();
    if (std::optional<Offer> world = NextWorld()) offers.push_back(std::move(*world));
    return std::ranges::any_of(
        offers, [&](const Offer& other) { return other.what == offer.what && other.cost == offer.cost; });
  }

  [[nodiscard]] bool Blocked(const std::string& what, double now) const {
    const auto found = blockedUntil_.find(what);
    return found != blockedUntil_.end() && found->second > now;
  }

  std::vector<Offer> Offers() {
    std::vector<Offer> offers;
    game::CarriageWorldInfo& world = game::CarriageMgr::Instance().GetCurCarriageWorldInfo();
    for (game::CarriageInfo* carriage : world.GetUnlockCarriageInfo())
      for (const auto& line : carriage->UpgradeInfosList()) {
        if (line->IsMax() || line->isColsDiamond() || !line->ReachReachContinue()) continue;
        offers.push_back(
            {fmt::format("{} {} level {}", framework::EnumName(carriage->carriageType), line->SID, line->Level() + 1),
             line->GetCost(), [this, carriage, line = line.get()] { return BuyLevel(*carriage, *line); }});
      }
    auto& cleaners = game::CleanerMgr::Instance();
    if (cleaners.NoReachMax())
      offers.push_back(
          {"cleaner", static_cast<double>(cleaners.GetCost()), [this] { return BuyInManagement("Cleaning staff"); }});
    auto& platform = game::UpgradeMgr::Instance();
    if (platform.NoReachMax())
      offers.push_back({fmt::format("platform level {}", platform.RewardPlusLv() + 1),
                        static_cast<double>(platform.GetCost()),
                        [this] { return BuyInManagement("A bigger platform"); }});
    for (const framework::CarriageType type : game::ManageWindow::UnlockOrder()) {
      const auto carriages = world.Carriages(type);
      const auto next =
          std::find_if(carriages.begin(), carriages.end(), [](const auto& carriage) { return !carriage->IsUnlcok(); });
      if (next == carriages.end()) continue;
      const std::string row(framework::EnumName(type));
      offers.push_back({fmt::format("carriage {} {}", row, (*next)->CarriageSID), (*next)->GetCost(),
                        [this, row] { return BuyInManagement(row); }, true});
    }
    return offers;
  }

  std::optional<Offer> NextWorld() {
    auto& carriages = game::CarriageMgr::Instance();
    for (int index = 1; index <= game::WorldMgr::MaxWorldNum; ++index) {
      const game::CarriageWorldInfo* world = carriages.GetCarriageWorldInfo(index);
      // Only the world after the current one is for sale on the map; the player never travels.
      if (!world || world->WorldIsUnlock() || !world->IsInCanUnlockWorld()) continue;
      return Offer{fmt::format("world {}", index), static_cast<double>(carriages.GetWorldUnlockPrice(index)),
                   [this, index] { return BuyWorld(index); }};
    }
    return std::nullopt;
  }

  // A level of one line: the carriage is tapped in the scene, its tile in the upgrade window, then the button.
  Failure BuyLevel(game::CarriageInfo& carriage, game::CarriageUpgradeInfo& line) {
    if (const Failure failed = OpenUpgradeWindow(carriage); !failed.empty()) return failed;
    game::UpgradeWindow* window = game::UpgradeWindow::Instance();
    if (!window) return "the upgrade window is gone";
    for (const auto& tile : window->useItemList) {
      if (!tile || tile->UpgradeInfo != &line || !tile->btnSelect) continue;
      if (!TapInList(tile->btnSelect->object(), "Win_UpgradeWindow/Root/Upgrade/SR")) return "the line's tile";
      Frames(session_, kFramesBetweenInputs);
      return TapStep("Win_UpgradeWindow/Root/Upgrade/Detailed/Up List/btnUpgrade", "the upgrade button");
    }
    return "no tile for the line";
  }

  Failure OpenUpgradeWindow(game::CarriageInfo& carriage) {
    if (game::UpgradeWindow* open = game::UpgradeWindow::Instance();
        open && windows().IsOpen(kUpgradeWindow) && open->currentCarriageInfo == &carriage)
      return kTapped;
    // The last purchase may still be on show: the camera flies there and back before the train can be dragged.
    WaitFor([] { return !Camera().InFlight(); });
    CloseOwnWindows();
    game::NewCarriageUpgradeView* view = ViewOf(carriage);
    if (!view) return "no view of the carriage";
    for (int pan = 0; pan <= kMostPans; ++pan) {
      // Dragging does nothing while the camera flies back from the carriage it showed or a window is still up.
      if (!WaitFor([] { return !Camera().InFlight(); })) return "the camera kept flying";
      if (!WaitFor([] { return windows().openList().size() <= game::CameraMgr::kMaxWindowsForInput; }))
        return "a window stayed up";
      // A person taps the middle of the carriage: at its end the neighbour's tap area may lie in front.
      const auto at = PressPoint(engine_, view->object());
      const engine::vec2 screen = engine_.ui().screenSize();
      const bool onScreen = at && at->x > 0 && at->x < screen.x && at->y > 0 && at->y < screen.y;
      if (onScreen && !engine_.ui().HitTest(*at)) {
        Tap(session_, *at);
        Frames(session_, kWindowFrames);
        if (!windows().IsOpen(kUpgradeWindow) || !game::UpgradeWindow::Instance()) return "the carriage tap";
        const game::CarriageInfo* opened = game::UpgradeWindow::Instance()->currentCarriageInfo.get();
        if (opened == &carriage) return kTapped;
        return fmt::format("another carriage opened ({})",
                           opened ? framework::EnumName(opened->carriageType) : std::string_view("none"));
      }
      // Off screen: the train is dragged along until the carriage comes into view.
      const auto toward = at ? at : TowardBehind(view->object().transform().position());
      if (!toward) return "the carriage is behind the camera";
      const engine::vec2 centre = screen * 0.5f;
      engine::vec2 along = centre - *toward;
      const float most = std::min(screen.x, screen.y) * kMostPanShare;
      if (glm::length(along) > most) along *= most / glm::length(along);
      Drag(session_, centre, centre + along, kDragSteps);
    }
    return "the pan";
  }

  // For a point behind the camera, a point on screen the same way from the middle: the part of the ground
  // between the middle of the view and the point that still lies in front.
  std::optional<engine::vec2> TowardBehind(engine::vec3 world) {
    const engine::Camera* camera = Camera().MainCamera();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(engine::vec2(engine_.ui().screenSize()) * 0.5f);
    if (ray.direction.y >= 0) return std::nullopt;
    const engine::vec3 middle = ray.GetPoint((world.y - ray.origin.y) / ray.direction.y);
    for (float share = 0.5f; share > kLeastShareInFront; share /= 2)
      if (const auto at = engine_.ui().WorldToScreen(glm::mix(middle, world, share))) return at;
    return std::nullopt;
  }

  bool WaitFor(const std::function<bool()>& done) {
    const double until = session_.seconds() + kSettleSeconds;
    while (!done()) {
      if (session_.seconds() >= until || !session_.running()) return false;
      Frames(session_, 1);
    }
    return true;
  }

  game::NewCarriageUpgradeView* ViewOf(const game::CarriageInfo& carriage) {
    std::vector<game::NewCarriageUpgradeView*> views;
    engine_.scene().FindAll(views);
    for (game::NewCarriageUpgradeView* view : views)
      if (view->Data == &carriage) return view;
    return nullptr;
  }

  Failure BuyInManagement(const std::string& row) {
    CloseOwnWindows();
    if (Failure failed = TapStep("btnManager", "the management button"); !failed.empty()) return failed;
    Frames(session_, kWindowFrames);
    engine::Object* button = FindActive(engine_, "Win_ManageWindow/Root/BG/Common/BG/panel/" + row + "/btnHire");
    const Failure failed = !button                                                     ? "no hire button in the row"
                           : !TapInList(*button, "Win_ManageWindow/Root/BG/Common/BG") ? "the hire button"
                                                                                       : kTapped;
    Frames(session_, kWindowFrames);
    Close(kManageWindow, "Win_ManageWindow/Root/BG/TitleBg/btnClose");
    return failed;
  }

  Failure BuyWorld(int index) {
    CloseOwnWindows();
    if (Failure failed = TapStep("btnMap", "the map button"); !failed.empty()) return failed;
    Frames(session_, kWindowFrames);
    Failure failed = "no card for the world";
    if (game::MapWindow* map = game::MapWindow::Instance())
      for (const auto& card : map->mapItems)
        if (card && card->WorldIndex == index && card->btn)
          failed = TapInList(card->btn->object(), "Win_MapWindow/Root/BG/Common/BG") ? kTapped : "the world's card";
    Frames(session_, kWindowFrames);
    Close(kMapWindow, "Win_MapWindow/Root/BG/TitleBg/btnClose");
    return failed;
  }

  // ---------------------------------------------------------------------------------------------------- income

  // Coins earned per second over the last stretch: what the wallet gained plus what was spent meanwhile.
  void NoteIncome() {
    earnings_.emplace_back(session_.seconds(), Coins() + spent_);
    while (earnings_.size() > 2 && earnings_.front().first < session_.seconds() - kIncomeWindowSeconds)
      earnings_.pop_front();
  }

  [[nodiscard]] double Income() const {
    if (earnings_.size() < 2) return 0;
    const double seconds = earnings_.back().first - earnings_.front().first;
    return seconds > 0 ? std::max(0.0, (earnings_.back().second - earnings_.front().second) / seconds) : 0;
  }

  // ---------------------------------------------------------------------------------------------------- tapping

  bool TapObject(engine::Object& object) {
    const auto at = TapPoint(engine_, object);
    if (!at) return false;
    Tap(session_, *at);
    return true;
  }

  // Taps an object inside a scrolling list, dragging the list to bring it into view first when it is not.
  bool TapInList(engine::Object& object, std::string_view listPath) {
    for (int drag = 0; drag <= kMostListDrags; ++drag) {
      if (TapObject(object)) return true;
      engine::Object* list = FindActive(engine_, listPath);
      const auto listRect = list ? engine_.ui().ScreenRect(*list) : std::nullopt;
      const auto rect = engine_.ui().ScreenRect(object);
      if (!listRect || !rect) return false;
      engine::vec2 by = listRect->center() - rect->center();
      const float most = std::min(listRect->width, listRect->height) * kMostPanShare;
      if (glm::length(by) < 1) return false;
      if (glm::length(by) > most) by *= most / glm::length(by);
      Drag(session_, listRect->center(), listRect->center() + by, kDragSteps);
      // The list coasts a little after the finger lifts.
      Frames(session_, kWindowFrames);
    }
    return false;
  }

  bool TapPath(std::string_view path) {
    engine::Object* object = FindActive(engine_, path);
    return object && TapObject(*object);
  }

  // Taps the button at `path`; when that fails, the step's name and what lay over the button.
  Failure TapStep(std::string_view path, std::string_view step) {
    if (TapPath(path)) return kTapped;
    engine::Object* object = FindActive(engine_, path);
    const auto at = object ? PressPoint(engine_, *object) : std::nullopt;
    const engine::Object* over = at ? engine_.ui().HitTest(*at) : nullptr;
    if (!object) return fmt::format("{} (not shown)", step);
    return fmt::format("{} (under {})", step, over ? over->path() : std::string("nothing"));
  }

  bool TapButtonNamed(engine::Object& root, std::string_view name) {
    engine::Object* found = nullptr;
    root.Visit(
        [&](engine::Object& object) {
          if (object.name() == name && object.Get<engine::Button>() && TapPoint(engine_, object)) found = &object;
          return found == nullptr;
        },
        false);
    if (!found || !TapObject(*found)) return false;
    Frames(session_, kWindowFrames);
    return true;
  }

  void Key(const std::string& name) {
    engine_.input().InjectKey(name, true);
    session_.Frame();
    engine_.input().InjectKey(name, false);
    Frames(session_, kWindowFrames);
  }

  void Close(std::string_view window, std::string_view closeButton) {
    if (!windows().IsOpen(window)) return;
    if (!TapPath(closeButton)) Key("Escape");
    Frames(session_, kWindowFrames);
  }

  void CloseOwnWindows() {
    Close(kUpgradeWindow, "Win_UpgradeWindow/Root/Title/btnClose");
    Close(kManageWindow, "Win_ManageWindow/Root/BG/TitleBg/btnClose");
    Close(kMapWindow, "Win_MapWindow/Root/BG/TitleBg/btnClose");
    Close(kMissionWindow, "Win_MissionWindow/Root/BG/TitleBg/btnClose");
  }

  // What shows whether a long run stays healthy: memory and objects level off once the train is warm.
  void Sample() {
    samples_.push_back({{"at", session_.seconds()},
                        {"objects", engine_.scene().objectCount()},
                        {"rss_mb", ResidentMegabytes()},
                        {"coins", Coins()},
                        {"income", Income()},
                        {"departures", session_.departures()}});
    nextSample_ = session_.seconds() + kSampleSeconds;
  }

  void Note(const char* what, double gained) {
    if (gained > 0) engine_.log().Info("autoplay: {} of {:.0f} coins", what, gained);
  }

  static double Coins() { return game::CurrencyMgr::Instance().GetCoin(); }
  static int Diamonds() { return game::CurrencyMgr::Instance().Diamond(); }
  static framework::WindowMgr& windows() { return framework::WindowMgr::Instance(); }
  static game::CameraMgr& Camera() { return game::CameraMgr::Instance(); }

  Session& session_;
  engine::Engine& engine_;
  std::vector<Purchase> purchases_;
  std::vector<Reward> missions_;
  std::map<std::string, double> blockedUntil_;
  std::deque<std::pair<double, double>> earnings_;  // {at, coins held plus coins spent}
  double spent_ = 0;
  std::optional<double> completeAt_;
  std::optional<double> tutorialDoneAt_;
  nlohmann::json samples_ = nlohmann::json::array();
  double nextSample_ = 0;
};

}  // namespace

nlohmann::json Autoplay(Session& session, double minutes) {
  Player player(session);
  player.Play(minutes * 60);
  nlohmann::json list = nlohmann::json::array();
  for (const Purchase& purchase : player.purchases())
    list.push_back({{"at", purchase.at}, {"what", purchase.what}, {"cost", purchase.cost}});
  nlohmann::json answer{{"purchases", std::move(list)}, {"samples", player.samples()}};
  const auto orNull = [](std::optional<double> at) { return at ? nlohmann::json(*at) : nlohmann::json(nullptr); };
  nlohmann::json missions = nlohmann::json::array();
  for (const Reward& mission : player.missions())
    missions.push_back({{"at", mission.at}, {"coins", mission.coins}, {"diamonds", mission.diamonds}});
  answer["missions"] = std::move(missions);
  answer["complete_at"] = orNull(player.completeAt());
  answer["tutorial_done_at"] = orNull(player.tutorialDoneAt());
  return answer;
}

}  // namespace playtest
