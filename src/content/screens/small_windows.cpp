// The small windows: settings, languages, the tutorial's dialogue, the message toast, the loading screen, and
// the satisfaction window with its list of complaints.
#include "content/screens/small_windows.h"

#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/satisfaction/satisfaction_window.h"
#include "screens/top/small_windows.h"

namespace content {
namespace {
using kit::Widget;
using look::FullRoot;
using look::NoTaps;
using look::colors::kClear;
namespace palette = kit::palette;

// A switch of the settings: a square button with its picture, and its name under it.
void SettingSwitch(Widget row, std::string_view name, std::string_view caption, float x) {
  // The vertical offsets keep picture and name apart. The button's centre is 20 above the row's
  // centre, so its lower edge is at -55; the name, 40 high around -90, begins at -70, which leaves
  // 15 between them.
  Widget button = look::Pressable(row, name, {150, 150}, palette::kPaper, palette::kCreamEdge, 36);
  button.At(kit::Center({x, 20}));
  look::Sprite(button, "Image", "", 110).At(kit::Center());
  // The label's object is named after its button, so "btnSound" gets "btnSoundName". The view is
  // turned into a string first because a string_view has no operator+.
  row.Label(std::string(name) + "Name", caption, 28).At(kit::Center({x, -90})).Size({170, 40});
}

void AddSettingWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::SettingWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", {620, 640}, "Settings");
    card.At(kit::Center());
    Widget layoutBg = card.Panel("LayoutBg", {560, 520}, kClear).At(kit::Bottom(30));
    NoTaps(layoutBg);
    Widget layout = layoutBg.Panel("Layout", {0, 0}, kClear);
    layout.Stretch();
    NoTaps(layout);
    Widget switches = layout.Panel("BtnBg", {560, 260}, kClear).At(kit::Top(20));
    NoTaps(switches);
    // A pitch of 180 leaves 10 between the 170-wide names. The outer names end at 265 from the
    // centre, inside the row's half width of 280; a fourth switch would need a new pitch.
    SettingSwitch(switches, "btnSound", "Sound", -180);
    SettingSwitch(switches, "btnMusic", "Music", 0);
    SettingSwitch(switches, "btnVibrate", "Vibration", 180);
    Widget language = look::Row(layout, "LanguageBg", {520, 130}).At(kit::Bottom(40));
    look::Sprite(language, "Globe", "globe", 80).At(kit::Left(24));
    Widget pick = look::Pressable(language, "btnLanguage", {330, 90}, look::colors::kBlue, look::colors::kBlueLip);
    pick.At(kit::Right(20));
    pick.Number("txt", "English", 34, palette::kPaper).At(kit::Center()).Size({310, 60});
  });
}

void AddLanguageWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::LanguageWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", {620, 980}, "Language", false);
    card.At(kit::Center());
    // A child of the root, not of the card, so it does not follow when the card is moved or
    // resized. Both are placed from the screen's centre: with a card of 620 by 980 the button's
    // centre falls 60 inside the right edge and 10 below the top one.
    look::CloseButton(root).At(kit::Center({250, 480}));
    Widget languages = card.Panel("LanguageBg", {560, 860}, kClear).At(kit::Bottom(30));
    NoTaps(languages);
    Widget list = look::ScrollColumn(languages, "Languagelist", 14, {0, 0, 10, 10});
    Widget button = look::Pressable(list, "Button", {500, 86}, palette::kPaper, palette::kCreamEdge);
    button.Number("Text", "", 36).At(kit::Center()).Size({480, 60});
  });
}

void AddChatWindow(kit::Catalogue& catalogue) {
  // Starts from the plain WindowStyle instead of kPopup, so whatever is not set here keeps the
  // struct's defaults.
  kit::WindowStyle style;
  style.type = framework::WindowType::Modal;
  style.open = framework::OpenAnimType::ScaleAndAlpha;
  style.close = framework::OpenAnimType::Alpha;
  catalogue.AddWindow<game::ChatWindow>(style, [](Widget window) {
    Widget root = FullRoot(window);
    Widget bg = root.Panel("BG", {700, 300}, kClear).At(kit::Bottom(260));
    NoTaps(bg);
    Widget common = bg.Panel("Common", {0, 0}, kClear);
    common.Stretch();
    NoTaps(common);
    Widget bubble = common.Card("Map_Blue", {700, 300});
    bubble.At(kit::Center());
    // Placed by its own top left corner: flush with the card's left edge and 70 above its top, so
    // half of the 140-high picture stands out over the card.
    look::Sprite(bubble, "Conductor", "upgrade_Attendant", 140).At({{0, 1}, {0, 70}});
    // Right of the conductor, who leans over the corner of the card.
    bubble.Paragraph("", {490, 160}, "Chat").At({{0, 1}, {180, -30}});
    // The button's top is 300 - 24 - 80 = 196 below the card's top, and the words end at 30 + 160
    // = 190. A taller text box or button would make the two overlap.
    Widget next = look::Pressable(bubble, "btnNext", {200, 80}, palette::kOrange, palette::kOrangeLip);
    next.At(kit::BottomRight(24));
    next.Label("txt", "Next", 34, palette::kPaper).At(kit::Center()).Size({180, 56});
  });
}

