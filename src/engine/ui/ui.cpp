#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/text/fonts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

// The camera lives with the renderer; until both meet here, the world takes no pointer events and overlays need
// Ui::worldToScreen.
#if __has_include("engine/render/camera.h")
#include "engine/render/camera.h"
#define ZZ_UI_HAS_CAMERA 1
#else
#define ZZ_UI_HAS_CAMERA 0
#endif
#include "engine/render/renderer.h"

namespace engine {
namespace {

// World canvases are drawn at this many texture pixels per canvas pixel: they are seen close up.
constexpr float kWorldRasterScale = 2;
// The range of a widget's own scale that text is drawn sharp for.
constexpr float kMinTextScale = 0.25f;
constexpr float kMaxTextScale = 4;

glm::mat3 Translation(vec2 offset) {
  glm::mat3 m(1);
  m[2] = glm::vec3(offset, 1);
  return m;
}

glm::mat3 RotationScale(const Transform& transform) {
  // Most widgets are not turned: their angle is exactly 0, whose cosine and sine need no working out.
  const quat rotation = transform.localRotation();
  float c = 1, s = 0;
  if (rotation != quat(1, 0, 0, 0)) {
    const vec3 right = rotation * kRight;
    const float angle = std::atan2(right.y, right.x);
    c = std::cos(angle);
    s = std::sin(angle);
  }
  const vec3 scale = transform.localScale();
  glm::mat3 m(1);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
  if (!clip) return rect;
  const vec2 low = glm::max(clip->min(), rect.min());
  const vec2 high = glm::max(low, glm::min(clip->max(), rect.max()));
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

// A shifted, tinted copy of a graphic's geometry: one of the copies a shadow or an outline draws.
struct Copy {
  const ShadowEffect* shadow = nullptr;
  vec2 offset{0};
};

void Append(UiDrawList& list, const WidgetMesh::Part& part, const glm::mat3& toCanvas, float alpha,
            const std::optional<Rect>& clip, Copy copy = {}) {
  const size_t base = list.vertices.size();
  list.vertices.resize(base + part.vertices.size());
  UiVertex* out = list.vertices.data() + base;
  for (UiVertex vertex : part.vertices) {
    if (copy.shadow) vertex.color = copy.shadow->Tint(vertex.color);
    vertex.position = vec2(toCanvas * glm::vec3(vertex.position + copy.offset, 1));
    vertex.color.a *= alpha;
    *out++ = vertex;
  }
  // A wholly transparent triangle draws nothing, yet a software rasteriser blends every pixel it covers: an
  // invisible blocker over the screen stays a tap target but costs no drawing.
  const auto shows = [&](uint32_t index) { return list.vertices[base + index].color.a > 0; };
  const size_t firstIndex = list.indices.size();
  for (size_t at = 0; at + 3 <= part.indices.size(); at += 3) {
    const std::span<const uint32_t, 3> corners{part.indices.data() + at, 3};
    if (std::ranges::none_of(corners, shows)) continue;
    for (const uint32_t index : corners) list.indices.push_back(static_cast<uint32_t>(base) + index);
  }
  const auto added = static_cast<uint32_t>(list.indices.size() - firstIndex);
  if (added == 0) {
    list.vertices.resize(base);
    return;
  }
  if (list.batches.empty() || list.batches.back().texture != part.texture || list.batches.back().clip != clip ||
      list.batches.back().colorGlyphs != part.colorGlyphs) {
    list.batches.push_back({part.texture, static_cast<uint32_t>(firstIndex), 0, clip, part.colorGlyphs});
  }
  list.batches.back().indexCount += added;
}

// Shadows and outlines on the object, drawn before its graphic. An emoji's silhouette would be a blot: colour
// glyphs cast none.
void AppendShadows(UiDrawList& list, const WidgetParts& parts, const WidgetMesh& mesh, const glm::mat3& toCanvas,
                   float alpha, const std::optional<Rect>& clip) {
  for (const ShadowEffect* shadow : parts.shadows) {
    if (!shadow->isActiveAndEnabled()) continue;
    std::array<vec2, 4> scratch;
    for (const vec2 offset : shadow->Offsets(scratch))
      for (const WidgetMesh::Part& part : mesh.parts())
        if (!part.colorGlyphs) Append(list, part, toCanvas, alpha, clip, {shadow, offset});
  }
}

// Hands the lists to the renderer when it takes them; it may also pull drawLists().
template <class Drawer>
void Submit(Drawer* renderer, const std::vector<UiDrawList>& lists) {
  if constexpr (requires { renderer->SubmitUi(lists.front()); }) {
    if (renderer)
      for (const UiDrawList& list : lists) renderer->SubmitUi(list);
  }
}

#if ZZ_UI_HAS_CAMERA
// The world's part of the pointer: a ray from the main camera through the point, offered to the colliders.
template <class World>
void AskWorld(World& world, const Scene& scene, PointerEventData& event) {
  if constexpr (requires(const Ray& ray) { world.DispatchPointer(ray, event); }) {
    if (const Camera* camera = Camera::Main(scene))
      world.DispatchPointer(camera->ScreenPointToRay(event.position), event);
  }
}

std::optional<vec2> MainCameraProjection(const Scene& scene, vec3 world) {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return std::nullopt;
  const vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0) return std::nullopt;
  return vec2(screen);
}
#endif

// The widget parts of `rect`'s object, found again when its components changed since the last call.
const WidgetParts& PartsOf(const Object& object, WidgetParts& parts) {
  if (parts.owner == &object && parts.version == object.componentsVersion()) return parts;
  parts = {};
  parts.owner = &object;
  parts.version = object.componentsVersion();
  for (const auto& owned : object.components()) {
    Component* component = owned.get();
    if (component->removed()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && !parts.graphic) {
      parts.graphic = graphic;
      parts.text = dynamic_cast<Text*>(graphic);
    }
    const auto first = [component](auto*& slot) {
      using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
      if (!slot) slot = dynamic_cast<T*>(component);
    };
    first(parts.group);
    first(parts.mask);
    first(parts.button);
    first(parts.overlay);
    first(parts.canvas);
    first(parts.layout);
    first(parts.fitter);
    first(parts.sizeGroup);
    if (auto* shadow = dynamic_cast<ShadowEffect*>(component)) parts.shadows.push_back(shadow);
  }
  return parts;
}

PointerEventData MakeEvent(PointerEventType type, vec2 position, vec2 pressPosition) {
  PointerEventData event;
  event.type = type;
  event.position = position;
  event.pressPosition = pressPosition;
  return event;
}

}  // namespace

struct Ui::Hit {
  size_t sequence = 0;  // drawing order within the scene, kept when lists are sorted
  engine::Handle<Graphic> graphic;
  glm::mat3 toCanvas{1};  // inverted only when the pointer asks: most frames hit-test nothing
  Rect rect;
  std::optional<Rect> clip;
  size_t list = 0;
};

struct Ui::Press {
  vec2 pressPosition{0};
  vec2 last{0};
  engine::Handle<Object> pressTarget;
  engine::Handle<Object> dragTarget;
  bool fromWidget = false;
  bool moved = false;
  bool dragging = false;
};

struct Ui::Walk {
  size_t list = 0;
  glm::mat3 look{1};  // canvas to drawn canvas: a pressed button gives way in the picture, not in the hit test
  const Canvas* canvas = nullptr;
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocks = true;
};

Ui::Ui(Engine& engine) : engine_(&engine), screenSize_(engine.device().screen) {}
Ui::~Ui() = default;

Fonts& Ui::fonts() {
  if (!fonts_) fonts_ = std::make_unique<Fonts>(engine_->log());
  return *fonts_;
}

// --- layout

void Ui::FindRootCanvases() {
  roots_.assign(canvases_.begin(), canvases_.end());
  std::erase_if(roots_, [](const Canvas* canvas) {
    const Object* parent = canvas->object().parent();
    return !canvas->isActiveAndEnabled() || (parent && parent->GetInParent<Canvas>());
  });
}

void Ui::Layout(bool drawn) {
  // A window may be resized at any time; the canvases follow its drawable size.
  if (const Platform* platform = engine_->platform()) screenSize_ = platform->drawableSize();
  FindRootCanvases();
  const auto& roots = roots_;
  const vec2 screen = glm::max(vec2(screenSize_), vec2(1));
  for (Canvas* canvas : roots) {
    auto* rect = canvas->object().Get<RectTransform>();
    if (!rect) rect = &canvas->object().Add<RectTransform>();
    if (canvas->space == Canvas::Space::Screen) {
      const vec2 ratio = screen / canvas->referenceSize;
      canvas->scale_ = canvas->fit == Canvas::Fit::Expand
                           ? std::min(ratio.x, ratio.y)
                           : std::exp(glm::mix(std::log(ratio.x), std::log(ratio.y), canvas->match));
      canvas->size_ = screen / canvas->scale_;
    } else {
      canvas->scale_ = 1;
      canvas->size_ = rect->sizeDelta;
    }
  }
  const auto layOutAll = [&] {
    for (Canvas* canvas : roots) {
      auto& rect = *canvas->object().Get<RectTransform>();
      rect.size_ = rect.parentSize_ = canvas->size_;
      rect.toCanvas_ = Translation(rect.pivot * canvas->size_);
      const LayoutGroup* group = PartsOf(canvas->object(), rect.parts_).layout;
      if (group && group->isActiveAndEnabled()) group->Arrange(rect.size_);
      for (size_t i = 0; i < canvas->object().childCount(); ++i)
        LayOut(canvas->object().child(i), &rect, rect.toCanvas_);
    }
    for (ScrollRect* view : views_)
      if (const RectTransform* content = view->content.get()) view->laidPosition_ = content->anchoredPosition;
  };
  layOutAll();
  if (StepScrollViews(engine_->time().unscaledDeltaTime())) layOutAll();
  BuildDrawLists(roots, drawn);
  if (drawn) Submit(engine_->renderer(), drawLists_);
}

const std::vector<UiDrawList>& Ui::drawLists() {
  if (!listsHaveMeshes_) {
    FindRootCanvases();  // the last Layout's may have been destroyed since
    BuildDrawLists(roots_, true);
  }
  return drawLists_;
}

void Ui::LayOut(Object& object, const RectTransform* parent, const glm::mat3& parentToCanvas) {
  if (!object.activeInHierarchy()) return;
  glm::mat3 toCanvas = parentToCanvas;
  RectTransform* rect = object.Get<RectTransform>();
  if (rect && parent) {
    const WidgetParts& parts = PartsOf(object, rect->parts_);
    const vec2 parentSize = parent->size_;
    rect->parentSize_ = parentSize;
    if (parts.overlay && parts.overlay->isActiveAndEnabled())
      PlaceOverlay(*parts.overlay, *rect, *parent, parentToCanvas);
    if (parts.fitter && parts.fitter->isActiveAndEnabled()) {
      const vec2 wanted = PreferredSizeOf(object);
      const vec2 stretch = (rect->anchorMax - rect->anchorMin) * parentSize;
      if (parts.fitter->fitWidth) rect->sizeDelta.x = wanted.x - stretch.x;
      if (parts.fitter->fitHeight) rect->sizeDelta.y = wanted.y - stretch.y;
    }
    rect->size_ = (rect->anchorMax - rect->anchorMin) * parentSize + rect->sizeDelta;
    const Rect parentRect = parent->rect();
    const vec2 pivotAt = parentRect.min() + glm::mix(rect->anchorMin, rect->anchorMax, rect->pivot) * parentSize +
                         rect->anchoredPosition + vec2(object.transform().localPosition());
    rect->toCanvas_ = parentToCanvas * Translation(pivotAt) * RotationScale(object.transform());
    toCanvas = rect->toCanvas_;
    if (parts.layout && parts.layout->isActiveAndEnabled()) parts.layout->Arrange(rect->size_);
    parent = rect;
  }
  for (size_t i = 0; i < object.childCount(); ++i) LayOut(object.child(i), parent, toCanvas);
  if (rect && rect->parts_.sizeGroup && rect->parts_.sizeGroup->isActiveAndEnabled()) ShareTextSize(object);
}

// Runs once the group's rectangles are all laid out, so every member is measured in its own box.
void Ui::ShareTextSize(Object& group) {
  sizeGroupMembers_.clear();
  const auto gather = [&](auto& self, Object& object) -> void {
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rect = object.Get<RectTransform>()) {
      const WidgetParts& parts = rect->parts_;
      if (&object != &group && parts.sizeGroup && parts.sizeGroup->isActiveAndEnabled()) return;
      if (parts.text && parts.text->bestFit && parts.text->isActiveAndEnabled() && !parts.text->text.empty())
        sizeGroupMembers_.push_back(parts.text);
    }
    for (size_t i = 0; i < object.childCount(); ++i) self(self, object.child(i));
  };
  gather(gather, group);
  // The families, by their labels' largest size and whether they wrap: a window has a handful, so a short list
  // beats a map.
  sizeFamilies_.clear();
  const auto familyOf = [&](const Text& member) -> SizeFamily& {
    for (SizeFamily& family : sizeFamilies_)
      if (family.largest == member.maxSize && family.wrap == member.wrap) return family;
    return sizeFamilies_.emplace_back(SizeFamily{member.maxSize, member.wrap, 1});
  };
  for (Text* member : sizeGroupMembers_) {
    const Rect box = member->object().Get<RectTransform>()->rect();
    float& share = familyOf(*member).share;
    engine_->Guard("Text.FittedShare", [&] { share = std::min(share, member->FittedShare({box.width, box.height})); });
  }
  for (Text* member : sizeGroupMembers_) member->groupShare_ = familyOf(*member).share;
}

