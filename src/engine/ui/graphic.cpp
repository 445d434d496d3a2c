/*
 * Builds the triangles of images in their widget's own space. Image::Populate picks the mesh part
 * for the sprite's texture and hands it, with the rectangle, to the code for the image's type,
 * which appends vertices and indices to it. Sprites supply the texture coordinates, worked out
 * from their pixel rectangle. Mesh parts are recycled from one graphic to the next, so the vectors
 * in a part keep their capacity while their contents are replaced.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Only the last part is compared, which keeps the drawing order: textures A, B, A give three
// parts, not two. Adding a slot may move the vector's storage, so a reference from an earlier call
// must not be used after this one.
WidgetMesh::Part& WidgetMesh::PartFor(const std::shared_ptr<Texture>& texture, bool colorGlyphs) {
  if (count_ > 0 && parts_[count_ - 1].texture == texture && parts_[count_ - 1].colorGlyphs == colorGlyphs)
    return parts_[count_ - 1];
  // Slots past count_ are left over from before Clear; one is reused if there is any, and must be
  // emptied below because its old geometry is still in it.
  if (count_ == parts_.size()) parts_.emplace_back();
  Part& part = parts_[count_++];
  part.texture = texture;
  part.colorGlyphs = colorGlyphs;
  part.vertices.clear();
  part.indices.clear();
  return part;
}

void WidgetMesh::AddQuad(Part& part, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color color) {
  // Indices are relative to the part, so a quad added after two others starts at vertex 8. Both
  // triangles share the diagonal from min to max.
  const auto base = static_cast<uint32_t>(part.vertices.size());
  part.vertices.push_back({min, uvMin, color});
  part.vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  part.vertices.push_back({max, uvMax, color});
  part.vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) part.indices.push_back(base + index);
}

Rect Sprite::pixelRect() const {
  if (rect.width > 0 && rect.height > 0) return rect;
  // One pixel rather than none, so that dividing by the native size stays defined for a sprite
  // without a texture.
  if (!texture) return {0, 0, 1, 1};
  return {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

Sprite Sprite::Rounded(int radius) {
  radius = std::max(radius, 1);
  // Two corners and one stretchable texel between them, each way.
  const int size = radius * 2 + 1;
  // Every byte starts at 255, so the texels are white throughout and the loop writes alpha alone;
  // blended edges then keep their colour.
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance from the nearest corner's centre, measured at the texel's centre; coverage fades over one texel.
      const vec2 centre(std::clamp(x + 0.5f, r, r + 1), std::clamp(y + 0.5f, r, r + 1));
      // Negative inside the arc. With radius 1 the corner texel's centre is 0.707 from the arc's
      // centre, so outside is -0.293 and alpha is 0.793 * 255, rounded to 202.
      const float outside = glm::length(vec2(x + 0.5f, y + 0.5f) - centre) - r;
      pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(std::clamp(0.5f - outside, 0.0f, 1.0f) * 255));
    }
  Sprite sprite;
  sprite.texture = Texture::Make(size, size, std::move(pixels));
  sprite.border = vec4(r);
  return sprite;
}

namespace {

// The texture coordinates of a sprite's pixel rectangle.
std::pair<vec2, vec2> SpriteUv(const Sprite& sprite) {
  if (!sprite.texture) return {vec2(0), vec2(1)};
  const vec2 size(sprite.texture->width, sprite.texture->height);
  const Rect pixels = sprite.pixelRect();
  return {pixels.min() / size, pixels.max() / size};
}

// The largest rectangle of the sprite's aspect inside `rect`, centred.
Rect FitAspect(Rect rect, vec2 native) {
  // An empty side has no aspect to keep and would divide by zero. Otherwise the tighter axis
  // decides: a 50 x 50 sprite in a 200 x 100 rectangle scales by 2 and leaves 50 free on the left
  // and right.
  if (native.x <= 0 || native.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float scale = std::min(rect.width / native.x, rect.height / native.y);
  const vec2 size = native * scale;
  return {rect.center().x - size.x / 2, rect.center().y - size.y / 2, size.x, size.y};
}

}  // namespace

void Image::SetNativeSize() {
  if (auto* rect = object().Get<RectTransform>()) rect->SetSize(sprite.nativeSize());
}

void Image::Populate(WidgetMesh& mesh, Rect rect) {
  // Sliced images skip this, as their stretchable middle is meant to take up any shape.
  if (preserveAspect && type != Type::Sliced) rect = FitAspect(rect, sprite.nativeSize());
  WidgetMesh::Part& part = mesh.PartFor(sprite.texture);
  switch (type) {
    case Type::Simple: {
      const auto [uvMin, uvMax] = SpriteUv(sprite);
      WidgetMesh::AddQuad(part, rect.min(), rect.max(), uvMin, uvMax, color);
      break;
    }
    case Type::Sliced:
      PopulateSliced(part, rect);
      break;
    case Type::Filled:
      PopulateFilled(part, rect);
      break;
  }
}

void Image::PopulateSliced(WidgetMesh::Part& part, Rect rect) const {
  const auto [uvMin, uvMax] = SpriteUv(sprite);
  const vec2 native = sprite.nativeSize();
  // Borders in canvas pixels, shrunk together when the widget is smaller than both corners.
  vec4 border = sprite.border * sprite.borderScale;
  // Opposite borders must fit side by side. Two of 20 in a width of 30 give a shrink of 0.75, so
  // each becomes 15 and the middle column vanishes. One factor serves both axes, which keeps the
  // corners' proportions.
  const vec2 needed(border.x + border.z, border.y + border.w);
  const float shrink =
      std::min({1.0f, needed.x > 0 ? rect.width / needed.x : 1, needed.y > 0 ? rect.height / needed.y : 1});
  border *= shrink;
  const std::array<float, 4> xs{rect.x, rect.x + border.x, rect.max().x - border.z, rect.max().x};
  const std::array<float, 4> ys{rect.y, rect.y + border.y, rect.max().y - border.w, rect.max().y};
  const vec2 uvPerPixel = (uvMax - uvMin) / native;
  // Texture cuts use the unscaled border: borderScale and shrink change how large a corner is
  // drawn, not which texels it shows.
  const std::array<float, 4> us{uvMin.x, uvMin.x + sprite.border.x * uvPerPixel.x,
                                uvMax.x - sprite.border.z * uvPerPixel.x, uvMax.x};
  const std::array<float, 4> vs{uvMin.y, uvMin.y + sprite.border.y * uvPerPixel.y,
                                uvMax.y - sprite.border.w * uvPerPixel.y, uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Columns or rows without extent, such as those of a zero border, add no quad.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      WidgetMesh::AddQuad(part, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                          {us[column + 1], vs[row + 1]}, color);
    }
}

void Image::PopulateFilled(WidgetMesh::Part& part, Rect rect) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(part, rect);
    return;
  }
  const auto [uvMin, uvMax] = SpriteUv(sprite);
  vec2 min = rect.min(), max = rect.max(), tMin = uvMin, tMax = uvMax;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // Only the end of the axis counts, so a horizontal fill with origin Top starts from the right,
  // just as with Right.
  const bool fromEnd = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
  if (fromEnd) {
    // Position and texture coordinate are cut by the same fraction, so the picture is uncovered
    // rather than squeezed. A bar from 0 to 200 filled 0.25 from the right spans 150 to 200 and
    // shows the last quarter of the sprite.
    min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
    tMin[axis] = tMax[axis] - (tMax[axis] - tMin[axis]) * amount;
  } else {
    max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
    tMax[axis] = tMin[axis] + (tMax[axis] - tMin[axis]) * amount;
  }
  WidgetMesh::AddQuad(part, min, max, tMin, tMax, color);
}

// A fan from the centre over the part of the rectangle's outline that the sweep has reached: exact along the
// edges, with a point at every corner passed.
void Image::PopulateRadial(WidgetMesh::Part& part, Rect rect) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // Not a structured binding: a lambda below captures them, which not every compiler allows of bindings yet.
  const auto uv = SpriteUv(sprite);
  const vec2 uvMin = uv.first, uvMax = uv.second;
  const vec2 centre = rect.center();
  const vec2 half(rect.width / 2, rect.height / 2);
  const auto originAngle = [this] {
    switch (fillOrigin) {
      case FillOrigin::Right:
        return 0.0f;
      case FillOrigin::Top:
        return 90.0f;
      case FillOrigin::Left:
        return 180.0f;
      case FillOrigin::Bottom:
        return 270.0f;
    }
    return 90.0f;
  }();
  const float direction = fillClockwise ? -1.0f : 1.0f;
  // The point of the outline in the direction `degrees` (counter-clockwise from +x).
  const auto edgePoint = [&](float degrees) {
    const float radians = glm::radians(degrees);
    const vec2 dir(std::cos(radians), std::sin(radians));
    // The ray leaves the rectangle at the nearer of its vertical and horizontal edges. A direction
    // parallel to an edge pair never meets it, so that distance is made huge and loses the min.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : std::numeric_limits<float>::max();
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : std::numeric_limits<float>::max();
    return centre + dir * std::min(tx, ty);
  };
  const auto uvOf = [&](vec2 point) {
    return uvMin + (uvMax - uvMin) * ((point - rect.min()) / glm::max(vec2(rect.width, rect.height), vec2(1e-6f)));
  };
  std::vector<float> angles{originAngle};
  const float sweep = 360.0f * amount;
  // The listed angles only pick the quadrant; scaling by the half sizes gives the true corner. On
  // a 200 x 100 rectangle the first lies at about 26.6 degrees, not 45.
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // The corner's angle on this rectangle, then how far along the sweep it lies.
    const float actual =
        glm::degrees(std::atan2(half.y * std::sin(glm::radians(corner)), half.x * std::cos(glm::radians(corner))));
    // The difference can fall below -360 (a corner near -180 with origin 270), so 720 is added to
    // keep fmod's result from being negative.
    const float along = std::fmod(((actual - originAngle) * direction) + 720.0f, 360.0f);
    if (along > 0 && along < sweep) angles.push_back(originAngle + direction * along);
  }
  // Corners were found in a fixed order and must follow the sweep, or the fan would fold over
  // itself; the origin stays first. A square filled by half clockwise from the top ends up with
  // 90, 45, -45 and, once the end is appended, -90.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return (a - originAngle) * direction < (b - originAngle) * direction; });
  angles.push_back(originAngle + direction * sweep);
  const auto base = static_cast<uint32_t>(part.vertices.size());
  part.vertices.push_back({centre, uvOf(centre), color});
  for (const float angle : angles) {
    const vec2 point = edgePoint(angle);
    part.vertices.push_back({point, uvOf(point), color});
  }
  // Vertex 0 of the fan is the centre, so n outline points make n - 1 triangles.
  for (uint32_t i = 1; i + 1 < angles.size() + 1; ++i) {
    part.indices.push_back(base);
    part.indices.push_back(base + i);
    part.indices.push_back(base + i + 1);
  }
}

// uvRect is already in texture fractions, unlike a sprite's rectangle in pixels, so it goes
// through unconverted.
void RawImage::Populate(WidgetMesh& mesh, Rect rect) {
  WidgetMesh::AddQuad(mesh.PartFor(texture), rect.min(), rect.max(), uvRect.min(), uvRect.max(), color);
}

}  // namespace engine
