/*
 * Draws the HUD's icons and the horizon's landmarks as RGBA pixels. A shape is a function from a
 * point to its signed distance from the edge; operators and transforms wrap shapes into larger
 * ones, and a layer adds a colour and a finish. The icon and landmark functions return layers from
 * back to front, and a Painter made for each image samples and blends them in that order.
 * DrawHudIcons paints the whole named list at one size, while DrawLandmark first fits one landmark
 * to a height and a foot.
 */
#include "content/icons/hud_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <utility>

#include "content/icons/badge.h"
#include "engine/core/math.h"

namespace content {
namespace {

// Icon units: the icon's side is 1, x runs right and y down from the top left, so shapes read as drawn.
using Point = engine::vec2;

// Taken from kOutlineInk rather than written out, so the two can't drift apart.
constexpr Rgb kInk{kOutlineInk[0], kOutlineInk[1], kOutlineInk[2]};
constexpr Rgb kGold{255, 198, 48};
constexpr Rgb kGoldDeep{214, 140, 24};
constexpr Rgb kGem{96, 204, 250};
constexpr Rgb kGemDeep{40, 138, 218};
constexpr Rgb kGlass{204, 238, 255};
constexpr Rgb kGreen{104, 196, 72};
// Differs from badge::kMint, which is 176, 228, 190; the badges name theirs with its namespace.
constexpr Rgb kMint{168, 224, 170};
constexpr Rgb kMintDeep{110, 176, 120};
constexpr Rgb kRed{236, 80, 64};
constexpr Rgb kBlue{84, 150, 236};
constexpr Rgb kSkyBlue{120, 200, 250};
// Also the colour the highlight mixes toward, so changing it alters the lit edge of every Toy
// layer.
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kCream{255, 240, 212};
constexpr Rgb kWood{206, 142, 82};
constexpr Rgb kTan{224, 172, 100};
constexpr Rgb kStraw{246, 208, 96};
constexpr Rgb kSteel{172, 186, 204};
constexpr Rgb kCharcoal{96, 100, 118};
constexpr Rgb kOrange{250, 132, 40};
constexpr Rgb kOrangeDeep{200, 90, 20};
constexpr Rgb kSun{255, 210, 64};
constexpr Rgb kAngry{252, 142, 78};
constexpr Rgb kBlush{255, 150, 140};
constexpr Rgb kSkin{250, 206, 160};
constexpr Rgb kFaded{178, 150, 130};
constexpr Rgb kCoffee{120, 72, 40};
constexpr Rgb kSteam{226, 232, 240};
constexpr Rgb kLeaf{72, 168, 84};
constexpr Rgb kPine{46, 132, 88};
constexpr Rgb kPineDeep{30, 96, 64};
constexpr Rgb kPink{246, 112, 150};
constexpr Rgb kClay{214, 112, 72};
constexpr Rgb kClayDeep{170, 80, 52};
constexpr Rgb kIce{168, 222, 248};

// The one style: outline width, and how far the highlight and the shade reach in from the edge.
constexpr float kOutline = 0.05f;
constexpr float kHighlight = 0.035f;
constexpr float kShadeBand = 0.07f;
// Its length is 1, so a step of kTowardLight * kShadeBand is exactly as long as the band is wide.
// Both parts are negative because y runs down.
const Point kTowardLight = glm::normalize(Point{-1, -1});  // the top left
constexpr float kHighlightMix = 0.5f;
constexpr float kShadeFactor = 0.8f;

constexpr Point kMiddle{0.5f, 0.5f};

// ---- shapes: signed distances, negative inside --------------------------------------------------------------

struct Shape {
  // Combined shapes hold their parts by value, so a shape can outlive the function that built it,
  // and copying one copies its whole tree of parts. Calling a shape whose function is empty
  // throws.
  std::function<float(Point)> distance;
  float operator()(Point p) const { return distance(p); }
};

// Union: the nearer shape wins, so 0.1 and -0.05 give -0.05, inside. In an overlap the result may
// be less than the true depth but not more, which Painter's block test depends on. The usual C++
// precedence holds, `-` before `&` before `|`, so a union must be bracketed before something is
// cut from it.
Shape operator|(Shape a, Shape b) {
  return {[a = std::move(a), b = std::move(b)](Point p) { return std::min(a(p), b(p)); }};
}
// Cuts `b` out of `a` by flipping the sign of `b`. A point 0.2 deep in `a` and 0.05 deep in `b`
// gives max(-0.2, 0.05) = 0.05, outside. The order of the operands matters.
Shape operator-(Shape a, Shape b) {
  return {[a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), -b(p)); }};
}
// Intersection: the larger distance wins, so a point must lie inside both shapes to come out
// negative.
Shape operator&(Shape a, Shape b) {
  return {[a = std::move(a), b = std::move(b)](Point p) { return std::max(a(p), b(p)); }};
}

// With y running down, positive degrees turn clockwise on screen: {1, 0} turned by 90 becomes {0,
// 1}, from right to down.
Point Rotate(Point p, float degrees) {
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float SegmentDistance(Point p, Point a, Point b) {
  const Point along = b - a;
  // The clamp keeps the nearest point on the segment: from {0, 0} to {1, 0}, the point {2, 0}
  // gives 2, held to 1, and so a distance of 1. The ends must differ, or this divides zero by
  // zero.
  const float t = std::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
  return glm::length(p - a - along * t);
}

Shape Disc(Point centre, float radius) {
  return {[=](Point p) { return glm::length(p - centre) - radius; }};
}

Shape Ring(Point centre, float radius, float width) {
  // The band lies half on either side of `radius`: 0.12 with a width of 0.07 covers 0.085 to
  // 0.155.
  return {[=](Point p) { return std::abs(glm::length(p - centre) - radius) - width / 2; }};
}

// A box of half-size `half` with corners rounded by `round`, turned by `degrees` about its centre.
Shape Box(Point centre, Point half, float round, float degrees = 0) {
  return {[=](Point p) {
    // The point is turned back into the box's own frame and folded into one quarter, so one corner
    // stands for four. The core is smaller by `round`, which the last line gives back, so `half`
    // is the full half-size with the rounding included. `round` must not exceed the smaller half.
    // With half 0.34 by 0.11 and round 0.06, a point 0.34 to the right gives 0.06 - 0.06 = 0, on
    // the edge.
    const Point q = glm::abs(Rotate(p - centre, -degrees)) - half + round;
    return glm::length(glm::max(q, Point{0})) + std::min(std::max(q.x, q.y), 0.0f) - round;
  }};
}

// A polygon through `corners`, grown by `round` so its corners come out rounded.
Shape Polygon(std::vector<Point> corners, float round) {
  return {[points = std::move(corners), round](Point p) {
    // Squared distances are compared, with one root taken at the end. At least one corner is
    // needed, since this reads the first.
    float nearest = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    // `j` trails `i` and starts at the last corner, so the closing edge is included and the first
    // corner need not be repeated.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point edge = points[j] - points[i], w = p - points[i];
      const float d = SegmentDistance(p, points[i], points[j]);
      nearest = std::min(nearest, d * d);
      // Counts the edges that a horizontal ray from the point crosses; an odd count means inside.
      // One end is compared with >= and the other with <, so a corner shared by two edges isn't
      // counted twice. Corners may run in either direction.
      const bool up = p.y >= points[i].y, down = p.y<points[j].y, left = edge.x * w.y> edge.y * w.x;
      if ((up && down && left) || (!up && !down && !left)) inside = !inside;
    }
    // Unlike Box, the rounding is added outside the given corners: an edge at x 0.1 with round
    // 0.03 ends up at 0.07.
    return (inside ? -1.0f : 1.0f) * std::sqrt(nearest) - round;
  }};
}

