// Every window of the game in every language it offers, on a fresh game and on a full one: no text asked for that
// the language table lacks, no character that no font has, no text that does not fit its box or only fits it
// squeezed small, no character left alone on a last line, and no text running into another or under a button.
// The real game runs on the real engine without a window, its store in a fresh folder.
//
// CI checks every window in every language with the game full, and the fresh game in the languages whose words
// run longest or whose scripts are hardest to set; ZZ_EVERY_WINDOW=1 checks the fresh game in all of them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/lost/lost_items_window.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/staff/cleaner_mgr.h"
#include "app/launch.h"
#include "app/scenes.h"
#include "content/dialogs/publisher_dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/lang/language_mgr.h"
#include "framework/save/local_save.h"
#include "framework/time/ease.h"
#include "framework/tools/colors.h"
#include "framework/tools/util.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/guide/guide_first_customer.h"
#include "progression/offline/offline_mgr.h"
#include "progression/rate/rate_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/reward_mgr.h"
#include "screens/manage/manage_window.h"
#include "screens/map/map_window.h"
#include "screens/mission/mission_window.h"
#include "screens/offline/offline_window.h"
#include "screens/satisfaction/satisfaction_window.h"
#include "screens/shop/shop_window.h"
#include "screens/tips/bv_msg_tip_window.h"
#include "screens/top/small_windows.h"
#include "screens/upgrade/upgrade_window.h"
#include "support/temp_folder.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/model/carriage_world_info.h"

namespace game {
namespace {
using framework::Language;
using framework::SendType;

// Long enough for every open animation to have brought its window on screen.
constexpr double kOpenSeconds = 0.35;
constexpr double kSettleMargin = 0.05;
constexpr double kGlanceSeconds = 0.35;
constexpr double kFullCoins = 987'654'321'987'654.0;
constexpr int kFullDiamonds = 98'765;
constexpr int kFullComplaints = 12;
constexpr float kBoostSeconds = 3 * 3600;
constexpr double kOfflineReward = 123'456'789'012.0;
constexpr double kOfflineSeconds = 3 * 3600 + 59 * 60;
// A label squeezed below this share of its size no longer reads as one of its family.
constexpr float kLeastShrink = 0.6f;
constexpr float kOverlapSlack = 2;
constexpr float kOpaque = 0.95f;

struct Finding {
  std::string language, window, what;
  auto operator<=>(const Finding&) const = default;
};

class EveryWindowTest : public ::testing::Test {
 protected:
  EveryWindowTest() : folder_("every-window"), host_(std::make_unique<engine::FixedHost>(folder_.path())) {
    if (const char* shots = std::getenv("ZZ_WINDOW_SHOTS")) OpenPictureWindow(shots);
    engine_ = std::make_unique<engine::Engine>(*host_, platform_.get());
    engine_->log().SetConsoleLevel(engine::LogLevel::Error);
    engine_->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors_.emplace_back(text);
    });
    if (app::StartGame(*engine_, "main")) throw std::runtime_error("the game did not start");
    framework::LocalSave::SetInt(app::Launch::GuideFirstCustomerSaveKey, 1);
    engine_->Frame();
    framework::Send::RegisterMsg(SendType::LossLanguage,
                                 framework::BroadcastCallBack::Of<&EveryWindowTest::OnLossLanguage>(*this));
  }
  ~EveryWindowTest() override {
    framework::Send::UnregisterMsg(SendType::LossLanguage,
                                   framework::BroadcastCallBack::Of<&EveryWindowTest::OnLossLanguage>(*this));
    engine_->Quit();
    engine_.reset();
    host_.reset();
  }

  // Runs frames for that much real time: the game's own clock may stand still.
  void RunFor(double seconds) {
    const double end = engine_->time().unscaledTime() + seconds;
    while (engine_->time().unscaledTime() < end) {
      engine_->Frame();
      framework::EaseAnimMgr::Instance().Update();
    }
  }