void Ui::PlaceOverlay(OverlayLabel& label, RectTransform& rect, const RectTransform& parent,
                      const glm::mat3& parentToCanvas) {
  label.visible_ = false;
  const auto* canvas = label.object().GetInParent<Canvas>();
  const Object* target = label.target.get();
  if (!canvas || !target) return;
  const auto screen = WorldToScreen(target->transform().position() + label.worldOffset);
  if (!screen) return;
  const vec2 canvasPoint = canvas->ScreenToCanvas(*screen) + label.screenOffset;
  // Anchored at the parent's pivot, the anchored position is the point in the parent's own space.
  rect.anchorMin = rect.anchorMax = parent.pivot;
  rect.anchoredPosition = vec2(glm::inverse(parentToCanvas) * glm::vec3(canvasPoint, 1));
  label.visible_ = true;
}

bool Ui::StepScrollViews(float dt) {
  liveViews_.assign(views_.begin(), views_.end());  // a listener may destroy views
  bool moved = false;
  for (auto& handle : liveViews_) {
    ScrollRect* view = handle.get();
    if (!view || !view->isActiveAndEnabled() || !view->Step(dt)) continue;
    moved = true;
    view->onValueChanged.Invoke("ScrollRect.onValueChanged", view->content->anchoredPosition);
  }
  return moved;
}