// A stroke of `width` with round ends along the points.
Shape Stroke(std::initializer_list<Point> points, float width) {
  // The points are copied into a vector because an initializer list's storage ends with the
  // calling expression, while the shape lives on. At least one point is needed; a single one gives
  // a disc of radius width / 2.
  return {[line = std::vector<Point>(points), width](Point p) {
    float nearest = glm::length(p - line[0]);
    for (size_t i = 1; i < line.size(); ++i) nearest = std::min(nearest, SegmentDistance(p, line[i - 1], line[i]));
    return nearest - width / 2;
  }};
}

// A stroke along a circle from `from` to `to` degrees, clockwise on screen (0 points right, 90 down).
Shape Arc(Point centre, float radius, float from, float to, float width) {
  return {[=](Point p) {
    const Point q = p - centre;
    // atan2 gives -180 to 180, and the loop lifts that past `from`: in an arc from 215 to 325,
    // straight up is -90 and becomes 270, within it. Angles are raised but not lowered, so `from`
    // should be no less than -180, while `to` may go beyond 360.
    float angle = glm::degrees(std::atan2(q.y, q.x));
    while (angle < from) angle += 360;
    if (angle <= to) return std::abs(glm::length(q) - radius) - width / 2;
    const auto end = [&](float degrees) {
      return centre + radius * Point{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    };
    // Beyond the arc's span the nearer end point counts, which gives the stroke round ends.
    return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - width / 2;
  }};
}

// A five-pointed star standing on two points.
Shape Star(Point centre, float outer, float inner) {
  std::vector<Point> corners;
  // Corners alternate outer and inner every 36 degrees, starting straight up. At 180 degrees comes
  // an inner one, so the outer points at 144 and 216 are the feet.
  for (int k = 0; k < 10; ++k) {
    const float radius = k % 2 ? inner : outer;
    corners.push_back(centre + radius * Rotate({0, -1}, 36.0f * static_cast<float>(k)));
  }
  return Polygon(std::move(corners), 0);
}

// `shape` turned by `degrees` about the icon's middle, clockwise on screen.
Shape Turned(Shape shape, float degrees) {
  // The sampled point is turned the opposite way, which makes the shape itself appear turned by
  // `degrees`.
  return {[shape = std::move(shape), degrees](Point p) { return shape(kMiddle + Rotate(p - kMiddle, -degrees)); }};
}

// `shape` scaled by `factor` about the icon's middle, which then stands at `centre`.
Shape Placed(Shape shape, Point centre, float factor) {
  // The point is taken back to the unscaled shape and the distance scaled again, so it stays in
  // icon units. A disc of radius 0.3 at factor 0.5, sampled 0.2 from its centre, gives 0.5 * (0.4
  // - 0.3) = 0.05, as a disc of 0.15 should. Without the outer factor, shrunk shapes would
  // overstate distances and Painter would skip blocks it has to draw. `factor` must be above 0.
  return {
      [shape = std::move(shape), centre, factor](Point p) { return factor * shape(kMiddle + (p - centre) / factor); }};
}

// `shape` shrunk by `factor` toward the icon's middle.
Shape Shrunk(Shape shape, float factor) { return Placed(std::move(shape), kMiddle, factor); }

// ---- layers -------------------------------------------------------------------------------------------------

enum class Finish {
  Toy,    // outlined and lit
  Flat,   // a painted detail on the shapes below
  Badge,  // a disc with a darker rim, as the atlas sets its glyphs and models on
};

struct Layer {
  Shape shape;
  Rgb colour;
  Finish finish;
};

Layer Toy(Shape shape, Rgb colour) { return {std::move(shape), colour, Finish::Toy}; }
Layer Flat(Shape shape, Rgb colour) { return {std::move(shape), colour, Finish::Flat}; }

// Every layer of `art` scaled by `factor` about the icon's middle, which then stands at `centre`.
std::vector<Layer> Placed(std::vector<Layer> art, Point centre, float factor) {
  // Just the geometry changes; Painter adds the outline later, at full width.
  for (Layer& layer : art) layer.shape = Placed(std::move(layer.shape), centre, factor);
  return art;
}

// Appends `more` to `layers`, drawn over them.
void Over(std::vector<Layer>& layers, std::vector<Layer> more) { std::ranges::move(more, std::back_inserter(layers)); }

// The atlas's badge: what it holds is shrunk to sit inside the rim, its outlines as wide as everywhere else.
constexpr float kOnBadge = 0.7f;
std::vector<Layer> OnBadge(Rgb colour, std::vector<Layer> art) {
  // The disc comes first because later layers paint over it. Inside the rim a radius of 0.42 is
  // free: a chart's card of 0.38 by 0.34 shrinks to 0.266 by 0.238, whose corner lies at most 0.36
  // out, or 0.41 with its outline.
  std::vector<Layer> badged{{Disc(kMiddle, badge::kRadius), colour, Finish::Badge}};
  Over(badged, Placed(std::move(art), kMiddle, kOnBadge));
  return badged;
}

struct IconArt {
  // A view, not a copy. The names added here are string literals, so it stays valid after the list
  // is gone.
  std::string_view name;
  std::vector<Layer> layers;
};

// ---- the icons ----------------------------------------------------------------------------------------------

std::vector<Layer> Coin(Point centre, float radius) {
  // The ring and star follow the radius but the ring's line is a fixed 0.045 wide, so it looks
  // heavier on a small coin such as the one on the bag.
  return {Toy(Disc(centre, radius), kGold), Flat(Ring(centre, radius * 0.72f, 0.045f), kGoldDeep),
          Flat(Star(centre, radius * 0.42f, radius * 0.2f), kGoldDeep)};
}

// A round face of `colour` with what is drawn on it: eyes, mouth and the rest.
std::vector<Layer> Head(Rgb colour, std::initializer_list<Layer> features) {
  // The face and its outline end at 0.45 from the middle, inside the icon's 0.5. The features
  // follow in the order given, so later ones cover earlier ones.
  std::vector<Layer> face{Toy(Disc(kMiddle, 0.4f), colour)};
  face.insert(face.end(), features);
  return face;
}

Layer DotEyes() { return Flat(Disc({0.37f, 0.42f}, 0.055f) | Disc({0.63f, 0.42f}, 0.055f), kInk); }
// 25 to 155 degrees passes through 90, straight down, so the ends turn up.
Layer Smile() { return Flat(Arc(kMiddle, 0.2f, 25, 155, 0.06f), kInk); }
// 215 to 325 passes through 270, straight up, so the ends turn down. The centre at 0.86 less the
// radius of 0.19 puts the top of the curve at 0.67, level with the straight mouth of
// "face_common".
Layer Frown() { return Flat(Arc({0.5f, 0.86f}, 0.19f, 215, 325, 0.06f), kInk); }
Layer Blush() { return Flat(Disc({0.26f, 0.58f}, 0.06f) | Disc({0.74f, 0.58f}, 0.06f), kBlush); }

std::vector<Layer> Face(Layer mouth, bool blush) {
  if (blush) return Head(kSun, {DotEyes(), std::move(mouth), Blush()});
  return Head(kSun, {DotEyes(), std::move(mouth)});
}

// A heart whose lobes meet at `centre`, `size` from the middle to either lobe.
Shape Heart(Point centre, float size) {
  // Each lobe's radius is 1.1 times its offset, so the two overlap at the middle and leave no
  // slit. At size 0.055 the tip lies 0.121 below `centre`.
  const Point lobe{size, 0};
  return Disc(centre - lobe, 1.1f * size) | Disc(centre + lobe, 1.1f * size) |
         Polygon({centre + Point{-2.0f * size, 0.4f * size}, centre + Point{2.0f * size, 0.4f * size},
                  centre + Point{0, 2.2f * size}},
                 0.01f);
}

// A drop of water hanging from its point.
Shape Drop(Point tip, float radius) {
  // The belly's centre lies two radii below the tip. The triangle's lower corners, 0.92 across and
  // 0.4 up in radii, fall almost on the circle (0.85 + 0.16 is about 1), so the sides run into it
  // without a step.
  const Point belly = tip + Point{0, 2 * radius};
  return Disc(belly, radius) |
         Polygon({tip, belly + Point{-radius * 0.92f, -radius * 0.4f}, belly + Point{radius * 0.92f, -radius * 0.4f}},
                 0.0f);
}

// A card with a line on it that ends in an arrow head.
std::vector<Layer> Chart(std::initializer_list<Point> line, std::initializer_list<Point> head, Rgb colour) {
  // The line and the arrow head are given separately, so moving one means moving the other; the
  // line should end inside the head to leave no gap.
  return {Toy(Box(kMiddle, {0.38f, 0.34f}, 0.08f), kPaper), Flat(Stroke(line, 0.07f), colour),
          Flat(Polygon(head, 0.01f), colour)};
}

std::vector<Layer> RisingChart() {
  return Chart({{0.22f, 0.68f}, {0.4f, 0.5f}, {0.52f, 0.6f}, {0.7f, 0.38f}},
               {{0.6f, 0.32f}, {0.8f, 0.26f}, {0.76f, 0.46f}}, kGreen);
}

// A Toy, so its outline sets it off from the icon beneath. It has to be the last layer.
Layer Crossed() { return Toy(Stroke({{0.16f, 0.16f}, {0.84f, 0.84f}}, 0.09f), kRed); }

Shape Speaker() {
  return Polygon({{0.1f, 0.38f}, {0.26f, 0.38f}, {0.46f, 0.2f}, {0.46f, 0.8f}, {0.26f, 0.62f}, {0.1f, 0.62f}}, 0.03f);
}

Shape Note() {
  return Disc({0.38f, 0.72f}, 0.13f) | Stroke({{0.47f, 0.7f}, {0.47f, 0.2f}}, 0.07f) |
         Polygon({{0.47f, 0.16f}, {0.76f, 0.26f}, {0.76f, 0.42f}, {0.47f, 0.32f}}, 0.03f);
}

std::vector<Layer> Phone() {
  return {Toy(Box(kMiddle, {0.19f, 0.33f}, 0.07f), kCharcoal), Flat(Box({0.5f, 0.47f}, {0.13f, 0.24f}, 0.03f), kGlass)};
}

std::vector<Layer> Shaking(std::vector<Layer> phone) {
  // One pair of arcs centres on 180 degrees, left of the phone, the other on 0, right of it. The
  // outer pair reaches 0.41 + 0.03 + 0.05 = 0.49 from the middle with its outline, so there is
  // little room for a larger radius.
  for (const float radius : {0.3f, 0.41f}) {
    phone.push_back(Toy(Arc(kMiddle, radius, 155, 205, 0.06f), kOrange));
    phone.push_back(Toy(Arc(kMiddle, radius, -25, 25, 0.06f), kOrange));
  }
  return phone;
}

std::vector<Layer> Gear() {
  Shape teeth = Disc(kMiddle, 0.3f);
  for (int k = 0; k < 8; ++k) {
    const float degrees = 45.0f * k;
    // A tooth spans 0.22 to 0.42 from the middle and so sinks 0.08 into the disc of 0.3, which
    // leaves no seam.
    teeth = teeth | Box(kMiddle + 0.32f * Rotate({1, 0}, degrees), {0.1f, 0.085f}, 0.025f, degrees);
  }
  // The hole is cut last, from disc and teeth together. The outline also grows into it, so the
  // hole that shows has a radius of 0.06, not 0.11.
  return {Toy(teeth - Disc(kMiddle, 0.11f), kSteel)};
}

struct IconList {
  // Keeps the order of the calls and doesn't look for repeated names, so an icon added twice would
  // be drawn twice.
  void Add(std::string_view name, std::vector<Layer> layers) { icons.push_back({name, std::move(layers)}); }
  std::vector<IconArt> icons;
};

// A cut gem with its facets, filling the icon.
std::vector<Layer> Gem() {
  return {Toy(Polygon({{0.3f, 0.18f}, {0.7f, 0.18f}, {0.88f, 0.38f}, {0.5f, 0.86f}, {0.12f, 0.38f}}, 0.03f), kGem),
          Flat(Stroke({{0.12f, 0.38f}, {0.88f, 0.38f}}, 0.035f), kGemDeep),
          Flat(Stroke({{0.3f, 0.18f}, {0.38f, 0.38f}, {0.5f, 0.84f}, {0.62f, 0.38f}, {0.7f, 0.18f}}, 0.03f), kGemDeep)};
}

struct Heaped {
  Point centre;
  float scale;
};

// Gems heaped up, the ones at the back first: the shop's bigger packs.
std::vector<Layer> Gems(std::initializer_list<Heaped> heap) {
  std::vector<Layer> layers;
  // Each gem's body and facets are appended together, so a gem in front covers the facet lines of
  // those behind it.
  for (const Heaped& gem : heap) Over(layers, Placed(Gem(), gem.centre, gem.scale));
  return layers;
}

// The wallet, the "+" that opens the shop, and the settings gear.
void AddWallet(IconList& list) {
  list.Add("money", Coin(kMiddle, 0.4f));
  list.Add("diamond_4001", Gem());
  list.Add("speed", {Toy(Polygon({{0.56f, 0.1f},
                                  {0.18f, 0.56f},
                                  {0.44f, 0.56f},
                                  {0.36f, 0.92f},
                                  {0.8f, 0.42f},
                                  {0.58f, 0.42f},
                                  {0.76f, 0.1f}},
                                 0.02f),
                         kGold)});
  // Both bars are one shape, so the outline runs round the cross. As two Toy layers, the second
  // bar's outline would cut across the first.
  list.Add("plus", {Toy(Box(kMiddle, {0.34f, 0.11f}, 0.06f) | Box(kMiddle, {0.11f, 0.34f}, 0.06f), kPaper)});
  list.Add("gear", Gear());
}

// The bottom bar's buttons.
void AddBottomBar(IconList& list) {
  list.Add("shop", {Toy(Stroke({{0.11f, 0.2f}, {0.2f, 0.22f}, {0.3f, 0.64f}, {0.8f, 0.64f}}, 0.07f), kCharcoal),
                    Toy(Polygon({{0.2f, 0.28f}, {0.9f, 0.28f}, {0.8f, 0.56f}, {0.28f, 0.56f}}, 0.03f), kOrange),
                    Flat(Stroke({{0.44f, 0.34f}, {0.46f, 0.52f}}, 0.04f), kOrangeDeep),
                    Flat(Stroke({{0.66f, 0.34f}, {0.64f, 0.52f}}, 0.04f), kOrangeDeep),
                    Toy(Disc({0.36f, 0.8f}, 0.08f), kCharcoal), Toy(Disc({0.74f, 0.8f}, 0.08f), kCharcoal)});
  std::vector<Layer> clipboard{Toy(Box({0.5f, 0.54f}, {0.31f, 0.38f}, 0.07f), kWood),
                               Toy(Box({0.5f, 0.58f}, {0.22f, 0.28f}, 0.03f), kPaper),
                               Toy(Box({0.5f, 0.16f}, {0.14f, 0.07f}, 0.04f), kSteel)};
  for (const float y : {0.44f, 0.58f, 0.72f})
    clipboard.push_back(Flat(Stroke({{0.37f, y}, {0.63f, y}}, 0.045f), kFaded));
  list.Add("missions", std::move(clipboard));
  list.Add("map",
           {Toy(Polygon({{0.08f, 0.24f},
                         {0.36f, 0.12f},
                         {0.64f, 0.24f},
                         {0.92f, 0.12f},
                         {0.92f, 0.78f},
                         {0.64f, 0.9f},
                         {0.36f, 0.78f},
                         {0.08f, 0.9f}},
                        0.02f),
                kMint),
            Flat(Stroke({{0.36f, 0.14f}, {0.36f, 0.78f}}, 0.035f), kMintDeep),
            Flat(Stroke({{0.64f, 0.24f}, {0.64f, 0.88f}}, 0.035f), kMintDeep),
            Toy(Disc({0.62f, 0.42f}, 0.14f) | Polygon({{0.5f, 0.48f}, {0.74f, 0.48f}, {0.62f, 0.72f}}, 0.01f), kRed),
            Flat(Disc({0.62f, 0.42f}, 0.055f), kPaper)});
  // The jaw's notch is turned by -45 degrees to lie along the handle, which rises to the right.
  // The brackets matter: `-` binds tighter than `|`, so without them the notch would be cut from
  // the handle alone.
  list.Add("manage", {Toy((Disc({0.66f, 0.34f}, 0.2f) | Stroke({{0.62f, 0.38f}, {0.24f, 0.76f}}, 0.15f)) -
                              Box({0.75f, 0.25f}, {0.14f, 0.075f}, 0.02f, -45),
                          kSteel),
                      Flat(Disc({0.27f, 0.73f}, 0.035f), kCharcoal)});
}

// The mission hint's tick, the passengers' faces, and the income they bring.
void AddMoods(IconList& list) {
  list.Add("tick", {Toy(Box(kMiddle, {0.38f, 0.38f}, 0.12f), kGreen),
                    Flat(Stroke({{0.3f, 0.52f}, {0.44f, 0.66f}, {0.72f, 0.36f}}, 0.1f), kPaper)});
  list.Add("face_happy", Face(Smile(), true));
  list.Add("face_common", Face(Flat(Stroke({{0.36f, 0.67f}, {0.64f, 0.67f}}, 0.06f), kInk), false));
  list.Add("face_sad", Face(Frown(), false));
  list.Add("income_up", RisingChart());
  // The rising chart mirrored about y 0.5: 0.68 becomes 0.32 and 0.38 becomes 0.62. A change to
  // one belongs in the other.
  list.Add("income_down", Chart({{0.22f, 0.32f}, {0.4f, 0.5f}, {0.52f, 0.4f}, {0.7f, 0.62f}},
                                {{0.6f, 0.68f}, {0.8f, 0.74f}, {0.76f, 0.54f}}, kRed));
}

// The faces a passenger pulls over its head; the happy one is the HUD's.
void AddMoodBursts(IconList& list) {
  // The brows drop from 0.28 at the outside to 0.36 near the middle, which makes the same frown
  // read as anger.
  list.Add("face_angry", Head(kAngry, {DotEyes(), Frown(),
                                       Flat(Stroke({{0.26f, 0.28f}, {0.45f, 0.36f}}, 0.07f) |
                                                Stroke({{0.74f, 0.28f}, {0.55f, 0.36f}}, 0.07f),
                                            kInk)}));
  list.Add("face_cool",
           Head(kSun, {Smile(),
                       Toy(Box({0.35f, 0.42f}, {0.13f, 0.09f}, 0.06f) | Box({0.65f, 0.42f}, {0.13f, 0.09f}, 0.06f) |
                               Stroke({{0.16f, 0.36f}, {0.84f, 0.36f}}, 0.05f),
                           kCharcoal),
                       Flat(Stroke({{0.28f, 0.44f}, {0.33f, 0.38f}}, 0.035f) |
                                Stroke({{0.58f, 0.44f}, {0.63f, 0.38f}}, 0.035f),
                            kSteel)}));
  list.Add("face_disappointed", Head(kSun, {Flat(Stroke({{0.29f, 0.46f}, {0.44f, 0.42f}}, 0.06f) |
                                                     Stroke({{0.71f, 0.46f}, {0.56f, 0.42f}}, 0.06f),
                                                 kInk),
                                            Flat(Arc({0.5f, 0.9f}, 0.17f, 235, 305, 0.06f), kInk)}));
  list.Add("face_cry", Head(kSun, {DotEyes(), Frown(), Toy(Drop({0.7f, 0.47f}, 0.065f), kSkyBlue)}));
  // The mouth is a half disc: the box starts at y 0.6, the disc's centre, so the intersection
  // keeps the lower half with a flat top.
  list.Add("face_heart", Head(kSun, {Toy(Heart({0.35f, 0.38f}, 0.055f) | Heart({0.65f, 0.38f}, 0.055f), kRed),
                                     Flat(Disc({0.5f, 0.6f}, 0.16f) & Box({0.5f, 0.7f}, {0.2f, 0.1f}, 0), kInk)}));
}

// The boosts and the rewarded-ad offers.
void AddBoosts(IconList& list) {
  std::vector<Layer> profit = Coin({0.42f, 0.58f}, 0.32f);
  profit.push_back(Toy(Polygon({{0.74f, 0.12f},
                                {0.92f, 0.38f},
                                {0.82f, 0.38f},
                                {0.82f, 0.62f},
                                {0.66f, 0.62f},
                                {0.66f, 0.38f},
                                {0.56f, 0.38f}},
                               0.02f),
                       kGreen));
  list.Add("profit_up", std::move(profit));
  list.Add("speed_up", {Toy(Polygon({{0.1f, 0.22f}, {0.48f, 0.5f}, {0.1f, 0.78f}}, 0.04f), kSkyBlue),
                        Toy(Polygon({{0.5f, 0.22f}, {0.88f, 0.5f}, {0.5f, 0.78f}}, 0.04f), kSkyBlue)});
  std::vector<Layer> bag{
      Toy(Disc({0.5f, 0.63f}, 0.3f) | Polygon({{0.36f, 0.3f}, {0.64f, 0.3f}, {0.58f, 0.42f}, {0.42f, 0.42f}}, 0.03f),
          kTan),
      Toy(Polygon({{0.3f, 0.1f}, {0.5f, 0.2f}, {0.7f, 0.1f}, {0.62f, 0.28f}, {0.38f, 0.28f}}, 0.03f), kTan),
      Toy(Box({0.5f, 0.31f}, {0.15f, 0.04f}, 0.03f), kRed)};
  Over(bag, Coin({0.5f, 0.65f}, 0.14f));
  // Copied, because the entry after it moves the same layers out. With the two swapped, this one
  // would get a vector already moved from.
  list.Add("coin_bag", bag);
  // The shop's longest time warps pay a bagful.
  list.Add("money-bag", std::move(bag));
  list.Add("ad_play", {Toy(Box(kMiddle, {0.4f, 0.3f}, 0.1f), kRed),
                       Flat(Polygon({{0.42f, 0.36f}, {0.64f, 0.5f}, {0.42f, 0.64f}}, 0.02f), kPaper)});
}

// A hand pointing up with its first finger, the other fingers curled, out of a cuff; shrunk a little so that its
// outline keeps clear of the icon's edges whichever way it is turned.
std::vector<Layer> Hand(float degrees) {
  constexpr float kFit = 0.9f;
  // Each part passes through this, so the hand stays together as it turns. The shrinking makes
  // room for the outline: the cuff's lower edge at 0.93 comes to 0.5 + 0.43 * 0.9 = 0.887, or
  // 0.937 with its outline.
  const auto turned = [degrees](Shape shape) { return Turned(Shrunk(std::move(shape), kFit), degrees); };
  std::vector<Layer> hand{
      Toy(turned(Box({0.56f, 0.87f}, {0.17f, 0.06f}, 0.03f)), kBlue),
      Toy(turned(Stroke({{0.44f, 0.16f}, {0.44f, 0.5f}}, 0.15f) | Box({0.55f, 0.64f}, {0.2f, 0.19f}, 0.09f)), kSkin),
      Toy(turned(Stroke({{0.3f, 0.74f}, {0.31f, 0.58f}, {0.43f, 0.52f}}, 0.12f)), kSkin)};
  for (const float x : {0.55f, 0.66f}) hand.push_back(Flat(turned(Stroke({{x, 0.5f}, {x, 0.6f}}, 0.035f)), kFaded));
  return hand;
}

// A padlock, its shackle home or sprung open.
std::vector<Layer> Padlock(bool open) {
  // The body's top is at 0.44. Shut, both legs run down to 0.52, behind it. Open, the shackle
  // rises by 0.1 and its right leg stops at 0.36, clear of the body, while the left one still
  // reaches 0.52.
  const float lift = open ? 0.1f : 0;
  const float right = open ? 0.36f : 0.52f;  // where the shackle's right leg ends, from the top
  const Point top{0.5f, 0.38f - lift};
  // The legs stand at 0.33 and 0.67, the arc's centre less and plus its radius of 0.17, so they
  // continue it. The shackle is painted first so that the body hides the legs' ends.
  return {Toy(Arc(top, 0.17f, 180, 360, 0.09f) | Stroke({{0.33f, top.y}, {0.33f, 0.52f}}, 0.09f) |
                  Stroke({{0.67f, top.y}, {0.67f, right}}, 0.09f),
              kSteel),
          Toy(Box({0.5f, 0.66f}, {0.3f, 0.22f}, 0.07f), kGold),
          Flat(Disc({0.5f, 0.62f}, 0.055f) | Box({0.5f, 0.72f}, {0.025f, 0.07f}, 0.02f), kGoldDeep)};
}

// Steam curling up from a hot drink whose rim is at `x`.
Layer Steam(float x) {
  return Flat(Stroke({{x - 0.04f, 0.3f}, {x + 0.03f, 0.22f}, {x - 0.03f, 0.14f}, {x + 0.02f, 0.07f}}, 0.045f), kSteam);
}

// The drinks a passenger asks for, named as the drink bubble asks for them.
void AddDrinks(IconList& list) {
  list.Add("drink_Tea", {Steam(0.42f), Steam(0.58f),
                         Toy(Polygon({{0.16f, 0.42f}, {0.84f, 0.42f}, {0.72f, 0.84f}, {0.28f, 0.84f}}, 0.04f), kMint),
                         Flat(Box({0.5f, 0.45f}, {0.3f, 0.03f}, 0.03f), kGreen)});
  // The handle is a full ring painted before the cup, whose right edge at 0.68 hides the ring's
  // left part.
  list.Add("drink_Coffee", {Steam(0.44f), Toy(Ring({0.72f, 0.6f}, 0.12f, 0.07f), kPaper),
                            Toy(Box({0.44f, 0.62f}, {0.24f, 0.25f}, 0.07f), kPaper),
                            Flat(Box({0.44f, 0.42f}, {0.18f, 0.03f}, 0.03f), kCoffee),
                            Flat(Box({0.44f, 0.64f}, {0.24f, 0.05f}, 0.0f), kRed)});
  list.Add("drink_Cola", {Toy(Stroke({{0.54f, 0.3f}, {0.62f, 0.07f}}, 0.07f), kPaper),
                          Toy(Polygon({{0.28f, 0.3f}, {0.72f, 0.3f}, {0.65f, 0.9f}, {0.35f, 0.9f}}, 0.03f), kRed),
                          Toy(Box({0.5f, 0.28f}, {0.25f, 0.05f}, 0.03f), kPaper),
                          Flat(Polygon({{0.31f, 0.56f}, {0.69f, 0.5f}, {0.68f, 0.6f}, {0.32f, 0.66f}}, 0), kPaper)});
  list.Add("drink_Juice", {Toy(Stroke({{0.56f, 0.32f}, {0.62f, 0.1f}, {0.76f, 0.1f}}, 0.06f), kBlue),
                           Toy(Box({0.46f, 0.6f}, {0.22f, 0.3f}, 0.05f), kOrange),
                           Flat(Disc({0.46f, 0.64f}, 0.12f), kSun), Flat(Disc({0.46f, 0.64f}, 0.06f), kOrangeDeep)});
  list.Add("drink_Mineral",
           {Toy(Disc({0.5f, 0.62f}, 0.27f) | Polygon({{0.5f, 0.08f}, {0.26f, 0.54f}, {0.74f, 0.54f}}, 0.02f), kSkyBlue),
            Flat(Disc({0.4f, 0.6f}, 0.055f), kPaper)});
}

// The tutorial's pointing hands, the locks, and the rating's star.
void AddPointers(IconList& list) {
  list.Add("hand_up", Hand(0));
  list.Add("hand_right", Hand(90));
  list.Add("lock", Padlock(false));
  list.Add("unlock", Padlock(true));
  // The star reaches 0.44 up but just 0.44 * cos 36, about 0.36, down. A centre at 0.53 makes it
  // span 0.09 to 0.89 and look centred.
  list.Add("star", {Toy(Star({0.5f, 0.53f}, 0.44f, 0.2f), kGold)});
}

// The shop's profit boosts: a rising chart on the badge of the offer's size, as its managers wear them.
void AddProfitBoosts(IconList& list) {
  list.Add("shopProfit_3001", OnBadge(badge::kMint, RisingChart()));
  list.Add("shopProfit_3002", OnBadge(badge::kSky, RisingChart()));
  list.Add("shopProfit_3003", OnBadge(badge::kLilac, RisingChart()));
}

// The shop's bigger diamond packs; the smallest is the wallet's one gem.
void AddGemPacks(IconList& list) {
  list.Add("diamond_4002", Gems({{{0.36f, 0.42f}, 0.7f}, {{0.64f, 0.6f}, 0.7f}}));
  list.Add("diamond_4003", Gems({{{0.31f, 0.4f}, 0.6f}, {{0.69f, 0.4f}, 0.6f}, {{0.5f, 0.6f}, 0.66f}}));
}

// The clock's states, and what fills the slot below it.
void AddClock(IconList& list) {
  list.Add("station", {Toy(Box({0.5f, 0.84f}, {0.44f, 0.06f}, 0.03f), kSteel),
                       Toy(Box({0.5f, 0.56f}, {0.32f, 0.22f}, 0.03f), kCream),
                       Flat(Box({0.5f, 0.66f}, {0.08f, 0.12f}, 0.02f), kWood),
                       Toy(Polygon({{0.08f, 0.34f}, {0.5f, 0.1f}, {0.92f, 0.34f}}, 0.03f), kRed)});
  // A passenger stepping off with a suitcase in the trailing hand.
  list.Add("walk",
           {Toy(Stroke({{0.5f, 0.38f}, {0.3f, 0.54f}}, 0.08f), kBlue),
            Toy(Box({0.27f, 0.67f}, {0.11f, 0.09f}, 0.03f), kOrange),
            Toy(Stroke({{0.48f, 0.6f}, {0.36f, 0.88f}}, 0.1f), kCharcoal),
            Toy(Stroke({{0.48f, 0.6f}, {0.66f, 0.86f}}, 0.1f), kCharcoal),
            Toy(Stroke({{0.52f, 0.36f}, {0.48f, 0.58f}}, 0.2f), kBlue),
            Toy(Stroke({{0.54f, 0.38f}, {0.74f, 0.52f}}, 0.08f), kBlue), Toy(Disc({0.56f, 0.17f}, 0.12f), kSkin)});
  // The wheels come first, so the body, which ends at y 0.82, covers their tops at 0.8.
  list.Add("train", {Toy(Box({0.3f, 0.86f}, {0.07f, 0.06f}, 0.02f), kCharcoal),
                     Toy(Box({0.7f, 0.86f}, {0.07f, 0.06f}, 0.02f), kCharcoal),
                     Toy(Box({0.5f, 0.46f}, {0.32f, 0.36f}, 0.1f), kRed),
                     Toy(Box({0.5f, 0.34f}, {0.22f, 0.12f}, 0.04f), kGlass), Flat(Disc({0.33f, 0.64f}, 0.06f), kGold),
                     Flat(Disc({0.67f, 0.64f}, 0.06f), kGold), Flat(Box({0.5f, 0.74f}, {0.2f, 0.025f}, 0.02f), kInk)});
  // The band's 20 degrees follow the top edge of the bristles, which falls 0.08 over 0.24, about
  // 18 degrees.
  list.Add("broom", {Toy(Stroke({{0.72f, 0.12f}, {0.48f, 0.56f}}, 0.08f), kWood),
                     Toy(Polygon({{0.36f, 0.52f}, {0.6f, 0.6f}, {0.5f, 0.92f}, {0.12f, 0.78f}}, 0.04f), kStraw),
                     Toy(Box({0.47f, 0.56f}, {0.14f, 0.05f}, 0.02f, 20), kRed)});
  list.Add(
      "bed",
      {Toy(Box({0.16f, 0.54f}, {0.07f, 0.28f}, 0.04f), kWood), Toy(Box({0.54f, 0.68f}, {0.38f, 0.12f}, 0.04f), kWood),
       Toy(Box({0.6f, 0.57f}, {0.3f, 0.1f}, 0.05f), kBlue), Toy(Box({0.32f, 0.5f}, {0.1f, 0.07f}, 0.05f), kPaper)});
}

// The settings window's switches and its language row.
void AddSettings(IconList& list) {
  const Shape globe = Disc(kMiddle, 0.4f);
  // The land is clipped to a disc of 0.36 inside the globe's 0.4, so a ring of blue stays round it
  // and the land can't spill over the outline.
  list.Add("globe", {Toy(globe, kBlue), Flat((Disc({0.36f, 0.36f}, 0.14f) | Disc({0.28f, 0.52f}, 0.1f) |
                                              Disc({0.68f, 0.64f}, 0.13f) | Disc({0.76f, 0.3f}, 0.07f)) &
                                                 Disc(kMiddle, 0.36f),
                                             kGreen)});
  const Layer speaker = Toy(Speaker(), kOrange);
  // The waves centre on x 0.46, the speaker's wide end, and span -45 to 45 degrees, so they spread
  // to the right.
  list.Add("sound_On", {speaker, Toy(Arc({0.46f, 0.5f}, 0.16f, -45, 45, 0.07f), kBlue),
                        Toy(Arc({0.46f, 0.5f}, 0.3f, -45, 45, 0.07f), kBlue)});
  list.Add("sound_Off", {Toy(Speaker(), kSteel), Crossed()});
  list.Add("Muzic_On", {Toy(Note(), kBlue)});
  list.Add("Muzic_Off", {Toy(Note(), kSteel), Crossed()});
  list.Add("vibrate_On", Shaking(Phone()));
  std::vector<Layer> silent = Phone();
  silent.push_back(Crossed());
  list.Add("vibrate_Off", std::move(silent));
}

std::vector<IconArt> Icons() {
  IconList list;
  // A group of icons is drawn when its function stands in this list, and the order here is the
  // order of the result.
  for (const auto add : {AddWallet, AddBottomBar, AddMoods, AddMoodBursts, AddBoosts, AddProfitBoosts, AddGemPacks,
                         AddPointers, AddDrinks, AddClock, AddSettings})
    add(list);
  // The move is needed: a member of a local isn't moved by a plain return, so every icon's layers
  // would be copied.
  return std::move(list.icons);
}

// ---- landmarks: what stands on a world's horizon, drawn in a box whose foot is its bottom edge ----------------

std::vector<Layer> RoundTree() {
  // The trunk ends at 0.96, so its outline of 0.05 just passes the box's foot at 1 and no gap
  // shows under the tree.
  return {Toy(Box({0.5f, 0.8f}, {0.08f, 0.16f}, 0.03f), kWood),
          Toy(Disc({0.5f, 0.36f}, 0.28f) | Disc({0.3f, 0.52f}, 0.19f) | Disc({0.7f, 0.52f}, 0.19f), kGreen),
          Flat(Disc({0.62f, 0.3f}, 0.05f) | Disc({0.36f, 0.5f}, 0.04f), kMintDeep)};
}

std::vector<Layer> Cactus() {
  // Trunk and arms are one union, so no outline crosses where they join. The trunk's round end
  // reaches 0.96 + 0.11 = 1.07, below the box's foot.
  return {Toy(Stroke({{0.5f, 0.96f}, {0.5f, 0.2f}}, 0.22f) |
                  Stroke({{0.5f, 0.64f}, {0.24f, 0.64f}, {0.24f, 0.42f}}, 0.14f) |
                  Stroke({{0.5f, 0.52f}, {0.76f, 0.52f}, {0.76f, 0.3f}}, 0.14f),
              kLeaf),
          Flat(Stroke({{0.5f, 0.3f}, {0.5f, 0.9f}}, 0.035f), kPineDeep), Toy(Disc({0.5f, 0.12f}, 0.06f), kPink)};
}

std::vector<Layer> Pine() {
  // The three tiers share one outline, so the flat lines at y 0.36 and 0.58, the lower edges of
  // the upper two, are what separates them.
  return {
      Toy(Box({0.5f, 0.88f}, {0.07f, 0.1f}, 0.02f), kWood),
      Toy(Polygon({{0.5f, 0.04f}, {0.76f, 0.36f}, {0.24f, 0.36f}}, 0.03f) |
              Polygon({{0.5f, 0.2f}, {0.84f, 0.58f}, {0.16f, 0.58f}}, 0.03f) |
              Polygon({{0.5f, 0.38f}, {0.92f, 0.8f}, {0.08f, 0.8f}}, 0.03f),
          kPine),
      Flat(Stroke({{0.3f, 0.58f}, {0.7f, 0.58f}}, 0.03f) | Stroke({{0.36f, 0.36f}, {0.64f, 0.36f}}, 0.03f), kPineDeep)};
}

// A tulip's cup, three-pointed at the top, its base at `base`.
Shape TulipHead(Point base, float size) {
  // The disc's centre lies one `size` above `base`, so its lowest point is the base itself. The
  // points rise to 2.3 and 2.4 sizes and the notches fall to 1.5; with size 0.14 and base 0.6 the
  // middle point is at about 0.26.
  return Disc(base - Point{0, size}, size) |
         Polygon(
             {base + Point{-size, -size}, base + Point{-size, -2.3f * size}, base + Point{-0.35f * size, -1.5f * size},
              base + Point{0, -2.4f * size}, base + Point{0.35f * size, -1.5f * size}, base + Point{size, -2.3f * size},
              base + Point{size, -size}},
             0.01f);
}

std::vector<Layer> Tulips() {
  // The stems end 0.02 above the base of their cups, so the cups, painted later, hide the ends.
  // The middle flower comes last and overlaps its neighbours.
  return {Toy(Stroke({{0.22f, 0.96f}, {0.26f, 0.58f}}, 0.07f) | Stroke({{0.5f, 0.96f}, {0.5f, 0.44f}}, 0.07f) |
                  Stroke({{0.78f, 0.96f}, {0.74f, 0.58f}}, 0.07f),
              kLeaf),
          Toy(TulipHead({0.26f, 0.6f}, 0.14f), kRed), Toy(TulipHead({0.74f, 0.6f}, 0.14f), kOrange),
          Toy(TulipHead({0.5f, 0.46f}, 0.15f), kPink)};
}

// A flat-topped rock in red bands, with a smaller one behind it.
std::vector<Layer> Mesa() {
  const Shape butte =
      Polygon({{0.6f, 0.96f}, {0.7f, 0.62f}, {0.76f, 0.58f}, {0.88f, 0.58f}, {0.93f, 0.62f}, {0.98f, 0.96f}}, 0.02f);
  const Shape rock =
      Polygon({{0.02f, 0.96f}, {0.12f, 0.46f}, {0.2f, 0.4f}, {0.6f, 0.4f}, {0.68f, 0.46f}, {0.78f, 0.96f}}, 0.02f);
  const Shape bands = Box({0.5f, 0.6f}, {0.5f, 0.035f}, 0) | Box({0.5f, 0.8f}, {0.5f, 0.035f}, 0);
  // The bands span the whole icon and are cut to the rock by the same shape that draws it, so they
  // follow its sloping sides.
  return {Toy(butte, kClayDeep), Toy(rock, kClay), Flat(bands & rock, kClayDeep)};
}

std::vector<Layer> StarryNight() {
  return {Toy(Star({0.26f, 0.3f}, 0.22f, 0.1f), kSun), Toy(Star({0.64f, 0.58f}, 0.17f, 0.075f), kSun),
          Toy(Star({0.24f, 0.8f}, 0.12f, 0.055f), kSun),
          Toy(Disc({0.7f, 0.2f}, 0.04f) | Disc({0.84f, 0.82f}, 0.04f), kCream)};
}

// A frond curling from its foot at the bottom middle, leaning by `lean`, its leaflets shorter toward the tip.
Shape Frond(float lean) {
  const Point foot{0.5f, 0.96f}, bend{0.5f + 0.1f * lean, 0.56f}, tip{0.5f + 0.34f * lean, 0.14f};
  Shape frond = Stroke({foot, bend, tip}, 0.09f);
  for (const float t : {0.3f, 0.55f, 0.8f}) {
    // Splits `t` over the two halves of the stem: 0.3 lies 0.6 of the way from foot to bend, 0.55
    // a tenth of the way from bend to tip, and 0.8 lies 0.6 of the way. The reach next to it falls
    // from about 0.21 to 0.14 and 0.08.
    const Point stem = t < 0.5f ? glm::mix(foot, bend, t * 2) : glm::mix(bend, tip, t * 2 - 1);
    const float reach = 0.26f * (1.1f - t);
    frond = frond | Stroke({stem, stem + Point{-reach, -reach * 0.6f}}, 0.12f) |
            Stroke({stem, stem + Point{reach, -reach * 0.6f}}, 0.12f);
  }
  return frond;
}

std::vector<Layer> Fern() { return {Toy(Frond(-0.6f), kPine), Toy(Frond(0.5f), kLeaf)}; }

std::vector<Layer> Palm() {
  // The trunk ends here and the four leaves start here, so moving this one point keeps them
  // joined. The leaves are painted last, over the trunk's end.
  const Point crown{0.6f, 0.26f};
  return {Toy(Stroke({{0.44f, 0.96f}, {0.5f, 0.6f}, crown}, 0.11f), kTan),
          Flat(Stroke({{0.42f, 0.82f}, {0.54f, 0.82f}}, 0.03f) | Stroke({{0.46f, 0.62f}, {0.57f, 0.62f}}, 0.03f) |
                   Stroke({{0.52f, 0.44f}, {0.62f, 0.44f}}, 0.03f),
               kWood),
          Toy(Disc(crown + Point{-0.04f, 0.05f}, 0.06f) | Disc(crown + Point{0.06f, 0.05f}, 0.06f), kCoffee),
          Toy(Stroke({crown, {0.32f, 0.16f}, {0.12f, 0.34f}}, 0.1f) |
                  Stroke({crown, {0.88f, 0.14f}, {0.96f, 0.36f}}, 0.1f) |
                  Stroke({crown, {0.44f, 0.04f}, {0.24f, 0.04f}}, 0.1f) |
                  Stroke({crown, {0.78f, 0.02f}, {0.94f, 0.08f}}, 0.1f),
              kGreen)};
}

// A block of ice seen from above one corner: its front, its lit top and its side in shade.
std::vector<Layer> IceBlock() {
  const Shape top = Polygon({{0.12f, 0.46f}, {0.32f, 0.28f}, {0.9f, 0.28f}, {0.7f, 0.46f}}, 0);
  const Shape side = Polygon({{0.7f, 0.46f}, {0.9f, 0.28f}, {0.9f, 0.78f}, {0.7f, 0.96f}}, 0);
  // The box spans 0.12 to 0.7 by 0.46 to 0.96, the same corners that the top and side use, so the
  // three faces meet without gaps.
  const Shape front = Box({0.41f, 0.71f}, {0.29f, 0.25f}, 0);
  // One Toy silhouette gives the block a single outline; the faces are Flat on top of it, as Toy
  // faces would each bring an outline of their own.
  return {
      Toy(Polygon({{0.12f, 0.46f}, {0.32f, 0.28f}, {0.9f, 0.28f}, {0.9f, 0.78f}, {0.7f, 0.96f}, {0.12f, 0.96f}}, 0.02f),
          kIce),
      Flat(top, kGlass), Flat(side, kSkyBlue),
      Flat(
          Stroke({{0.12f, 0.46f}, {0.7f, 0.46f}, {0.9f, 0.28f}}, 0.03f) | Stroke({{0.7f, 0.46f}, {0.7f, 0.96f}}, 0.03f),
          kGemDeep),
      Flat((Stroke({{0.22f, 0.58f}, {0.22f, 0.84f}}, 0.05f) | Stroke({{0.32f, 0.62f}, {0.32f, 0.7f}}, 0.05f)) & front,
           kPaper)};
}

std::vector<Layer> QuestionMark() {
  // The hook starts at the left, passes over the top and ends at 440, which is 80 degrees past a
  // full turn. That end, about (0.53, 0.5), is where the tail begins.
  return {Toy(Arc({0.5f, 0.3f}, 0.2f, 180, 440, 0.14f) | Stroke({{0.53f, 0.5f}, {0.5f, 0.66f}}, 0.14f) |
                  Disc({0.5f, 0.86f}, 0.09f),
              kCream)};
}

std::vector<Layer> LandmarkArt(Landmark landmark) {
  // There is no default case, so a compiler that checks enum switches can point out a new landmark
  // without art. A value outside the enum gives no layers and so a fully transparent image.
  switch (landmark) {
    case Landmark::RoundTree:
      return RoundTree();
    case Landmark::Cactus:
      return Cactus();
    case Landmark::Pine:
      return Pine();
    case Landmark::Tulips:
      return Tulips();
    case Landmark::Mesa:
      return Mesa();
    case Landmark::StarryNight:
      return StarryNight();
    case Landmark::Fern:
      return Fern();
    case Landmark::Palm:
      return Palm();
    case Landmark::IceBlock:
      return IceBlock();
    case Landmark::Unknown:
      return QuestionMark();
  }
  return {};
}

// ---- painting -----------------------------------------------------------------------------------------------

// Rounded to the nearest step.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(value)); }

Rgb Mix(Rgb a, Rgb b, float t) {
  // The ends return their colour unchanged, which also keeps a `t` outside 0 to 1 from running
  // past a byte.
  if (t <= 0) return a;
  if (t >= 1) return b;
  // The difference is taken as an int, so it may be negative: from 200 to 100 at 0.25 gives 175.
  const auto mix = [t](uint8_t x, uint8_t y) { return Byte(static_cast<float>(x) + static_cast<float>(y - x) * t); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

Rgb Scale(Rgb colour, float factor) {
  // Rounds down, so 176 * 0.82 = 144.32 gives 144. The factor must lie in 0 to 1 for the result to
  // fit a byte.
  return {static_cast<uint8_t>(colour.r * factor), static_cast<uint8_t>(colour.g * factor),
          static_cast<uint8_t>(colour.b * factor)};
}

// A square image that starts transparent and takes layers from back to front. Take hands the
// pixels over and must be the last call, since Paint would then write to a buffer that is gone.
class Painter {
 public:
  explicit Painter(int side) : side_(side), pixel_(1.0f / static_cast<float>(side)), rgba_(Area(side) * 4, 0) {}

  // Block by block: distances never overstate, so a block whose centre lies further from the edge than its
  // corner is either untouched or plain fill, and only blocks along the edge are shaded pixel by pixel.
  void Paint(const Layer& layer) {
    // Half a block's diagonal and one pixel for the smoothed edge: the furthest a pixel's distance
    // can differ from its block's centre, and still matter. At side 128 this is 0.044 + 0.008,
    // about 0.052.
    const float reach = kBlock * pixel_ * std::numbers::sqrt2_v<float> / 2 + pixel_;
    // Plain fill must start deeper than the lit and shaded bands. That covers the badge's rim as
    // well, as long as badge::kRim stays no wider than the larger band.
    const float inner = reach + std::max(kShadeBand, kHighlight);
    const float outer = reach + (layer.finish == Finish::Toy ? kOutline : 0);
    for (int top = 0; top < side_; top += kBlock)
      for (int left = 0; left < side_; left += kBlock) {
        // When the side is no multiple of the block, the last blocks hang over the image and this
        // point may lie outside it. The distance still holds there, and the loops below stop at
        // the side.
        const float distance = layer.shape(Centre(left + kBlock / 2.0f, top + kBlock / 2.0f));
        if (distance > outer) continue;
        const bool plain = distance < -inner;
        for (int row = top; row < std::min(top + kBlock, side_); ++row)
          for (int column = left; column < std::min(left + kBlock, side_); ++column)
            if (plain)
              Blend(column, row, layer.colour, 1);
            else
              PaintPixel(layer, column, row);
      }
  }

  std::vector<uint8_t> Take() { return std::move(rgba_); }

 private:
  static constexpr int kBlock = 8;

  [[nodiscard]] Point Centre(float column, float row) const { return Point{column, row} * pixel_; }

  void PaintPixel(const Layer& layer, int column, int row) {
    // The half moves the sample from the pixel's corner to its middle.
    const Point p = Centre(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f);
    const float distance = layer.shape(p);
    if (layer.finish == Finish::Flat) {
      Blend(column, row, layer.colour, Cover(distance));
      return;
    }
    if (layer.finish == Finish::Badge) {
      // 0 deeper than kRim and 1 nearer the edge: at a distance of -0.02, 0.03 is left after
      // adding 0.05, so the cover is 0 and the rim full.
      const float rim = 1 - Cover(distance + badge::kRim);
      Blend(column, row, Mix(layer.colour, Scale(layer.colour, badge::kRimShade), rim), Cover(distance));
      return;
    }
    // The cover of the shape grown by kOutline, so the outline lies outside the shape and makes it
    // that much larger.
    const float outline = Cover(distance - kOutline);
    if (outline <= 0) return;
    const float fill = Cover(distance);
    Rgb colour = layer.colour;
    // Further in, both steps below would end inside the shape and change nothing, so two more
    // calls of the shape are saved. The extra pixel leaves room for the smoothed edge.
    if (fill > 0 && distance > -std::max(kShadeBand, kHighlight) - pixel_) {
      // A step away from the light that leaves the shape: an edge turned from it, in shade. A step toward the
      // light that leaves it: an edge that catches it.
      colour = Mix(colour, Scale(layer.colour, kShadeFactor), Cover(-layer.shape(p - kTowardLight * kShadeBand)));
      // Applied after the shade, so it wins where a thin part catches both. Where it covers fully,
      // gold 255, 198, 48 becomes 255, 227, 152.
      colour =
          Mix(colour, Mix(layer.colour, kPaper, kHighlightMix), Cover(-layer.shape(p + kTowardLight * kHighlight)));
    }
    // Ink and fill are mixed first and blended once. Two blends would let the layers below show
    // through along the line where they meet.
    Blend(column, row, Mix(kInk, colour, fill), outline);
  }

  // Widened before multiplying, so a large side can't overflow an int.
  static size_t Area(int side) { return static_cast<size_t>(side) * static_cast<size_t>(side); }

  // How much of a pixel a shape covers, its edge smoothed over one pixel.
  [[nodiscard]] float Cover(float distance) const { return std::clamp(0.5f - distance / pixel_, 0.0f, 1.0f); }

  void Blend(int column, int row, Rgb colour, float alpha) {
    if (alpha <= 0) return;
    // Rows are stored bottom first: the top row, 0, goes to the last one, side - 1.
    const size_t textureRow = static_cast<size_t>(side_ - 1 - row);
    uint8_t* pixel = &rgba_[(textureRow * static_cast<size_t>(side_) + static_cast<size_t>(column)) * 4];
    if (alpha >= 1) {
      pixel[0] = colour.r;
      pixel[1] = colour.g;
      pixel[2] = colour.b;
      pixel[3] = 255;
      return;
    }
    const float below = static_cast<float>(pixel[3]) / 255.0f;
    // Colours are stored unmultiplied, so the mix is divided by the combined alpha, which is above
    // 0 because `alpha` is. Over an empty pixel this gives the layer's own colour at its own
    // alpha, so no dark fringe appears round an icon.
    const float out = alpha + below * (1 - alpha);
    const uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) pixel[c] = Byte((source[c] * alpha + pixel[c] * below * (1 - alpha)) / out);
    pixel[3] = Byte(out * 255);
  }

  int side_;
  float pixel_;  // one pixel in icon units
  std::vector<uint8_t> rgba_;
};

std::vector<uint8_t> Painted(const std::vector<Layer>& layers, int side) {
  Painter painter(side);
  for (const Layer& layer : layers) painter.Paint(layer);
  return painter.Take();
}

}  // namespace

// Builds the art anew on each call and gives side * side * 4 bytes an icon, in the order of Icons.
std::vector<DrawnIcon> DrawHudIcons(int side) {
  std::vector<DrawnIcon> drawn;
  for (const IconArt& icon : Icons()) drawn.push_back({icon.name, Painted(icon.layers, side)});
  return drawn;
}

// `height` and `foot` are shares of the image's side, with `foot` measured from the top. A height
// of 0.6 with the foot at 0.9 puts the middle at 0.6, so the box spans 0.3 to 0.9 down and 0.2 to
// 0.8 across. The height must be above 0, since Placed divides by it.
std::vector<uint8_t> DrawLandmark(Landmark landmark, int side, float height, float foot) {
  return Painted(Placed(LandmarkArt(landmark), {0.5f, foot - height / 2}, height), side);
}

}  // namespace content
