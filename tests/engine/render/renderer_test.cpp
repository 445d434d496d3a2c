/*
 * Drives the renderer through whole frames and judges it by the pixels read back and by its
 * counters. A test fills the scene, draws a frame, then compares the centre, the corners or some
 * probe with what should be there; Unlit materials let that colour be predicted without the light.
 * Where a test draws several frames, the changes between them show what the renderer picks up
 * anew. The counters are read after the frame they describe. One test builds its own engine
 * without a GL context, and the stills are drawn without running a frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/particles.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "render_fixture.h"
#include "support/temp_folder.h"

namespace engine::testing {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};

TEST_F(RenderTest, LitBoxFillsTheCentreAndLeavesTheCornersClear) {
  AddCamera();
  AddLight();
  AddBox("Box", {0, 0, 0}, Material::Make("Red", "Toon/Lit", kRed));
  const auto picture = DrawFrame();
  const glm::ivec4 centre = Centre(*picture);
  // Shading moves the exact value, so only the hue is held to: kRed has nine times as much red as
  // green or blue, and asking for three times leaves room for light and shade.
  EXPECT_GT(centre.r, 60);
  EXPECT_GT(centre.r, 3 * centre.g);
  EXPECT_GT(centre.r, 3 * centre.b);
  for (const ivec2 corner : {ivec2{0, 0}, ivec2{kPictureSize.x - 1, 0}, ivec2{0, kPictureSize.y - 1},
                             ivec2{kPictureSize.x - 1, kPictureSize.y - 1}})
    EXPECT_TRUE(Near(PixelAt(*picture, corner.x, corner.y), Bytes(kSky))) << corner.x << "," << corner.y;
  // Six faces of two triangles each; the box has no rounding that would add more.
  EXPECT_EQ(renderer().stats().triangles, 12);
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_GT(renderer().stats().renderMs, 0);
}

TEST_F(RenderTest, SunLightsTheFacesTurnedToItMoreThanTheOthers) {
  AddCamera();
  Light& sun = AddLight();
  sun.transform().SetEulerAngles({0, 0, 0});  // shining straight along z, onto the face the camera sees
  AddBox("Box", {0, 0, 0}, Material::Make("Red", "Toon/Lit", kRed));
  const int lit = Centre(*DrawFrame()).r;
  sun.transform().SetEulerAngles({0, 180, 0});  // from behind the box
  const int shaded = Centre(*DrawFrame()).r;
  EXPECT_GT(lit, shaded + 40);
  EXPECT_GT(shaded, 20);  // the sky light keeps the shade from going black
}

TEST_F(RenderTest, AGlowingVertexKeepsItsColourInTheDarkAndStaysOpaque) {
  AddCamera();
  Light& moon = AddLight();
  // With the sun off and a tenth of the ambient light left, a lit surface is nearly black, so a
  // bright pixel has to come from the vertex colour itself.
  moon.intensity = 0;
  moon.ambientIntensity = 0.1f;
  auto box = [&](std::string name, vec3 at, float alpha) {
    Object& object = scene.Create(std::move(name));
    object.transform().SetPosition(at);
    auto mesh = std::make_shared<Mesh>(kit::RoundedBox(vec3{1.5f}, 0, 0, Color{1, 0.8f, 0.4f, alpha}));
    object.Add<MeshRenderer>(std::move(mesh), Material::Make("Lit", "Toon/Lit"));
  };
  box("Plain", {-1, 0, 0}, 1);
  // Vertex alpha 0 makes the colour glow in this shader: the lamp shows it unshaded, while the box
  // with alpha 1 is lit as usual.
  box("Lamp", {1, 0, 0}, 0);
  const auto picture = DrawFrame();
  // The camera looks along +z, so +x lies to the right of the picture.
  const glm::ivec4 plain = PixelAt(*picture, kPictureSize.x / 4, kPictureSize.y / 2);
  const glm::ivec4 lamp = PixelAt(*picture, 3 * kPictureSize.x / 4, kPictureSize.y / 2);
  // The expected bytes are 255, 204, 102, 255. The last one makes sure that the vertex's alpha of
  // 0 does not end up in the picture.
  EXPECT_TRUE(Near(lamp, Bytes(Color{1, 0.8f, 0.4f, 1}), 3)) << lamp.r << "," << lamp.g << "," << lamp.b;
  EXPECT_LT(plain.r, lamp.r / 3);
}

TEST_F(RenderTest, EveryQualityLevelDrawsThePictureToTheWholeScreen) {
  AddCamera();
  AddLight();
  AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  // The centre and two opposite corners together show that a level neither shifts nor shrinks the
  // picture: one filling only part of the screen could not put sky in both corners.
  for (const QualityLevel& level : Quality::levels()) {
    engine.quality().SetLevel(level.name);
    const auto picture = DrawFrame();
    EXPECT_TRUE(Near(Centre(*picture), Bytes(kRed))) << level.name;
    EXPECT_TRUE(Near(PixelAt(*picture, 0, 0), Bytes(kSky))) << level.name;
    EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x - 1, kPictureSize.y - 1), Bytes(kSky))) << level.name;
  }
}

TEST_F(RenderTest, AntiAliasingSoftensEdgesOnlyWhenSwitchedOn) {
  AddCamera();
  // Dark on light: the filter finds edges by a jump in brightness.
  const Color dark{0.1f, 0.1f, 0.1f, 1};
  // Turned by 30 degrees, the box's outline cuts across the pixel grid; an upright edge could fall
  // between pixels and leave nothing to blend.
  AddBox("Box", {0, 0, 0}, Material::Make("Dark", "Unlit/Color", dark)).transform().SetEulerAngles({0, 0, 30});
  const auto blends = [&] {
    const auto picture = DrawFrame();
    int between = 0;
    for (size_t at = 0; at < picture->pixels.size(); at += 4) {
      // Alpha is set to 255 so that only the three colours decide whether a pixel is a mixture.
      const glm::ivec4 pixel{picture->pixels[at], picture->pixels[at + 1], picture->pixels[at + 2], 255};
      // A pixel near neither pure colour comes from mixing box and sky at an edge, so the count
      // measures how soft the outline is.
      if (!Near(pixel, Bytes(dark)) && !Near(pixel, Bytes(kSky))) ++between;
    }
    return between;
  };
  const struct {
    const char* what;
    int samples;
    bool fxaa;
    bool soft;
  } cases[] = {{"off", 0, false, false},
               {"2 samples", 2, false, true},
               {"4 samples", 4, false, true},
               {"filter", 2, true, true}};
  for (const auto& [what, samples, fxaa, soft] : cases) {
    // Fresh settings for each case, so nothing carries over from the one before.
    QualitySettings settings;
    settings.antiAliasing = samples;
    settings.fxaa = fxaa;
    engine.quality().Set(settings);
    EXPECT_EQ(blends() > 20, soft) << what;
  }
}

TEST_F(RenderTest, CullingMaskLeavesOutTheLayersItDoesNotName) {
  Camera& camera = AddCamera();
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  box.object().SetLayer(3);
  // Every layer but 3, then further down layer 3 alone: the same box goes from left out to drawn,
  // with only the mask changed between the frames.
  camera.cullingMask = kAllLayers & ~LayerBit(3);
  EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kSky)));
  camera.cullingMask = LayerBit(3);
  EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kRed)));
}

TEST_F(RenderTest, RenderersOutsideTheViewAreNotDrawn) {
  AddCamera();
  // The camera stands at z = -6 facing +z, so z = -20 is 14 units behind it; the other box is 40
  // units to the side at a depth of 6.
  AddBox("Behind", {0, 0, -20}, Material::Make("Red", "Unlit/Color", kRed));
  AddBox("Aside", {40, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  DrawFrame();
  // No draw call at all means that both were dropped before drawing, not merely clipped away by
  // the GPU.
  EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RenderTest, TransparentRenderersBlendFarthestFirst) {
  AddCamera();
  const Color nearColour{1, 0, 0, 0.5f}, farColour{0, 0, 1, 0.5f};
  // Added nearest first, so only sorting puts the far one underneath.
  AddBox("Near", {0, 0, -1}, Material::Make("Near", "Unlit/Transparent", nearColour), 1);
  AddBox("Far", {0, 0, 1}, Material::Make("Far", "Unlit/Transparent", farColour), 1);
  const glm::ivec4 centre = Centre(*DrawFrame());
  // Near over far over sky: red keeps half, blue a quarter.
  const vec3 expected = vec3(nearColour) * 0.5f + (vec3(farColour) * 0.5f + vec3(kSky) * 0.5f) * 0.5f;
  // In bytes about 140, 26, 115. Blended the other way round it would be about 77, 26, 179, far
  // beyond the tolerance of 4, which allows for the rounding of two blends. The sum counts each
  // box once, so its back faces must not blend in too.
  EXPECT_TRUE(Near(centre, Bytes(Color{expected, 1}), 4)) << centre.r << " " << centre.g << " " << centre.b;
}

TEST_F(RenderTest, OpaqueRenderersHideWhatIsBehindThem) {
  AddCamera();
  // The front faces lie at z = 1 for this box and z = -1.5 for the near one. Both cover the
  // centre, so depth decides what is seen there.
  AddBox("Far", {0, 0, 2}, Material::Make("Blue", "Unlit/Color", Color{0, 0, 1, 1}));
  AddBox("Near", {0, 0, -1}, Material::Make("Red", "Unlit/Color", kRed), 1);
  EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kRed)));
}

TEST_F(RenderTest, EachSwitchTakesItsRenderersOutOfThePicture) {
  AddCamera();
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  const struct {
    const char* what;
    std::function<void(bool)> set;
  } switches[] = {
      {"component", [&](bool on) { box.SetEnabled(on); }},
      {"object", [&](bool on) { box.object().SetActive(on); }},
  };
  // Each round ends with the box switched on again, which gives the next switch a drawn box to
  // start from.
  for (const auto& [what, set] : switches) {
    set(false);
    EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kSky))) << what;
    set(true);
    EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kRed))) << what;
  }
}

TEST_F(RenderTest, AnAdditiveGlowInBlackIsLeftOutUntilItsColourComesUp) {
  AddCamera();
  const auto glow = Material::Make("Glow", "Particles/Additive", Color{0, 0, 0, 1});
  AddBox("Glow", {0, 0, 0}, glow, 1);
  EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(kSky)));
  // Adding black changes no pixel, so the sky colour alone could not tell a skipped draw from a
  // useless one; the count does.
  EXPECT_EQ(renderer().stats().drawCalls, 0);
  // The colour is changed in place on the material already in use: whether to leave the glow out
  // has to be decided afresh each frame.
  glow->color = Color{0.5f, 0.4f, 0.1f, 1};
  EXPECT_FALSE(Near(Centre(*DrawFrame()), Bytes(kSky)));
  EXPECT_EQ(renderer().stats().drawCalls, 1);
}

// Side by side the two glass panes come one after the other from back to front, so they go in one call; each is
// still drawn where it stands.
TEST_F(RenderTest, TransparentCopiesOfOneMeshNextInOrderAreDrawnInOneCall) {
  AddCamera();
  const auto glass = Material::Make("Glass", "Unlit/Transparent", Color{0.9f, 0.1f, 0.1f, 0.6f});
  MeshRenderer& left = AddBox("Left", {-1.5f, 0, 0}, glass, 1);
  Object& right = scene.Create("Right");
  right.transform().SetPosition({1.5f, 0, 0});
  // Uses the left pane's mesh and material; a second AddBox would bring its own mesh, and the two
  // would no longer be copies of one.
  right.Add<MeshRenderer>(left.mesh, glass);
  const auto picture = DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  for (const int x : {kPictureSize.x / 4, 3 * kPictureSize.x / 4})
    EXPECT_FALSE(Near(PixelAt(*picture, x, kPictureSize.y / 2), Bytes(kSky))) << x;
  // The panes cover x from -2 to -1 and from 1 to 2, so the gap between them must still show sky.
  EXPECT_TRUE(Near(Centre(*picture), Bytes(kSky)));
}

// A copy drawn alone takes its placement as uniforms, copies of one mesh in one material as attributes of each
// instance: turned, stretched and lit, each way draws the same picture.
TEST_F(RenderTest, CopiesDrawnOneByOneAndAsInstancesLookTheSame) {
  AddCamera();
  AddLight();
  const auto mesh = std::make_shared<Mesh>(kit::RoundedBox(vec3{1}, 0, 0));
  const auto shared = Material::Make("Red", "Toon/Lit", kRed);
  Object& alone = scene.Create("Alone");
  Object& instanced = scene.Create("Instanced");
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<float>(i);
    for (Object* set : {&alone, &instanced}) {
      Object& copy = scene.Create("Copy");
      copy.SetParent(set);
      // The copies stand at x = -1.6, 0 and 1.6 and differ in turn and depth, so a wrong matrix or
      // normal for one instance would show in the picture.
      copy.transform().SetPosition({at * 1.6f - 1.6f, 0.5f * at, 0});
      copy.transform().SetEulerAngles({20 * at, 35, 10});
      copy.transform().SetLocalScale({1, 1.5f, 0.6f + 0.3f * at});
      // The material alone keeps the two sets apart: a new one for each copy rules out a common
      // call, one shared by all three allows it.
      copy.Add<MeshRenderer>(mesh, set == &instanced ? shared : Material::Make("Red", "Toon/Lit", kRed));
    }
  }
  // Switching off the parent takes its three copies with it, so each frame holds just one set.
  instanced.SetActive(false);
  const auto oneByOne = DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 3);
  alone.SetActive(false);
  instanced.SetActive(true);
  const auto asInstances = DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  // Guards the comparison below, which two empty pictures would pass.
  EXPECT_FALSE(Near(Centre(*oneByOne), Bytes(kSky)));
  // Byte for byte, with no tolerance: both paths have to arrive at the same values, not just
  // similar ones.
  EXPECT_EQ(oneByOne->pixels, asInstances->pixels);
}

TEST_F(RenderTest, DestroyedRenderersLeaveThePictureAndOthersStay) {
  AddCamera();
  MeshRenderer& doomed = AddBox("Doomed", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed), 1);
  // Covers x from 1.5 to 2.5 and so leaves the centre to the doomed box. Its mesh and material are
  // its own, hence two calls.
  AddBox("Stays", {2, 0, 0}, Material::Make("Red", "Unlit/Color", kRed), 1);
  DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  doomed.object().Destroy();
  // The object has to be out of the picture in the very next frame, not one later.
  const auto picture = DrawFrame();
  EXPECT_TRUE(Near(Centre(*picture), Bytes(kSky)));
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  DrawFrame();  // after the object is gone for good
  EXPECT_EQ(renderer().stats().drawCalls, 1);
}

TEST_F(RenderTest, InspectorCountsRenderersByShaderAndMaterialEvenWhenCulled) {
  AddCamera();
  auto red = Material::Make("Red", "Toon/Lit", kRed);
  AddBox("A", {-2, 0, 0}, red, 0.5f);
  AddBox("B", {2, 0, 0}, red, 0.5f);
  AddBox("C", {0, 50, 0}, Material::Make("Glass", "Unlit/Transparent", Color{1, 1, 1, 0.5f}), 0.5f);  // culled
  DrawFrame();
  // These lists count renderers in the scene, not draws: C stands 50 units up, out of view, yet
  // has its entry. The order of the entries is checked as well.
  const auto shaders = renderer().shadersInUse();
  ASSERT_EQ(shaders.size(), 2u);
  EXPECT_EQ(shaders[0].shader, "Toon/Lit");
  EXPECT_EQ(shaders[0].renderers, 2);
  EXPECT_EQ(shaders[1].shader, "Unlit/Transparent");
  EXPECT_EQ(shaders[1].renderers, 1);
  const auto materials = renderer().materialsInUse();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0].material->name, "Red");
  EXPECT_EQ(materials[0].renderers, 2);
  EXPECT_EQ(materials[1].material->name, "Glass");
  // A and B share a material but not a mesh, so each takes a call of its own; C takes none.
  EXPECT_EQ(renderer().stats().drawCalls, 2);
}

TEST_F(RenderTest, OutlineRingsTheObjectInItsColourOnTopOfWhatIsInFront) {
  AddCamera();
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  // A wall in front hides the box, but not its outline.
  AddBox("Wall", {0, 0, -3}, Material::Make("Grey", "Unlit/Color", Color{0.5f, 0.5f, 0.5f, 1}), 0.2f);
  // Kept as the reference for the row scan, for the centre and for the last comparison.
  const auto plain = DrawFrame();
  Outline& outline = box.object().Add<Outline>();
  outline.color = Color{0, 1, 0, 1};
  outline.width = 4;
  const auto outlined = DrawFrame();
  // The box spans about a third of the picture's width; just outside its left edge lies the ring.
  const int y = kPictureSize.y / 2;
  int ringPixels = 0;
  // The middle row crosses the ring on both sides of the box. No material here is pure green, and
  // the check on the plain picture confirms it, so what is counted is outline.
  for (int x = 0; x < kPictureSize.x; ++x) {
    const glm::ivec4 before = PixelAt(*plain, x, y), after = PixelAt(*outlined, x, y);
    if (Near(after, glm::ivec4(0, 255, 0, 255), 8)) ++ringPixels;
    EXPECT_FALSE(Near(before, glm::ivec4(0, 255, 0, 255), 8));
  }
  EXPECT_GT(ringPixels, 4);
  EXPECT_EQ(Centre(*outlined), Centre(*plain));  // inside the silhouette stays as it was
  outline.SetEnabled(false);
  // Switched off, the outline must leave no trace, down to the last byte.
  EXPECT_EQ(DrawFrame()->pixels, plain->pixels);
}

TEST_F(RenderTest, BlobShadowDarkensTheGroundUnderAnObjectWhenQualityAllowsIt) {
  Camera& camera = AddCamera(Camera::Projection::Orthographic);
  camera.transform().SetPosition({0, 10, 0});
  camera.transform().SetEulerAngles({90, 0, 0});  // looking straight down
  // Half the height of the view: 8 units over 160 pixels give the 20 pixels a unit used below.
  // Being orthographic, the view keeps the box at this scale although it floats above the ground.
  camera.orthographicSize = 4;
  Object& ground = scene.Create("Ground");
  ground.Add<MeshRenderer>(std::make_shared<Mesh>(kit::Plane({20, 20})), Material::Make("Grass", "Unlit/Color"));
  MeshRenderer& box = AddBox("Box", {0, 1.5f, 0}, Material::Make("Red", "Unlit/Color", kRed), 1);
  box.castsBlobShadow = true;
  // Just beyond the box's edge, inside the disc.
  const ivec2 probe{kPictureSize.x / 2 + 12, kPictureSize.y / 2};  // 20 pixels a unit; the box ends at 10
  const auto shadowed = DrawFrame();
  // The ground's own colour, taken from a corner some 4.6 units from the box, out of the shadow's
  // reach.
  const glm::ivec4 white = PixelAt(*shadowed, 1, 1);
  EXPECT_LT(PixelAt(*shadowed, probe.x, probe.y).g, white.g - 20);
  // A copy of the current settings with one field changed, so the shadow is the only thing that
  // may differ from the first frame.
  QualitySettings settings = engine.quality().settings();
  settings.blobShadows = false;
  engine.quality().Set(settings);
  EXPECT_TRUE(Near(PixelAt(*DrawFrame(), probe.x, probe.y), white));
}

TEST_F(RenderTest, CameraIntoATextureLeavesTheScreenAlone) {
  Camera& screen = AddCamera();
  screen.cullingMask = LayerBit(0);
  Camera& figure = AddCamera();
  figure.target = Texture::MakeTarget(32, 32);
  // The two masks share no layer, so the box on layer 5 can reach the screen only by way of the
  // texture.
  figure.cullingMask = LayerBit(5);
  figure.clearColor = Color{0, 1, 0, 1};
  AddBox("Figure", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed)).object().SetLayer(5);
  const auto picture = DrawFrame();
  EXPECT_TRUE(Near(Centre(*picture), Bytes(kSky)));
  // Show the texture through a widget to see what the figure camera drew.
  UiDrawList canvas;
  // One canvas unit is one pixel here, and the quad spans the whole picture, stretching the 32 by
  // 32 texture over 96 by 160.
  canvas.canvasSize = vec2(kPictureSize);
  canvas.vertices = {{{0, 0}, {0, 0}}, {{96, 0}, {1, 0}}, {{96, 160}, {1, 1}}, {{0, 160}, {0, 1}}};
  canvas.indices = {0, 1, 2, 0, 2, 3};
  canvas.batches = {{figure.target, 0, 6, std::nullopt}};
  canvases().canvases = {&canvas};
  const auto shown = DrawFrame();
  EXPECT_TRUE(Near(Centre(*shown), Bytes(kRed)));
  // The corner shows the figure camera's own clear colour, so the texture holds its whole view and
  // not just the box.
  EXPECT_TRUE(Near(PixelAt(*shown, 1, 1), glm::ivec4(0, 255, 0, 255)));
}

TEST_F(RenderTest, ScreenCanvasesDrawOnTopInSortOrderOneDrawPerBatchAndClip) {
  AddCamera();
  AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  const auto quad = [](UiDrawList& list, Color colour, std::optional<Rect> clip) {
    list.canvasSize = {750, 1334};
    // Indices count from the start of the list's vertices, so the offset is taken before the
    // corners are added: the second quad of a list uses 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(list.vertices.size());
    for (vec2 corner : {vec2{0, 0}, vec2{750, 0}, vec2{750, 1334}, vec2{0, 1334}})
      list.vertices.push_back({corner, {0, 0}, colour});
    const auto start = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.batches.push_back({nullptr, start, 6, clip});
  };
  UiDrawList top, bottom;
  top.sortOrder = 2;
  bottom.sortOrder = 1;
  quad(top, Color{0, 1, 0, 1}, Rect{0, 0, 375, 1334});  // left half
  quad(bottom, Color{1, 1, 0, 1}, std::nullopt);
  quad(bottom, Color{1, 1, 1, 0.5f}, Rect{0, 667, 750, 667});  // a second batch, top half
  canvases().canvases = {&top, &bottom};                       // handed in first, drawn last
  const auto picture = DrawFrame();
  // The canvas's 750 by 1334 units span the 96 by 160 pixels, so pixel 10 lies at about 82 across,
  // inside the clip that ends at 375, and pixel 80 at about 629, outside it. Row 150 is about 1255
  // up, where the half-transparent white lies over yellow: blue rises from 0 to 128.
  EXPECT_TRUE(Near(PixelAt(*picture, 10, 10), glm::ivec4(0, 255, 0, 255)));
  EXPECT_TRUE(Near(PixelAt(*picture, 80, 10), glm::ivec4(255, 255, 0, 255)));
  EXPECT_TRUE(Near(PixelAt(*picture, 80, 150), glm::ivec4(255, 255, 128, 255), 3));
  EXPECT_EQ(renderer().stats().drawCalls, 4);  // the box and three batches
  engine.Frame(false);                         // handed in but not drawn: no later frame draws them
  canvases().canvases.clear();
  EXPECT_TRUE(Near(PixelAt(*DrawFrame(), 10, 10), Bytes(kSky)));
}

TEST_F(RenderTest, AColourGlyphKeepsItsOwnColoursWhereOtherBatchesAreTintedByTheirVertices) {
  AddCamera();
  const auto yellow = Texture::Make(1, 1, {255, 255, 0, 255});
  UiDrawList list;
  const auto half = [&](float left, Color colour, bool colorGlyphs) {
    const auto first = static_cast<uint32_t>(list.vertices.size());
    for (vec2 corner : {vec2{0, 0}, vec2{375, 0}, vec2{375, 1334}, vec2{0, 1334}})
      list.vertices.push_back({corner + vec2{left, 0}, {0, 0}, colour});
    const auto start = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.batches.push_back({yellow, start, 6, std::nullopt, colorGlyphs});
  };
  half(0, Color{1, 0, 0, 0.5f}, true);  // the glyph's yellow at half strength over the sky
  half(375, Color{0, 1, 1, 1}, false);  // yellow tinted by cyan
  canvases().canvases = {&list};
  const auto picture = DrawFrame();
  // Yellow at 0.5 over the sky gives 0.5 + 0.1, 0.5 + 0.2 and 0 + 0.4, that is 153, 178, 102; of
  // the red vertex colour only the alpha counts. On the right, yellow times cyan leaves green.
  EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x / 4, kPictureSize.y / 2), glm::ivec4(153, 178, 102, 255), 3));
  EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x * 3 / 4, kPictureSize.y / 2), glm::ivec4(0, 255, 0, 255)));
}

TEST_F(RenderTest, CanvasBatchesOfOneKindShareADrawUnlessABatchBetweenThemOverlapsTheLater) {
  AddCamera();
  const auto white = Texture::Make(1, 1, {255, 255, 255, 255});  // looks like no texture, but another kind
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  const auto quad = [](UiDrawList& list, Rect at, Color colour, std::shared_ptr<Texture> texture) {
    const auto first = static_cast<uint32_t>(list.vertices.size());
    for (vec2 corner : {at.min(), vec2{at.max().x, at.y}, at.max(), vec2{at.x, at.max().y}})
      list.vertices.push_back({corner, {0, 0}, colour});
    const auto start = static_cast<uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.batches.push_back({std::move(texture), start, 6, std::nullopt});
  };
  const Rect left{0, 0, 375, 1334}, right{375, 0, 375, 1334}, middle{300, 500, 150, 334};
  UiDrawList apart;  // the second red one passes the green one it does not touch
  quad(apart, left, red, nullptr);
  quad(apart, right, green, white);
  // Lies over the red quad and away from the green one, so drawing it along with the red, ahead of
  // the green, changes no pixel.
  quad(apart, {0, 0, 100, 100}, blue, nullptr);
  canvases().canvases = {&apart};
  auto picture = DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  // Pixel (10, 10) is at about (82, 88) on the canvas, inside the blue square. Seeing blue there
  // shows that the shared draw still keeps it above the red.
  EXPECT_TRUE(Near(PixelAt(*picture, 10, 10), Bytes(blue)));
  EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x / 4, kPictureSize.y / 2), Bytes(red)));
  EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x * 3 / 4, kPictureSize.y / 2), Bytes(green)));

  UiDrawList overlapping;  // the blue one lies over the green one, so stays after it
  quad(overlapping, left, red, nullptr);
  quad(overlapping, right, green, white);
  // Reaches from 300 to 450 across, over the green quad's edge at 375, so it cannot move ahead of
  // the green to join the red.
  quad(overlapping, middle, blue, nullptr);
  canvases().canvases = {&overlapping};
  picture = DrawFrame();
  EXPECT_EQ(renderer().stats().drawCalls, 3);
  // The centre lies at about 379 across, just inside the green quad, so blue here means that it
  // was drawn after the green.
  EXPECT_TRUE(Near(Centre(*picture), Bytes(blue)));
}

TEST_F(RenderTest, WorldCanvasesAreHiddenByWhatStandsInFrontOfThem) {
  AddCamera();
  AddBox("Post", {0, 0, -1}, Material::Make("Red", "Unlit/Color", kRed), 0.5f);
  UiDrawList sign;  // a 100-pixel canvas as a 4-unit square, two units behind the post
  sign.screenSpace = false;
  sign.canvasSize = {100, 100};
  // Scaled first, then moved: corner (100, 100) becomes (4, 4, 0) and ends at (2, 2, 1).
  sign.world = glm::scale(glm::translate(mat4{1}, vec3{-2, -2, 1}), vec3{0.04f});
  sign.vertices = {{{0, 0}, {0, 0}, Color{0, 1, 0, 1}},
                   {{100, 0}, {1, 0}, Color{0, 1, 0, 1}},
                   {{100, 100}, {1, 1}, Color{0, 1, 0, 1}},
                   {{0, 100}, {0, 1}, Color{0, 1, 0, 1}}};
  sign.indices = {0, 1, 2, 0, 2, 3};
  sign.batches = {{nullptr, 0, 6, std::nullopt}};
  canvases().canvases = {&sign};
  const auto picture = DrawFrame();
  EXPECT_TRUE(Near(Centre(*picture), Bytes(kRed)));
  // Twenty pixels aside is clear of the post but still on the sign; the corner checked next is
  // beyond both.
  EXPECT_TRUE(Near(PixelAt(*picture, kPictureSize.x / 2 + 20, kPictureSize.y / 2), glm::ivec4(0, 255, 0, 255)));
  EXPECT_TRUE(Near(PixelAt(*picture, 1, 1), Bytes(kSky)));
}

TEST_F(RenderTest, ParticleSystemsAreDrawnWithTheirOwnMaterialOrAPlainOne) {
  AddCamera();
  ParticleSystem& sparks = scene.Create("Sparks").Add<ParticleSystem>();
  // No steady emission, no speed and no spread: the one particle asked for below stays at the
  // origin, and at size 4 it covers the centre.
  sparks.rateOverTime = 0;
  sparks.startSpeed = 0;
  sparks.startSize = 4;
  sparks.startColor = Color{0, 1, 0, 1};
  sparks.shape.radius = 0;
  sparks.Emit(1);
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(0, 255, 0, 255)));
  sparks.material = Material::Make("Glow", "Particles/Additive");
  const glm::ivec4 sky = Bytes(kSky);
  // Green, 102 + 255, stops at 255, while the sky's red 51 and blue 204 stay as they were.
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(sky.r, 255, sky.b, 255)));  // green added onto the sky
  EXPECT_EQ(renderer().shadersInUse().front().shader, "Particles/Additive");
}

TEST_F(RenderTest, ScreenshotWritesAPngOfThePictureAndReportsAPathItCannotWrite) {
  AddCamera();
  DrawFrame();
  const testing_support::TempFolder folder("render-shot");
  const auto path = folder.path() / "shot.png";
  ASSERT_TRUE(renderer().SavePng(path));
  std::ifstream file(path, std::ios::binary);
  // A PNG opens with an 8-byte signature, then the length and type of its first chunk, 4 bytes
  // each, then width at 16 and height at 20, so 24 bytes hold all that is read here.
  std::string head(24, '\0');
  file.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  const auto word = [&](int at) {
    // PNG stores numbers with the highest byte first: 0, 0, 0, 96 gives 96. Without the casts a
    // byte of 128 or more would turn negative where char is signed.
    return (uint8_t(head[at]) << 24) | (uint8_t(head[at + 1]) << 16) | (uint8_t(head[at + 2]) << 8) |
           uint8_t(head[at + 3]);
  };
  EXPECT_EQ(word(16), uint32_t(kPictureSize.x));
  EXPECT_EQ(word(20), uint32_t(kPictureSize.y));
  EXPECT_FALSE(renderer().SavePng("/nonexistent-folder/shot.png"));
}

TEST_F(RenderTest, MeshAndTextureChangesReachTheScreenWhenTheirVersionMovesOn) {
  AddCamera();
  auto texture = Texture::Make(1, 1, {255, 255, 255, 255});
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, Material::Make("White", "Unlit/Color", Color{1}, texture));
  // This frame uploads both mesh and texture; without it the changes below would be part of the
  // first upload and the versions would prove nothing.
  DrawFrame();
  for (Vertex& vertex : box.mesh->vertices) vertex.color = Color{1, 1, 0, 1};
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(255)));  // not yet told
  ++box.mesh->version;
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(255, 255, 0, 255)));
  texture->pixels = {0, 255, 255, 255};
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(255, 255, 0, 255)));
  ++texture->version;
  // Texture times vertex colour: cyan by yellow leaves green, so both changes are now on the
  // screen.
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(0, 255, 0, 255)));
}

// An image that lets its pixels go at its upload keeps being drawn from the GPU's copy, a version bump with
// nothing to upload included.
TEST_F(RenderTest, AReleasedTextureLetsItsPixelsGoAndStaysOnScreen) {
  AddCamera();
  auto texture = Texture::Make(1, 1, {0, 255, 255, 255});
  texture->releaseAfterUpload = true;
  AddBox("Box", {0, 0, 0}, Material::Make("White", "Unlit/Color", Color{1}, texture));
  EXPECT_FALSE(texture->pixels.empty());  // readable until drawn
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(0, 255, 255, 255)));
  EXPECT_TRUE(texture->pixels.empty());
  ++texture->version;
  EXPECT_TRUE(Near(Centre(*DrawFrame()), glm::ivec4(0, 255, 255, 255)));
}

TEST_F(RenderTest, FogFadesFarThingsIntoItsColour) {
  AddCamera();
  Light& light = AddLight();
  const Color fogColour{1, 1, 1, 1};
  light.fog = Fog{fogColour, 10, 30};
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, Material::Make("Red", "Unlit/Color", kRed));
  const struct {
    float z;  // the camera is 6 units before the origin; the box's front face is 1 unit nearer than its centre
    float fogged;
  } cases[] = {{0, 0}, {15, 0.5f}, {60, 1}};
  for (const auto& [z, fogged] : cases) {
    box.transform().SetPosition({0, 0, z});
    // The front face is 6 + z - 1 units away: 5, 20 and 65. Fog rises evenly from 10 to 30, so 5
    // gives none, 20 gives (20 - 10) / (30 - 10) = 0.5, and 65 is past the end and gives the full
    // fog colour.
    const vec3 expected = glm::mix(vec3(kRed), vec3(fogColour), fogged);
    EXPECT_TRUE(Near(Centre(*DrawFrame()), Bytes(Color{expected, 1}), 4)) << z;
  }
}

// Without a current context the renderer says so once and draws nothing; the rest of the frame goes on.
TEST(RendererWithoutContext, ReportsOnceAndLeavesTheFrameAlone) {
  std::string error;
  const auto platform = OpenPlatform(kPictureSize, error);
  ASSERT_TRUE(platform) << error;
  // Detaches the GL context from this thread before the engine exists, so its renderer never finds
  // one. The RenderTest fixture would not do, since it builds the engine with the context in
  // place.
  SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host, platform.get()};
  int errors = 0;
  // The comparison adds 1 for an error and 0 for other levels.
  engine.log().AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  engine.scene().Create("Camera").Add<Camera>();
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(engine.renderer()->stats().drawCalls, 0);
}

TEST_F(RenderTest, StillsFillTheirOwnCellsOverAClearBackgroundAndABustKeepsTheTop) {
  constexpr int kCell = 32;
  const auto box = [](Color color, vec3 size) {
    return Renderer::Still::Part{std::make_shared<Mesh>(kit::RoundedBox(size, 0, 0)),
                                 Material::Make("Box", "Unlit/Color", color)};
  };
  constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1};
  // Height 1 around y = 2 puts the cap at 1.5 to 2.5, while the blue box reaches up to 2. The
  // extra width, 1.2 against 1, lets the cap hide the blue where they overlap.
  Renderer::Still::Part cap = box(kRed, {1.2f, 1, 1.2f});
  cap.model = glm::translate(mat4{1}, vec3{0, 2, 0});
  const Renderer::Still stills[] = {
      {{box(kRed, vec3{1})}, kForward, 0.25f},
      {{box(kBlue, vec3{1})}, kForward, 0.25f},
      // A tall blue box capped red, of which only the top half is held: the blue runs off the bottom.
      {{box(kBlue, {1, 4, 1}), cap}, kForward, 0.1f, 0.5f},
  };
  // Drawn straight from the parts, with no scene object or camera. Three stills in rows of two
  // make a 64 by 64 picture whose fourth cell is left over.
  const auto picture = renderer().DrawStills(stills, kCell);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 2 * kCell);  // two cells a row, from the bottom left
  ASSERT_EQ(picture->height, 2 * kCell);
  EXPECT_TRUE(Near(PixelAt(*picture, kCell / 2, kCell / 2), Bytes(kRed)));
  EXPECT_TRUE(Near(PixelAt(*picture, kCell + kCell / 2, kCell / 2), Bytes(kBlue)));
  // In turn: a corner of the first cell, a corner of the second, the top of the third above the
  // cap, and the middle of the unused fourth. All four bytes must be 0, so the background is
  // transparent and not merely black.
  for (const ivec2 clear : {ivec2{1, 1}, ivec2{kCell + 1, kCell - 2}, ivec2{kCell / 2, kCell + kCell - 2},
                            ivec2{kCell + kCell / 2, kCell + kCell / 2}})
    EXPECT_EQ(PixelAt(*picture, clear.x, clear.y), glm::ivec4(0)) << clear.x << "," << clear.y;
  EXPECT_TRUE(Near(PixelAt(*picture, kCell / 2, kCell + kCell - 5), Bytes(kRed)));
  // Row 32 is the lowest of the third cell; blue already there shows that the cell's edge cuts the
  // box off.
  EXPECT_TRUE(Near(PixelAt(*picture, kCell / 2, kCell), Bytes(kBlue)));
}

}  // namespace
}  // namespace engine::testing
