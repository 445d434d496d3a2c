/*
 * Small builders for the developer tools' interface, each of which creates objects in the current
 * engine's scene and returns a reference or pointers for further adjustment. They build on one
 * another: MakeRect places a box, MakeBoard gives it an image, AddLine gives it text, and
 * MakeButton and MakeScrollArea combine these. An engine with a scene must be current before any
 * object is created.
 */
#include "devpanel/dev_widgets.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace devpanel {

using engine::Object;
using engine::vec2;

namespace {
constexpr float kLabelInset = 6;
constexpr float kMarkWidth = 10;
}  // namespace

Object& MakeCanvas(std::string name, int sortOrder) {
  Object& object = engine::Engine::Current().scene().Create(std::move(name));
  object.Add<engine::RectTransform>();
  object.Add<engine::Canvas>().sortOrder = sortOrder;
  return object;
}

// Position and size are relative to one anchor point of the parent, given as fractions from its
// bottom-left corner; {0, 1} is the top left, from where y runs negative downwards.
Object& MakeRect(std::string name, Object& parent, vec2 anchor, vec2 position, vec2 size) {
  Object& object = engine::Engine::Current().scene().Create(std::move(name), &parent);
  auto& rect = object.Add<engine::RectTransform>();
  rect.Anchor(anchor);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

engine::Image& MakeBoard(Object& object, engine::Color color) {
  auto& image = object.Add<engine::Image>();
  image.color = color;
  return image;
}

namespace {

// One line of centred text that shrinks to fit its box.
engine::Text& AddLine(Object& object, std::string_view text, float size, engine::Color color) {
  auto& label = object.Add<engine::Text>();
  label.text = text;
  label.size = size;
  // The size asked for is also the upper limit of the best fit, so a long caption shrinks but a
  // short one never grows beyond it.
  label.maxSize = size;
  label.bestFit = true;
  label.wrap = false;
  label.color = color;
  label.alignment = engine::Alignment::MiddleCenter;
  // Text ignores taps, so they reach the button or board behind it.
  label.raycastTarget = false;
  return label;
}

}  // namespace

engine::Text& MakeLabel(Object& parent, std::string_view text, float size, engine::Color color, std::string name) {
  Object& object = engine::Engine::Current().scene().Create(std::move(name), &parent);
  // Fills the parent less the inset: on a button of 170 by 56 the text gets 158 by 44.
  object.Add<engine::RectTransform>().Stretch(kLabelInset);
  return AddLine(object, text, size, color);
}

engine::Text& MakeLabelAt(std::string name, Object& parent, vec2 anchor, vec2 position, vec2 size,
                          std::string_view text, float fontSize, engine::Color color) {
  // Unlike MakeLabel, the text gets a box of its own with a fixed place and size, whatever the
  // size of the parent.
  return AddLine(MakeRect(std::move(name), parent, anchor, position, size), text, fontSize, color);
}

engine::Button& MakeButton(std::string name, Object& parent, vec2 anchor, vec2 position, vec2 size,
                           std::string_view caption) {
  Object& object = MakeRect(std::move(name), parent, anchor, position, size);
  // The button's own image is the state mark the tools colour; the face is a child drawn over most of it.
  MakeBoard(object, kGreen);
  // The face is narrower by kMarkWidth and held at the right edge, so a button 170 wide has a face
  // of 160 and a strip of 10 on the left that shows the mark's colour.
  Object& face = MakeRect("Face", object, {1, 0.5f}, {0, 0}, size - vec2(kMarkWidth, 0));
  face.Get<engine::RectTransform>()->pivot = {1, 0.5f};
  // The face does not take taps, which leaves them to the button's own image beneath it.
  MakeBoard(face, kButtonFace).raycastTarget = false;
  // Made after the face so that it is drawn over it. An empty caption still creates the text
  // object, which can be filled later.
  MakeLabel(object, caption, size.y * 0.45f, kWhite);
  return object.Add<engine::Button>();
}

ScrollArea MakeScrollArea(std::string name, Object& parent, vec2 anchor, vec2 position, vec2 size) {
  Object& root = MakeRect(std::move(name), parent, anchor, position, size);
  MakeBoard(root, {0, 0, 0, 0.35f});
  // The nesting matters: the mask on the viewport clips the content, while the root's board and
  // its margin of 4 stay visible around it.
  Object& viewport = engine::Engine::Current().scene().Create("Viewport", &root);
  auto& viewportRect = viewport.Add<engine::RectTransform>();
  viewportRect.Stretch(4);
  viewport.Add<engine::RectMask>();
  Object& content = engine::Engine::Current().scene().Create("Content", &viewport);
  auto& contentRect = content.Add<engine::RectTransform>();
  // The content spans the viewport's width and hangs from its top edge, so it grows downwards. Its
  // height starts at zero and has to be set by whoever fills it, as a size fitter does.
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  contentRect.sizeDelta = {0, 0};
  auto& scroll = root.Add<engine::ScrollRect>();
  scroll.content = &contentRect;
  scroll.viewport = &viewportRect;
  // Plain pointers to parts that the scene holds; they are of use for as long as those objects
  // exist.
  return {&root, &scroll, &viewportRect, &contentRect};
}

}  // namespace devpanel