  // Everything a player can own at once: every carriage, line and cleaner, a deep wallet, complaints to read,
  // running boosts and every offline manager.
  static void FillTheGame() {
    // Complaints first: a line at its top has nothing left to complain about. Buying resolves them, and the
    // list shows them ticked off.
    for (int i = 0; i < kFullComplaints; ++i) PassengerComplaintMgr::Instance().CreateCheatComplaintForCurrentWorld();
    CarriageMgr::Instance().CheatAllUnlock();
    UpgradeMgr::Instance().CheatAllUnlock();
    CleanerMgr::Instance().CheatAllUnlock();
    auto& wallet = CurrencyMgr::Instance();
    wallet.AddCoin(kFullCoins);
    wallet.AddDiamond(kFullDiamonds);
    for (const auto& manager : OfflineMgr::kManagers) OfflineMgr::Instance().AdNewManager(manager.key);
    for (const RewardItemType boost : {RewardItemType::ProfitUp, RewardItemType::SpeedUp, RewardItemType::IncomeUp})
      RewardMgr::Instance().AddReward(boost, kBoostSeconds);
  }

  // Pictures of every window as it is checked, for looking at: ZZ_WINDOW_SHOTS names a folder,
  // ZZ_WINDOW_SHOTS_SIZE the window (540x960 unless set) and ZZ_WINDOW_SHOTS_LANGUAGES the languages
  // (English,German,Russian,Thai,Japanese unless set). One test a run (--gtest_filter): a process opens one
  // offscreen window.
  void OpenPictureWindow(const std::string& folder) {
    engine::ivec2 size = engine::kPortrait;
    if (const char* wanted = std::getenv("ZZ_WINDOW_SHOTS_SIZE")) std::sscanf(wanted, "%dx%d", &size.x, &size.y);
    platform_ = std::make_unique<engine::Platform>(engine::WindowSettings{.title = "windows", .size = size});
    engine::DeviceFacts device;
    device.screen = platform_->drawableSize();
    device.safeArea = {0, 0, static_cast<float>(device.screen.x), static_cast<float>(device.screen.y)};
    host_->SetDevice(device);
    shots_ = std::filesystem::path(folder) / fmt::format("{}x{}", size.x, size.y);
    std::filesystem::create_directories(*shots_);
    const char* languages = std::getenv("ZZ_WINDOW_SHOTS_LANGUAGES");
    shotLanguages_ = languages ? languages : "English,German,Russian,Thai,Japanese";
  }
  void Shoot(std::string_view what) {
    if (!shots_ || shotLanguages_.find(language_) == std::string::npos) return;
    engine_->Frame(true);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string state = std::string_view(test->name()).find("Full") != std::string_view::npos ? "full" : "fresh";
    const auto file = *shots_ / fmt::format("{}-{}-{}.png", state, language_, what);
    EXPECT_TRUE(engine_->renderer()->SavePng(file.string())) << file;
  }

  // Waits until the window can be looked at. Growing and fading change no label's fit or neighbours, so a
  // window that grows in is looked at after a few frames; one that slides in, or one being pictured, when it is in
  // place.
  void Settle(framework::BaseWindow& window) {
    const framework::WindowInfo& info = window.windowInfo();
    const bool slides =
        info.openAnimType == framework::OpenAnimType::Position || info.openAnimType == framework::OpenAnimType::Custom;
    RunFor(shots_ || slides ? info.animTime + kSettleMargin : kGlanceSeconds);
  }

  // Game time stands still, so that nothing on the screens is caught halfway through a change; windows open and
  // close on real time all the same.
  void HoldTheGame() { engine_->time().SetTimeScale(0); }