// Above the bottom bar's labels, over the foot of a tall window.
constexpr float kToastLift = 210;

void AddMsgTipWindow(kit::Catalogue& catalogue) {
  kit::WindowStyle style;
  style.type = framework::WindowType::Tips;
  style.open = framework::OpenAnimType::ScaleAndAlpha;
  style.close = framework::OpenAnimType::Alpha;
  catalogue.AddWindow<game::BVMsgTipWindow>(style, [](Widget window) {
    // A dark pill with a pale rim, low on the screen: it floats over a window's lists, never in line with
    // their rows.
    constexpr engine::vec2 kToast{520, 100};
    // One place for both the visible pill and the tap area over it, so that they cannot come apart
    // when the toast is moved.
    const kit::Place place = kit::Bottom(kToastLift);
    Widget root = FullRoot(window);
    // A corner radius of half the height, 50 here, makes the ends full half circles; it follows
    // kToast when the height changes.
    Widget toast = root.Panel("imgBG", kToast, palette::kInk, static_cast<int>(kToast.y / 2)).At(place);
    NoTaps(toast);
    auto& rim = toast.object().Add<engine::OutlineEffect>();
    rim.effectColor = palette::kCream;
    rim.effectDistance = {3, -3};
    toast.Paragraph("", kToast - engine::vec2{60, 16}, "txtTitle").At(kit::Center());
    // Paragraph is given no colour, so the pale one that reads on the dark pill is set on its Text
    // afterwards, found by the name given just above.
    if (engine::Object* title = toast.object().Find("txtTitle")) title->Get<engine::Text>()->color = palette::kPaper;
    // A tap anywhere on the toast closes it sooner.
    Widget close = root.Panel("btnClose", kToast, kClear).At(place);
    // The pill itself takes no taps; this clear panel of the same size, added after it, does. A
    // pressedScale of 1 keeps it at full size while pressed.
    close.object().Add<engine::Button>().pressedScale = 1;
  });
}

void AddLoadingWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::LoadingWindow>(kit::kScreen, [](Widget root) {
    root.Panel("BG", {0, 0}, palette::kSky).Stretch(-200);
    auto card = root.Card("Card", {560, 300}).At(kit::Center({0, 80}));
    look::Sprite(card, "Icon", "train", 110).At(kit::Top(26));
    card.Label("Title", "Zirar Ezera", 56).At(kit::Top(150));
    root.Label("Tip", "Loading...", 36, palette::kInk).At(kit::Bottom(220));
  });
}

// One complaint: the passenger's words, name and time, and either a tick or the button to its upgrade.
void AddOpinionRow(Widget content) {
  Widget row = content.Panel("Opinion", {600, 150}, kClear);
  NoTaps(row);
  Widget bg = look::Row(row, "BG", {600, 150});
  bg.Stretch();
  look::Sprite(bg, "Face", "face_sad", 64).At(kit::Left(16));
  // Three lines of the words clear of the row's top edge and of the name below them.
  bg.Paragraph("", {350, 84}, "Content").At({{0, 1}, {90, -16}});
  // Starts under the words at 90 and ends at 450, just where the 130-wide button begins (600 - 20
  // - 130). The name and the time take 220 and 130 of its 360, so 10 is left between them.
  Widget schedule = bg.Panel("Schedule", {360, 40}, kClear).At({{0, 0}, {90, 10}});
  NoTaps(schedule);
  schedule.Number("name", "", 26, look::colors::kSoftInk).At(kit::Left(0)).Size({220, 36});
  schedule.Number("TimeTXT", "", 26, look::colors::kSoftInk).At(kit::Right(0)).Size({130, 36});
  Widget finish = bg.Panel("Finish", {100, 100}, kClear).At(kit::Right(20));
  NoTaps(finish);
  look::Sprite(finish, "Check", "tick", 70).At(kit::Center());
  // Stands on the same end of the row as the tick, and both are built active, so one has to be
  // hidden for the other to read.
  Widget go = look::Pressable(bg, "BtnGO", {130, 80}, palette::kOrange, palette::kOrangeLip);
  go.At(kit::Right(20));
  go.Label("txt", "Fix", 32, palette::kPaper).At(kit::Center()).Size({120, 56});
}

void AddSatisfactionWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::SatisfactionWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", {680, 1040}, "Satisfaction", false);
    card.At(kit::Center({0, -40}));
    // A holder for the close button, hung from the card's top right corner. Its top is 60 above
    // the card and it is 80 high, so the button's centre lies 20 above the card's edge and 40
    // inside its right side. As the card's child it moves with it.
    Widget close = card.Panel("Close", {80, 80}, kClear).At({{1, 1}, {0, 60}});
    NoTaps(close);
    look::CloseButton(close).At(kit::Center());
    Widget state = card.Panel("StateBG", {620, 240}, palette::kPaper, 30).At(kit::Top(80));
    NoTaps(state);
    Widget schedule = state.Panel("Schedule", {580, 110}, kClear).At(kit::Top(10));
    NoTaps(schedule);
    Widget faces = schedule.Panel("Expression", {100, 100}, kClear).At(kit::Left(0));
    NoTaps(faces);
    // The three faces lie on the same spot, so only one can be active at a time; the rise and drop
    // arrows below are stacked in the same way.
    look::Sprite(faces, "Happy", "face_happy", 92).At(kit::Center());
    look::Sprite(faces, "common", "face_common", 92).At(kit::Center());
    look::Sprite(faces, "Sad", "face_sad", 92).At(kit::Center());
    // The strip is filled exactly: 100 for the face, 10 of gap, 300 for the bar, 10 of gap and 160
    // for the state's name make its 580. Widening one part means narrowing another.
    look::Bar(schedule, "SliderBG", "SliderValue", {300, 36}, look::colors::kFill).At(kit::Left(110));
    schedule.Label("txtState", "Satisfied", 34).At(kit::Right(0)).Size({160, 50});
    Widget income = state.Panel("Income", {580, 90}, palette::kCream, 26).At(kit::Bottom(14));
    NoTaps(income);
    income.Label("Caption", "Income", 32).At(kit::Left(20)).Size({200, 50});
    income.Number("State", "0%", 40).At(kit::Center({60, 0})).Size({160, 56});
    Widget money = income.Panel("Money", {80, 80}, kClear).At(kit::Right(20));
    NoTaps(money);
    look::Sprite(money, "rise", "income_up", 70).At(kit::Center());
    look::Sprite(money, "drop", "income_down", 70).At(kit::Center());
    Widget list = card.Panel("Scroll View", {620, 650}, kClear).At(kit::Bottom(30));
    // Sits above the list, in the gap between the state panel, which ends 320 below the card's
    // top, and the list, which begins at 360. It hangs on the list and not on the viewport, whose
    // mask would cut it off.
    list.Number("Remain", "0 unprocessed", 30, look::colors::kSoftInk).At(kit::Top(-40)).Size({400, 40});
    Widget viewport = list.Panel("Viewport", {0, 0}, kClear);
    viewport.Stretch();
    viewport.object().Add<engine::RectMask>();
    // The scroll rect is wired by hand here, so it needs both its content and its viewport
    // assigned below. The mask goes on the viewport alone, which leaves the list's other children
    // unclipped.
    auto& scroll = list.object().Add<engine::ScrollRect>();
    Widget content = viewport.Panel("Content", {0, 0}, kClear);
    NoTaps(content);
    auto* rect = content.object().Get<engine::RectTransform>();
    // Anchored along the viewport's whole top edge with the pivot there too: the width follows the
    // viewport, and added height grows downwards, so the first row stays at the top.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // With the anchors stretched sideways, 0 in x means exactly the viewport's width; in y it is a
    // real height of 0. No layout group or size fitter is added here, so the content neither
    // stacks its rows nor grows with them by itself.
    rect->sizeDelta = {0, 0};
    scroll.content = rect;
    scroll.viewport = viewport.object().Get<engine::RectTransform>();
    AddOpinionRow(content);
    // Added after the viewport, so it lies over the rows' area when active, and without taps it
    // does not block them.
    Widget empty = list.Panel("Empty", {520, 200}, kClear).At(kit::Center({0, 40}));
    NoTaps(empty);
    look::Sprite(empty, "Smile", "face_happy", 100).At(kit::Top(0));
    empty.Label("txt", "No complaints: the passengers are happy!", 30, look::colors::kSoftInk)
        .At(kit::Bottom(10))
        .Size({520, 60});
  });
}

}  // namespace

void AddSmallWindows(kit::Catalogue& catalogue) {
  AddSettingWindow(catalogue);
  AddLanguageWindow(catalogue);
  AddChatWindow(catalogue);
  AddMsgTipWindow(catalogue);
  AddLoadingWindow(catalogue);
  AddSatisfactionWindow(catalogue);
}

}  // namespace content
