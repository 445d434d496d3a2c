// The developer tools' own plain widgets: dark translucent boards, small labels and flat buttons, laid over the
// game without touching its look. The tools sit below the content kit, so they build their widgets here.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace devpanel {

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBoard{0.08f, 0.09f, 0.12f, 0.9f};
inline constexpr engine::Color kButtonFace{0.22f, 0.25f, 0.32f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

inline engine::Color StateColor(bool normal) { return normal ? kGreen : kRed; }

// A screen canvas at the top of the scene, drawn above the game's own canvases.
engine::Object& MakeCanvas(std::string name, int sortOrder);
// A widget of fixed size, its anchor and pivot at `anchor`, offset by `position`.
engine::Object& MakeRect(std::string name, engine::Object& parent, engine::vec2 anchor, engine::vec2 position,
                         engine::vec2 size);
engine::Image& MakeBoard(engine::Object& object, engine::Color color = kBoard);
// A one-line label filling `parent`, shrinking its type to fit.
engine::Text& MakeLabel(engine::Object& parent, std::string_view text, float size, engine::Color color = kWhite,
                        std::string name = "Text");
// A label of its own rectangle, placed like MakeRect.
engine::Text& MakeLabelAt(std::string name, engine::Object& parent, engine::vec2 anchor, engine::vec2 position,
                          engine::vec2 size, std::string_view text, float fontSize, engine::Color color = kWhite);
// A flat button with a label child "Text" and a small coloured state mark (its Image) on the left.
engine::Button& MakeButton(std::string name, engine::Object& parent, engine::vec2 anchor, engine::vec2 position,
                           engine::vec2 size, std::string_view caption);

// A clipped vertical scroll area: `name` is the viewport carrying the ScrollRect, with "Viewport/Content" below.
struct ScrollArea {
  engine::Object* root;
  engine::ScrollRect* scroll;
  engine::RectTransform* viewport;
  engine::RectTransform* content;
};
ScrollArea MakeScrollArea(std::string name, engine::Object& parent, engine::vec2 anchor, engine::vec2 position,
                          engine::vec2 size);

}  // namespace devpanel