  // Every window in one language: each is opened, looked at (its lists at the top, middle and bottom) and closed.
  void CheckEveryWindow(Language language) {
    framework::LanguageMgr::Instance().SetCurLang(language);
    language_ = std::string(framework::EnumName(language));
    auto& windows = framework::WindowMgr::Instance();
    window_ = "MainWindow";
    Look();
    int filled = 0;
    Shoot("MainWindow");
    const auto each = [&]<class Window>(std::function<void(Window&)> fill = {}) {
      window_ = std::string(engine::TypeName<Window>());
      windows.OpenWindow<Window>();
      if (fill) fill(*Window::Instance());
      Settle(*Window::Instance());
      Shoot(window_ + (fill ? "-" + std::to_string(++filled) : ""));
      LookThroughLists(Window::Instance()->object());
      // The next one opens over its close animation: what fades out has been looked at already.
      windows.CloseWindow<Window>();
    };
    each.operator()<ManageWindow>();
    each.operator()<MapWindow>();
    each.operator()<MissionWindow>();
    each.operator()<OfflineWindow>([](OfflineWindow& w) { w.SetData(kOfflineReward, kOfflineSeconds); });
    each.operator()<SatisfactionWindow>();
    each.operator()<SettingWindow>();
    each.operator()<LanguageWindow>();
    each.operator()<LoadingWindow>();
    each.operator()<ShopWindow>();
    each.operator()<RateWindow>();
    for (const RewardItemType face : {RewardItemType::MoneyUp, RewardItemType::SpeedUp, RewardItemType::IncomeUp,
                                      RewardItemType::RichMan, RewardItemType::ShowUnlockWaiter})
      each.operator()<ADRewardWindow>([face](ADRewardWindow& w) { w.SetData(face, kOfflineReward, nullptr); });
    each.operator()<LostItemsWindow>([](LostItemsWindow& w) { w.SetData(nullptr, kOfflineReward, nullptr); });
    CheckChat();
    CheckUpgradeWindow();
    window_ = "BVMsgTipWindow";
    for (const char* tip : {"AD not ready", "Not Enough Gems!"}) {
      BVMsgTipWindow::ShowTip(tip);
      RunFor(kOpenSeconds);
      Shoot(std::string("BVMsgTipWindow-") + tip);
      Look();
    }
    // The game's clock stands still, so the tip would stay for good over the windows that follow.
    windows.CloseWindow<BVMsgTipWindow>();
    RunFor(BVMsgTipWindow::kCloseAnimSeconds);
    CheckPublisherDialogs();
  }

  // The first tutorial's conversation, line by line.
  void CheckChat() {
    window_ = "ChatWindow";
    framework::WindowMgr::Instance().OpenWindow<ChatWindow>();
    RunFor(kOpenSeconds);
    ChatWindow& chat = *ChatWindow::Instance();
    bool shot = false;
    const GuideFirstCustomer tutorial;
    for (const auto& node : tutorial.guideChain)
      if (const auto* lines = dynamic_cast<const GuideFirstCustomerChatNode*>(node.get()))
        for (const std::string& line : lines->contents) {
          chat.SetContent(std::span(&line, 1), [] {});
          engine_->Frame();
          if (!std::exchange(shot, true)) Shoot("ChatWindow");
          Look();
        }
    framework::WindowMgr::Instance().CloseWindow<ChatWindow>();
  }

  // The upgrade window on every carriage, with every one of its lines chosen in turn.
  void CheckUpgradeWindow() {
    auto& windows = framework::WindowMgr::Instance();
    window_ = "UpgradeWindow";
    windows.OpenWindow<UpgradeWindow>();
    RunFor(kOpenSeconds);
    // The open window takes each carriage in turn, as when the player taps one carriage after another.
    for (CarriageInfo* carriage : CarriageMgr::Instance().GetCurCarriageWorldInfo().GetUnlockCarriageInfo()) {
      UpgradeWindow::Instance()->SetData(carriage, nullptr);
      Shoot(fmt::format("UpgradeWindow-{}-{}", framework::EnumName(carriage->carriageType), carriage->CarriageSID));
      for (const auto& line : carriage->UpgradeInfosList()) {
        CarriageMgr::Instance().SetChooseUpgrade(line.get());
        engine_->Frame();
        Look();
      }
    }
    windows.CloseWindow<UpgradeWindow>();
  }

  void CheckPublisherDialogs() {
    auto& dialogs = content::dialogs::MakePublisherDialogs(*engine_);
    window_ = "PublisherDialogs";
    for (const auto card : {services::AdCard::Rewarded, services::AdCard::Interstitial}) {
      dialogs.ShowAd(card, [] {});
      dialogs.SetAdCountdown(30);
      engine_->Frame();
      Shoot(card == services::AdCard::Rewarded ? "AdRewarded" : "AdInterstitial");
      Look();
      dialogs.HideAd();
    }
    // The banner as the ad service draws it: a standard 50-unit banner at 96 dpi is 30 pixels tall.
    dialogs.SetBanner(true, 30);
    engine_->Frame();
    Shoot("Banner");
    Look();
    dialogs.SetBanner(false, 0);
    for (engine::Object* dialog : {&dialogs.consentForm(), &dialogs.thanks()}) {
      dialog->SetActive(true);
      engine_->Frame();
      Shoot(dialog->name());
      Look();
      dialog->SetActive(false);
    }
  }

