// The widgets' module: lays out every canvas once a frame, builds their draw lists, hit-tests widgets and
// sends pointer events to them (and, when no widget takes one, to the world's colliders).
//
// Frame steps: DispatchPointer runs after the starts, Layout after the late updates. Draw lists and hit tests
// read the last Layout, so a widget created this frame is drawn and hit from the end of this frame on.
// A widget is an object with a RectTransform under a Canvas; an object without one passes its children through
// unchanged, and components of widgets (images, groups, masks) on it are not seen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Canvas;
class Engine;
class Fonts;
class Object;
class OverlayLabel;
class RectTransform;
class ScrollRect;
class Text;
struct WidgetParts;

class Ui {
 public:
  // Screen pixels a press may move and still be a click (beyond it, it becomes a drag).
  static constexpr float kDragThreshold = 10;

  explicit Ui(Engine& engine);
  ~Ui();
  Ui(const Ui&) = delete;

  void DispatchPointer();
  // Lays out every canvas and gathers what the pointer can hit and the labels in view. `drawn` also builds the
  // draw lists and hands them to the renderer; a frame that is not drawn leaves them to be built when asked for.
  void Layout(bool drawn);

  // The screen's size in pixels: the window's drawable size, read at every Layout; without a window, the
  // device's screen until set.
  void SetScreenSize(ivec2 size) { screenSize_ = size; }
  [[nodiscard]] ivec2 screenSize() const { return screenSize_; }

  // One list per canvas, in drawing order (ascending sortOrder), from the last Layout; built now if that Layout
  // was not drawn.
  [[nodiscard]] const std::vector<UiDrawList>& drawLists();
  // The topmost widget under a screen point that the pointer can hit, or null.
  [[nodiscard]] Object* HitTest(vec2 screenPoint) const;
  // The text labels drawn by the last Layout (inside their canvas and their masks).
  [[nodiscard]] std::vector<Text*> VisibleTexts() const;
  // Projects a world point to screen pixels (null behind the camera), for overlay labels. Unset, the main
  // camera's projection is used; set it to follow another camera.
  std::function<std::optional<vec2>(vec3)> worldToScreen;
  [[nodiscard]] std::optional<vec2> WorldToScreen(vec3 world) const;

  // The text engine, started on first use.
  [[nodiscard]] Fonts& fonts();
  // The language labels are shaped, broken and drawn in when they name none (ISO 639-1 and ISO 3166-1): the one
  // the player reads, which picks among other things the regional form of Chinese, Japanese and Korean
  // ideographs. Empty, the device's.
  std::string textLanguage;
  std::string textRegion;

  // A widget's rectangle in screen pixels (the bounds of its corners) from the last Layout; null when the object
  // has no rectangle, is inactive or is not on a screen canvas.
  [[nodiscard]] std::optional<Rect> ScreenRect(const Object& widget) const;

  // Canvases and scroll views announce themselves while enabled, so the layout step never searches the scene.
  void Track(Canvas& canvas, bool live);
  void Track(ScrollRect& view, bool live);

 private:
  struct Hit;
  struct Press;
  struct Walk;
  void LayOut(Object& object, const RectTransform* parent, const glm::mat3& parentToCanvas);
  void ShareTextSize(Object& group);
  void Emit(Object& object, Walk walk);
  void EmitGraphic(const RectTransform& rect, const WidgetParts& parts, const Rect& bounds, const Walk& walk);
  void PlaceOverlay(OverlayLabel& label, RectTransform& rect, const RectTransform& parent,
                    const glm::mat3& parentToCanvas);
  bool StepScrollViews(float dt);
  void BuildDrawLists(const std::vector<Canvas*>& roots, bool meshes);
  size_t StartList(const Canvas& canvas, std::optional<size_t> parentList);
  void SortLists();
  void OnDown(vec2 position);
  void OnMove(vec2 position);
  void OnUp(vec2 position, bool mayClick);
  void OnWheel(float steps, vec2 position);
  bool Send(Object* target, PointerEventData& event);
  void OfferToWorld(PointerEventData& event);
  [[nodiscard]] Object* HandlerFor(Object* hit, PointerEventType type) const;
  void FindRootCanvases();

  Engine* engine_;
  ivec2 screenSize_;
  std::vector<UiDrawList> drawLists_;
  size_t listCount_ = 0;  // lists in use; the rest keep their buffers
  bool listsHaveMeshes_ = false;
  std::vector<Hit> hits_;  // in drawing order
  std::vector<Handle<Text>> texts_;
  // Scratch of ShareTextSize, kept so that a frame allocates nothing.
  struct SizeFamily {
    float largest;
    bool wrap;
    float share;
  };
  std::vector<Text*> sizeGroupMembers_;
  std::vector<SizeFamily> sizeFamilies_;
  std::unique_ptr<Press> press_;  // the touch being held, if any
  std::unique_ptr<Fonts> fonts_;
  // Scratch space kept from frame to frame, so a steady frame does not allocate.
  std::vector<Canvas*> canvases_;  // enabled, in the order they were enabled
  std::vector<ScrollRect*> views_;
  std::vector<Canvas*> roots_;
  std::vector<Handle<ScrollRect>> liveViews_;
  std::vector<size_t> order_;
  WidgetMesh mesh_;
};

}  // namespace engine
