// Widgets that draw: a coloured, optionally textured shape filling the widget's rectangle. A graphic with
// raycastTarget is what the hit test finds; one without it lets the pointer through.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class RectTransform;

// Geometry of one graphic in its widget's own space, grouped by texture, before the layout step moves it onto
// the canvas. One mesh is reused for every graphic: Clear keeps the parts' buffers, so a steady frame does not
// allocate.
struct WidgetMesh {
  struct Part {
    std::shared_ptr<Texture> texture;  // null: white
    bool colorGlyphs = false;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
  };

  // The part that the next triangles of `texture` go to: the last one if it matches, else a new one.
  Part& PartFor(const std::shared_ptr<Texture>& texture, bool colorGlyphs = false);
  [[nodiscard]] std::span<const Part> parts() const { return {parts_.data(), count_}; }
  void Clear() { count_ = 0; }

  // A quad from the corners `min`, `max` with texture coordinates `uvMin`, `uvMax`.
  static void AddQuad(Part& part, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color color);

 private:
  std::vector<Part> parts_;
  size_t count_ = 0;
};

class Graphic : public Component {
 public:
  Color color{1};
  bool raycastTarget = true;
  // False: the masks above clip neither this graphic nor what lies inside it, in drawing or in the hit test (a
  // close button that a scrolling list holds but that stands on the window's frame).
  bool maskable = true;

  // Builds this graphic's geometry for the rectangle `rect` (own space). Called by the layout step.
  virtual void Populate(WidgetMesh& mesh, Rect rect) = 0;
};

// A cut of a texture: the rectangle in texture pixels and, for nine-slicing, the borders (left, bottom, right,
// top) in those pixels. Without a texture it is plain white.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;  // empty: the whole texture
  vec4 border{0};
  // Canvas pixels per texture pixel when sliced: corners keep this size however large the widget is.
  float borderScale = 1;

  [[nodiscard]] Rect pixelRect() const;
  [[nodiscard]] vec2 nativeSize() const { return pixelRect().max() - pixelRect().min(); }

  // A white rounded rectangle drawn in code, sliced so its corners keep `radius` pixels at any size: the shape of
  // cards and buttons. Each call makes a new texture; keep the sprite and share it.
  static Sprite Rounded(int radius);
};

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts: the side for bars, the side's middle for radial fills.
  enum class FillOrigin { Left, Right, Bottom, Top };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Sizes the widget to the sprite's pixels.
  void SetNativeSize();
  void Populate(WidgetMesh& mesh, Rect rect) override;

 private:
  void PopulateSliced(WidgetMesh::Part& part, Rect rect) const;
  void PopulateFilled(WidgetMesh::Part& part, Rect rect) const;
  void PopulateRadial(WidgetMesh::Part& part, Rect rect) const;
};

// A whole texture, for pictures made at run time: a camera's render target shows a 3D figure inside a window.
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void Populate(WidgetMesh& mesh, Rect rect) override;
};

}  // namespace engine