  // What passengers say and ask for over their heads: every complaint, every drink and the tick of a drink on its
  // way, each read on its own as the game shows them one at a time.
  void CheckOverheads(Language language) {
    framework::LanguageMgr::Instance().SetCurLang(language);
    language_ = std::string(framework::EnumName(language));
    window_ = "Passenger";
    if (!passenger_)
      passenger_ =
          engine_->resources().Instantiate("Prefab/Customer/" + std::string(NewCustomerViewMgr::kCustomerTemplate));
    ASSERT_NE(passenger_, nullptr);
    NewCustomerView& view = *passenger_->Get<NewCustomerView>();
    for (const auto& kind : EnumEntries(PassengerComplaintType{}))
      for (const std::string_view complaint : PassengerComplaintMgr::GetComplaintTexts(kind.value)) {
        if (complaint.empty()) continue;
        view.ShowComplaintText(complaint);
        engine_->Frame();
        LookOver(*passenger_);
      }
    view.ComplaintText->object().SetActive(false);
    TeaBubbles& drink = *view.teaBubbles;
    drink.object().SetActive(true);
    for (const auto& [type, name] : TeaBubbles::DrinkTypes()) {
      framework::Util::SetSprite(drink.Icon.get(), TeaBubbles::DrinkIcon(type), TeaBubbles::kAtlas);
      engine_->Frame();
      LookOver(*passenger_);
    }
    drink.AcceptMission();
    engine_->Frame();
    LookOver(*passenger_);
    drink.object().SetActive(false);
  }
  // The labels over a model: they have their glyphs and fit their boxes at a readable size. They stand alone in
  // the world, so nothing of a window can run into them.
  void LookOver(engine::Object& model) {
    model.Visit([&](engine::Object& object) {
      auto* label = object.Get<engine::Text>();
      if (!label || !label->isActiveAndEnabled() || label->text.empty()) return true;
      const std::string what = object.path() + ": " + label->text;
      if (!label->missingGlyphs().empty()) Note("no glyph in " + what);
      if (!label->fits()) Note("does not fit " + what);
      if (label->bestFit && label->layout().size < label->maxSize * kLeastShrink)
        Note(fmt::format("shrunk to {:.0f} of {:.0f}: {}", label->layout().size, label->maxSize, what));
      return true;
    });
  }

  void LookThroughLists(engine::Object& window) {
    Look();
    std::vector<engine::ScrollRect*> lists;
    window.Visit([&](engine::Object& object) {
      if (auto* list = object.Get<engine::ScrollRect>(); list && object.activeInHierarchy()) lists.push_back(list);
      return true;
    });
    for (engine::ScrollRect* list : lists)
      for (const float at : {0.5f, 0.0f}) {
        list->SetNormalizedPosition({at, at});
        engine_->Frame();
        engine_->Frame();
        Look();
      }
  }

  struct Inked {
    engine::Text* label;
    engine::Rect ink;
  };
  // The labels on screen now: each has its glyphs, fits its box at a readable size, leaves no character alone on
  // its last line, and runs into no other label or button of its window.
  void Look() {
    std::vector<Inked> inked;
    for (engine::Text* label : engine_->ui().VisibleTexts()) {
      const auto ink = InkOf(*label);
      if (!ink) continue;  // labels in the world belong to the models, not to the windows
      const std::string what = label->object().path() + ": " + label->text;
      const engine::TextLayout& laid = label->layout();
      if (!label->missingGlyphs().empty()) Note("no glyph in " + what);
      if (!label->fits()) Note("does not fit " + what);
      if (label->bestFit && !label->wrap && laid.size < label->maxSize * kLeastShrink)
        Note(fmt::format("shrunk to {:.0f} of {:.0f}: {}", laid.size, label->maxSize, what));
      if (laid.lines > 1 && std::ranges::count(laid.glyphs, laid.lines - 1, &engine::PlacedGlyph::line) == 1)
        Note("one character alone on the last line of " + what);
      if (Says(label->text) && FadesIntoTheLockedGrey(*label)) Note("white without a rim on the locked grey: " + what);
      inked.push_back({label, *ink});
    }
    const std::vector<Cover> covers = Covers();
    std::erase_if(inked, [&](const Inked& text) { return Hidden(text, covers); });
    // A badge on an icon is meant to overlap it: a pair counts only when one of the two says something.
    for (size_t i = 0; i < inked.size(); ++i)
      for (size_t j = i + 1; j < inked.size(); ++j)
        if ((Says(inked[i].label->text) || Says(inked[j].label->text)) &&
            SameWindow(inked[i].label->object(), inked[j].label->object()) && Overlap(inked[i].ink, inked[j].ink))
          Note("runs into each other: " + inked[i].label->object().path() + " and " + inked[j].label->object().path());
    for (const Cover& cover : covers) {
      if (!cover.button || Covered(cover, covers)) continue;
      for (const Inked& text : inked)
        if (Says(text.label->text) && !cover.object->Contains(text.label->object()) &&
            SameWindow(*cover.object, text.label->object()) && Overlap(text.ink, cover.shown))
          Note("runs under " + cover.object->path() + ": " + text.label->object().path() + ": " + text.label->text);
    }
  }

