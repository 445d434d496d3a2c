// The pieces every screen of the game is made of, so the windows read as one family: cream cards with a title
// ribbon and a round close button, orange buy buttons with a darker lip and a price, red badges, bars, and icons
// from the "UI" atlas. Each returns the widget it made, to be placed with At().
#pragma once

#include <string_view>

#include "content/kit/widget.h"
#include "engine/core/math.h"
#include "engine/ui/layout_group.h"

namespace content::look {

using kit::Widget;

namespace colors {
inline constexpr engine::Color kRibbon{0.98f, 0.66f, 0.25f, 1};
inline constexpr engine::Color kRibbonLip{0.80f, 0.45f, 0.12f, 1};
inline constexpr engine::Color kRow{1, 1, 1, 1};
inline constexpr engine::Color kRowEdge{0.93f, 0.86f, 0.74f, 1};
inline constexpr engine::Color kBadge{0.90f, 0.22f, 0.20f, 1};
inline constexpr engine::Color kTrack{0.86f, 0.79f, 0.67f, 1};
inline constexpr engine::Color kFill{0.45f, 0.80f, 0.32f, 1};
inline constexpr engine::Color kBlue{0.29f, 0.42f, 0.72f, 1};
inline constexpr engine::Color kBlueLip{0.15f, 0.27f, 0.55f, 1};
inline constexpr engine::Color kGreen{0.36f, 0.72f, 0.27f, 1};
inline constexpr engine::Color kGreenLip{0.22f, 0.50f, 0.16f, 1};
inline constexpr engine::Color kSoftInk{0.55f, 0.45f, 0.38f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.45f};
// Laid over a button that cannot be used yet: it turns the button grey.
inline constexpr engine::Color kLocked{0.64f, 0.64f, 0.64f, 0.94f};
inline constexpr engine::Color kClear{0, 0, 0, 0};
}  // namespace colors

// An image showing the atlas sprite `sprite` (empty: filled in by code), its pixels kept square.
// Takes the widget's own image out of the hit test, so that taps reach what lies under it.
void NoTaps(Widget widget);
// A clear "Root" stretched over the whole window, taking no taps itself.
Widget FullRoot(Widget window);

Widget Sprite(Widget parent, std::string_view name, std::string_view sprite, float size);
// A pressable face: rounded, with a lip that shows it gives way, and an engine button.
Widget Pressable(Widget parent, std::string_view name, engine::vec2 size, engine::Color face, engine::Color lip,
                 int radius = 28);
// The card of a pop-up with its ribbon ("TitleBg", the title translated) and its round close button
// ("TitleBg/btnClose").
Widget WindowCard(Widget parent, std::string_view name, engine::vec2 size, std::string_view title,
                  bool withClose = true);
// Where the card's close button stands, from the card's centre: on the right end of its ribbon.
engine::vec2 RibbonCloseCentre(engine::vec2 cardSize);
// A round red button with a cross.
Widget CloseButton(Widget parent, std::string_view name = "btnClose");
// An orange buy button: price "txtCount" after a coin "imgCost", caption "txt" above it, the mark "imgMax" in
// place of both at the top, and a coin burst "Money" that code plays.
Widget BuyButton(Widget parent, std::string_view name, std::string_view caption, engine::vec2 size);
// A red dot with a count "Text" in it (`withCount`), inactive until code shows it.
Widget Badge(Widget parent, std::string_view name = "Tip", bool withCount = false);
// A bar: a rounded track and a filled image `fillName` over it, filled by code.
Widget Bar(Widget parent, std::string_view name, std::string_view fillName, engine::vec2 size, engine::Color fill);
// A coin burst: a few coins that pop out when the object is switched on.
Widget CoinBurst(Widget parent, std::string_view name = "Money");
// A white row of a list, with a soft edge.
Widget Row(Widget parent, std::string_view name, engine::vec2 size);
// A scroll view that clips to itself, with a content column `name` that grows with its rows; returns the content.
Widget ScrollColumn(Widget view, std::string_view name, float spacing, engine::Padding padding);
// The same without a layout: the content is anchored to the top and sized by code.
Widget ScrollView(Widget view, std::string_view name);

}  // namespace content::look