// A list for `canvas`, reusing the buffers of an old one; a nested canvas takes its parent list's placement.
size_t Ui::StartList(const Canvas& canvas, std::optional<size_t> parentList) {
  if (listCount_ == drawLists_.size()) drawLists_.emplace_back();  // may move the lists: index them, never point
  UiDrawList& list = drawLists_[listCount_];
  list.Clear();
  if (parentList) {
    const UiDrawList& parent = drawLists_[*parentList];
    list.sortOrder = canvas.overrideSorting ? canvas.sortOrder : parent.sortOrder;
    list.screenSpace = parent.screenSpace;
    list.canvasSize = parent.canvasSize;
    list.world = parent.world;
  } else {
    list.sortOrder = canvas.sortOrder;
    list.screenSpace = canvas.space == Canvas::Space::Screen;
    list.canvasSize = canvas.size_;
    list.world = mat4(1);
    if (!list.screenSpace) {
      const auto& rect = *canvas.object().Get<RectTransform>();
      list.world =
          canvas.object().transform().localToWorld() * glm::translate(mat4(1), vec3(-rect.pivot * canvas.size_, 0));
    }
  }
  return listCount_++;
}

void Ui::BuildDrawLists(const std::vector<Canvas*>& roots, bool meshes) {
  listsHaveMeshes_ = meshes;
  listCount_ = 0;
  hits_.clear();
  texts_.clear();
  for (Canvas* canvas : roots) {
    Walk walk;
    walk.list = StartList(*canvas, std::nullopt);
    walk.canvas = canvas;
    Emit(canvas->object(), walk);
  }
  drawLists_.resize(listCount_);
  SortLists();
}