  // A white caption on a button whose face is the locked grey reads only with a dark rim round it.
  static bool FadesIntoTheLockedGrey(const engine::Text& label) {
    constexpr float kWhite = 0.95f, kSameColour = 0.02f;
    if (std::min({label.color.r, label.color.g, label.color.b}) < kWhite) return false;
    if (label.object().Get<engine::ShadowEffect>()) return false;
    const auto* button = label.object().GetInParent<engine::Button>();
    const auto* face = button ? button->object().Get<engine::Image>() : nullptr;
    return face && glm::distance(engine::vec3(face->color), engine::vec3(framework::ColorDistribute::BtnLock.Color())) <
                       kSameColour;
  }

  // A visible widget with a face of its own on a screen canvas, in drawing order.
  struct Cover {
    const engine::Object* object;
    engine::Rect shown;
    size_t order;
    bool button;
    bool opaque;
  };
  std::vector<Cover> Covers() {
    std::vector<Cover> covers;
    size_t order = 0;
    for (size_t i = 0; i < engine_->scene().rootCount(); ++i)
      engine_->scene().root(i).Visit(
          [&](engine::Object& object) {
            ++order;
            const auto* graphic = object.Get<engine::Image>();
            const auto* canvas = object.GetInParent<engine::Canvas>();
            if (!graphic || !graphic->isActiveAndEnabled() || graphic->color.a <= 0 || !canvas ||
                canvas->space != engine::Canvas::Space::Screen ||
                object.name() == framework::BaseWindow::kEmptyCloseName)
              return true;
            if (const auto shown = ShownRect(object))
              covers.push_back(
                  {&object, *shown, order, object.Get<engine::Button>() != nullptr, graphic->color.a >= kOpaque});
            return true;
          },
          false);
    return covers;
  }
  // Under an opaque widget drawn after it, a label is out of sight: a grey twin over a button, a panel over the
  // line it replaces.
  bool Hidden(const Inked& text, const std::vector<Cover>& covers) const {
    size_t order = 0;
    bool found = false;
    for (size_t i = 0; i < engine_->scene().rootCount() && !found; ++i)
      engine_->scene().root(i).Visit(
          [&](engine::Object& object) {
            ++order;
            found = &object == &text.label->object();
            return !found;
          },
          false);
    return std::ranges::any_of(covers, [&](const Cover& cover) {
      return cover.opaque && cover.order > order && !cover.object->Contains(text.label->object()) &&
             Inside(text.ink, cover.shown) && SameWindow(*cover.object, text.label->object());
    });
  }
  // A button under an opaque twin drawn over it is out of sight itself.
  static bool Covered(const Cover& under, const std::vector<Cover>& covers) {
    return std::ranges::any_of(covers, [&](const Cover& over) {
      return over.opaque && over.order > under.order && !under.object->Contains(*over.object) &&
             !over.object->Contains(*under.object) && Inside(under.shown, over.shown) &&
             SameWindow(*over.object, *under.object);
    });
  }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kOverlapSlack && inner.y >= outer.y - kOverlapSlack &&
           inner.max().x <= outer.max().x + kOverlapSlack && inner.max().y <= outer.max().y + kOverlapSlack;
  }

  // Whether a text has a letter or a digit, rather than only a pictogram or a sign.
  static bool Says(std::string_view utf8) {
    for (const char32_t c : engine::ParseRichText(utf8, true).text)
      if ((c < 0x80 && std::isalnum(static_cast<int>(c))) || (c >= 0xC0 && c < 0x2000) || (c >= 0x3040 && c < 0xD7B0))
        return true;
    return false;
  }
  // Where a label's glyphs lie on its canvas; nothing for labels on world canvases.
  static std::optional<engine::Rect> InkOf(engine::Text& label) {
    const auto* canvas = label.object().GetInParent<engine::Canvas>();
    const auto* rect = label.object().Get<engine::RectTransform>();
    if (!canvas || canvas->space != engine::Canvas::Space::Screen || !rect || label.text.empty()) return std::nullopt;
    const engine::vec2 extent = label.layout().extent;
    const engine::Rect box = rect->canvasRect();
    const engine::vec2 local(rect->rect().width, rect->rect().height);
    const engine::vec2 scale =
        local.x > 0 && local.y > 0 ? engine::vec2(box.width, box.height) / local : engine::vec2(1);
    const engine::vec2 align = engine::AlignmentFractions(label.alignment);
    const engine::vec2 size = glm::min(extent, local) * scale;
    return engine::Rect{box.x + (box.width - size.x) * align.x, box.y + (box.height - size.y) * (1 - align.y), size.x,
                        size.y};
  }
  // What shows of a button: its rectangle inside every mask above it.
  static std::optional<engine::Rect> ShownRect(const engine::Object& object) {
    engine::Rect shown = object.Get<engine::RectTransform>()->canvasRect();
    for (const engine::Object* at = object.parent(); at; at = at->parent()) {
      if (!at->Get<engine::RectMask>()) continue;
      const engine::Rect mask = at->Get<engine::RectTransform>()->canvasRect();
      const float left = std::max(shown.x, mask.x), bottom = std::max(shown.y, mask.y);
      const float right = std::min(shown.max().x, mask.max().x), top = std::min(shown.max().y, mask.max().y);
      if (right <= left || top <= bottom) return std::nullopt;
      shown = {left, bottom, right - left, top - bottom};
    }
    return shown;
  }
  // Touching edges are no overlap, nor are slivers of a pixel or two.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float across = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
    const float down = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
    return across > kOverlapSlack && down > kOverlapSlack;
  }
  // Labels of different windows lie over each other by design: a pop-up covers the screen below it.
  static const engine::Object* WindowOf(const engine::Object& object) {
    const engine::Object* top = &object;
    for (const engine::Object* at = &object; at; at = at->parent()) {
      if (at->Get<framework::BaseWindow>()) return at;
      top = at;
    }
    return top;
  }
  static bool SameWindow(const engine::Object& a, const engine::Object& b) { return WindowOf(a) == WindowOf(b); }
  void Note(std::string what) { findings_.insert({language_, window_, std::move(what)}); }
  void OnLossLanguage(const framework::Payload& objs) {
    Note("no row for \"" + std::string(objs.Get<std::string_view>(0)) + "\"");
  }

  void ExpectNothingFound() {
    for (const Finding& finding : findings_)
      ADD_FAILURE() << finding.language << " " << finding.window << ": " << finding.what;
    EXPECT_EQ(errors_, std::vector<std::string>{});
  }

  static std::vector<Language> Languages(bool all) {
    std::vector<Language> languages;
    for (const auto& [language, name] : framework::LanguageMgr::Instance().languageDic)
      if (all || std::ranges::count(kHardest, language)) languages.push_back(language);
    return languages;
  }
  // Long words, tall accents, stacked marks, no spaces between words.
  static constexpr Language kHardest[] = {Language::English, Language::German,   Language::Russian,
                                          Language::Thai,    Language::Japanese, Language::Vietnamese};

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::Platform> platform_;  // before the engine that draws into it
  std::optional<std::filesystem::path> shots_;
  std::string shotLanguages_;
  std::unique_ptr<engine::FixedHost> host_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> errors_;
  std::set<Finding> findings_;
  std::string language_, window_;
  engine::Object* passenger_ = nullptr;
};

TEST_F(EveryWindowTest, AFullGameReadsWellInEveryLanguage) {
  FillTheGame();
  RunFor(1);
  HoldTheGame();
  for (const Language language : Languages(true)) CheckEveryWindow(language);
  ExpectNothingFound();
}

TEST_F(EveryWindowTest, AFreshGameReadsWellInEveryLanguage) {
  RunFor(1);
  HoldTheGame();
  for (const Language language : Languages(std::getenv("ZZ_EVERY_WINDOW") != nullptr)) CheckEveryWindow(language);
  ExpectNothingFound();
}

TEST_F(EveryWindowTest, APassengersBubblesReadWellInEveryLanguage) {
  RunFor(1);
  HoldTheGame();
  for (const Language language : Languages(true)) CheckOverheads(language);
  ExpectNothingFound();
}

}  // namespace
}  // namespace game