// Drawing order: world canvases under screen ones, then ascending sort order, then the order of the scene. Lists
// are swapped into place, never copied, so their buffers stay with them.
void Ui::SortLists() {
  order_.resize(drawLists_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  const auto before = [&](size_t a, size_t b) {
    const UiDrawList &x = drawLists_[a], &y = drawLists_[b];
    if (x.screenSpace != y.screenSpace) return !x.screenSpace;
    if (x.sortOrder != y.sortOrder) return x.sortOrder < y.sortOrder;
    return a < b;
  };
  std::sort(order_.begin(), order_.end(), before);  // order_[place] = the list that goes there
  for (Hit& hit : hits_) {
    hit.list = static_cast<size_t>(std::ranges::find(order_, hit.list) - order_.begin());
  }
  for (size_t place = 0; place < order_.size(); ++place) {
    size_t from = order_[place];
    while (from < place) from = order_[from];  // that list was already moved on by an earlier swap
    if (from != place) std::swap(drawLists_[place], drawLists_[from]);
  }
  std::sort(hits_.begin(), hits_.end(),
            [](const Hit& a, const Hit& b) { return a.list != b.list ? a.list < b.list : a.sequence < b.sequence; });
}

// Draws a widget and its subtree into the walk's list. Objects without a rectangle are passed through.
void Ui::Emit(Object& object, Walk walk) {
  if (!object.activeInHierarchy()) return;
  if (RectTransform* rect = object.Get<RectTransform>()) {
    const WidgetParts& parts = PartsOf(object, rect->parts_);
    if (parts.overlay && parts.overlay->isActiveAndEnabled() && !parts.overlay->visible_) return;
    if (parts.canvas && parts.canvas != walk.canvas && parts.canvas->isActiveAndEnabled()) {
      parts.canvas->scale_ = walk.canvas->scale_;
      parts.canvas->size_ = walk.canvas->size_;
      walk.list = StartList(*parts.canvas, walk.list);
      walk.canvas = parts.canvas;
    }
    if (parts.group && parts.group->isActiveAndEnabled()) {
      walk.alpha *= parts.group->alpha;
      walk.blocks = walk.blocks && parts.group->blocksRaycasts;
    }
    const Rect bounds = rect->canvasRect();
    if (parts.button && parts.button->pressed() && parts.button->isActiveAndEnabled()) {
      glm::mat3 give(1);
      give[0][0] = give[1][1] = parts.button->pressedScale;
      walk.look = walk.look * Translation(bounds.center()) * give * Translation(-bounds.center());
    }
    if (parts.graphic && !parts.graphic->maskable) walk.clip.reset();
    if (parts.mask && parts.mask->isActiveAndEnabled()) walk.clip = Intersect(walk.clip, bounds);
    // Outside its mask a widget is neither drawn nor hit; its children may still reach in.
    const bool seen = !walk.clip || Overlaps(bounds, *walk.clip);
    if (seen && parts.graphic && parts.graphic->isActiveAndEnabled()) EmitGraphic(*rect, parts, bounds, walk);
  }
  for (size_t i = 0; i < object.childCount(); ++i) Emit(object.child(i), walk);
}

void Ui::EmitGraphic(const RectTransform& rect, const WidgetParts& parts, const Rect& bounds, const Walk& walk) {
  Graphic& graphic = *parts.graphic;
  if (graphic.raycastTarget && walk.blocks)
    hits_.push_back({hits_.size(), &graphic, rect.toCanvas_, rect.rect(), walk.clip, walk.list});
  if (walk.alpha <= 0) return;  // faded out by its group: still in the way of the pointer, but nothing to draw
  const bool inView =
      parts.text && Overlaps(bounds, walk.clip.value_or(Rect{0, 0, walk.canvas->size_.x, walk.canvas->size_.y}));
  if (inView) texts_.emplace_back(parts.text);
  if (!listsHaveMeshes_) {
    // Undrawn, a label still sets out its lines: whether it fits and what it lacks are asked of the last layout.
    if (parts.text)
      engine_->Guard("Text.Refresh", [&] { parts.text->Refresh(vec2(rect.rect().width, rect.rect().height)); });
    return;
  }
  if (parts.text) {
    // Glyphs are drawn for the widget's scale on screen, rounded to a power of two: a label that pops in from
    // nothing is drawn at a few sizes, not at every size it passes through.
    const float widgetScale = glm::length(vec2(rect.toCanvas_[0]));
    const float step = std::exp2(std::round(std::log2(std::clamp(widgetScale, kMinTextScale, kMaxTextScale))));
    parts.text->rasterScale_ =
        (walk.canvas->space == Canvas::Space::Screen ? walk.canvas->scale_ : kWorldRasterScale) * step;
  }
  mesh_.Clear();
  engine_->Guard("Graphic.Populate", [&] { graphic.Populate(mesh_, rect.rect()); });
  UiDrawList& list = drawLists_[walk.list];
  const glm::mat3 drawn = walk.look * rect.toCanvas_;
  AppendShadows(list, parts, mesh_, drawn, walk.alpha, walk.clip);
  for (const WidgetMesh::Part& part : mesh_.parts()) Append(list, part, drawn, walk.alpha, walk.clip);
}

// --- queries

void Ui::Track(Canvas& canvas, bool live) {
  std::erase(canvases_, &canvas);
  if (live) canvases_.push_back(&canvas);
}

void Ui::Track(ScrollRect& view, bool live) {
  std::erase(views_, &view);
  if (live) views_.push_back(&view);
}

std::optional<Rect> Ui::ScreenRect(const Object& widget) const {
  const auto* rect = widget.Get<RectTransform>();
  const auto* canvas = widget.GetInParent<Canvas>();
  if (!rect || !canvas || !widget.activeInHierarchy() || canvas->space != Canvas::Space::Screen) return std::nullopt;
  const Rect inCanvas = rect->canvasRect();
  const float scale = canvas->scale();
  return Rect{inCanvas.x * scale, inCanvas.y * scale, inCanvas.width * scale, inCanvas.height * scale};
}

Object* Ui::HitTest(vec2 screenPoint) const {
  for (auto hit = hits_.rbegin(); hit != hits_.rend(); ++hit) {
    const UiDrawList& list = drawLists_[hit->list];
    if (!list.screenSpace) continue;
    Graphic* graphic = hit->graphic.get();
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    const vec2 canvasPoint = screenPoint * (list.canvasSize.x / std::max(1.0f, static_cast<float>(screenSize_.x)));
    if (hit->clip && !hit->clip->Contains(canvasPoint)) continue;
    if (hit->rect.Contains(vec2(glm::inverse(hit->toCanvas) * glm::vec3(canvasPoint, 1)))) return &graphic->object();
  }
  return nullptr;
}

std::vector<Text*> Ui::VisibleTexts() const {
  std::vector<Text*> texts;
  for (const auto& handle : texts_)
    if (Text* text = handle.get(); text && text->isActiveAndEnabled()) texts.push_back(text);
  return texts;
}

// --- pointer events

void Ui::DispatchPointer() {
  const Input& input = engine_->input();
  for (const auto& change : input.pointerEvents()) {
    switch (change.phase) {
      case PointerPhase::Down:
        OnDown(change.position);
        break;
      case PointerPhase::Moved:
        OnMove(change.position);
        break;
      case PointerPhase::Up:
        OnUp(change.position, true);
        break;
      case PointerPhase::Cancelled:
        OnUp(change.position, false);
        break;
    }
  }
  if (input.wheel() != 0) OnWheel(input.wheel(), input.wheelPosition());
}

Object* Ui::HandlerFor(Object* hit, PointerEventType type) const {
  for (Object* at = hit; at; at = at->parent())
    for (const auto& component : at->components()) {
      const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
      if (handler && component->isActiveAndEnabled() && handler->Handles(type)) return at;
    }
  return nullptr;
}

bool Ui::Send(Object* target, PointerEventData& event) {
  if (!target) return false;
  event.target = target;
  // A handler may add, remove or destroy anything: hold handles, not pointers.
  std::vector<engine::Handle<Component>> components;
  for (const auto& component : target->components()) components.emplace_back(component.get());
  bool delivered = false;
  for (auto& handle : components) {
    Component* component = handle.get();
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (!handler || !component->isActiveAndEnabled() || !handler->Handles(event.type)) continue;
    engine_->Guard("PointerHandler", [&] { Deliver(*handler, event); });
    delivered = true;
  }
  return delivered;
}

void Ui::OfferToWorld(PointerEventData& event) {
#if ZZ_UI_HAS_CAMERA
  AskWorld(engine_->physics(), engine_->scene(), event);
#else
  (void)event;
#endif
}

std::optional<vec2> Ui::WorldToScreen(vec3 world) const {
  if (worldToScreen) return worldToScreen(world);
#if ZZ_UI_HAS_CAMERA
  return MainCameraProjection(engine_->scene(), world);
#else
  (void)world;
  return std::nullopt;
#endif
}

void Ui::OnDown(vec2 position) {
  if (press_) OnUp(press_->last, false);  // Input cancels a lost touch first; this only keeps nothing held
  press_ = std::make_unique<Press>();
  press_->pressPosition = press_->last = position;
  PointerEventData event = MakeEvent(PointerEventType::Down, position, position);
  if (Object* hit = HitTest(position)) {
    press_->fromWidget = true;
    press_->pressTarget = HandlerFor(hit, PointerEventType::Down);
    press_->dragTarget = HandlerFor(hit, PointerEventType::BeginDrag);
    Send(press_->pressTarget.get(), event);
  } else {
    OfferToWorld(event);
    press_->pressTarget = press_->dragTarget = event.target;
  }
}

void Ui::OnMove(vec2 position) {
  if (!press_) return;
  Press& press = *press_;
  PointerEventData event = MakeEvent(PointerEventType::Drag, position, press.pressPosition);
  event.delta = position - press.last;
  press.last = position;
  if (!press.moved && glm::distance(position, press.pressPosition) > kDragThreshold) {
    press.moved = true;
    if (Object* drag = press.dragTarget.get()) {
      press.dragging = true;
      if (press.pressTarget && press.pressTarget != press.dragTarget) {
        // The drag goes to another handler (a list under a button): the press ends without a click.
        PointerEventData up = event;
        up.type = PointerEventType::Up;
        Send(press.pressTarget.get(), up);
        press.pressTarget.reset();
      }
      PointerEventData begin = event;
      begin.type = PointerEventType::BeginDrag;
      begin.dragging = true;
      Send(drag, begin);
    }
  }
  if (press.dragging) {
    event.dragging = true;
    Send(press.dragTarget.get(), event);
  }
}

// Ends the press: a release (which may click) or a cancelled touch (which never does).
void Ui::OnUp(vec2 position, bool mayClick) {
  if (!press_) return;
  if (mayClick) OnMove(position);
  const Press press = *press_;
  press_.reset();
  PointerEventData event = MakeEvent(PointerEventType::Up, position, press.pressPosition);
  event.dragging = press.dragging;
  if (press.dragging) {
    PointerEventData end = event;
    end.type = PointerEventType::EndDrag;
    Send(press.dragTarget.get(), end);
  }
  Object* target = press.pressTarget.get();
  if (!target) return;
  Send(target, event);
  if (press.moved || !mayClick) return;
  // A click needs the release over the same handler that took the press.
  const bool same = !press.fromWidget || HandlerFor(HitTest(position), PointerEventType::Down) == target;
  if (!same || !target->activeInHierarchy()) return;
  PointerEventData click = event;
  click.type = PointerEventType::Click;
  Send(target, click);
}

void Ui::OnWheel(float steps, vec2 position) {
  PointerEventData event = MakeEvent(PointerEventType::Scroll, position, position);
  event.scrollDelta = vec2(0, steps);
  if (Object* hit = HitTest(position)) {
    // A widget under the pointer takes the wheel, with or without a list to scroll: it is no pinch.
    Send(HandlerFor(hit, PointerEventType::Scroll), event);
    engine_->input().ConsumeScroll();
    return;
  }
  OfferToWorld(event);
  if (event.target) engine_->input().ConsumeScroll();
}

}  // namespace engine
