// How a surface looks: one of the renderer's built-in shaders by name, a colour, an optional texture, and where
// it falls in the drawing order. Materials are shared between renderers (content makes one per look and hands
// out shared pointers), so changing one changes every renderer that uses it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// The built-in shaders. Lit ones take the scene's sun and sky light; the others show their colour as it is.
enum class ShaderKind { ToonLit, UnlitColor, UnlitTransparent, ParticlesAdditive, UiDefault, TextGlyph };

struct ShaderInfo {
  ShaderKind kind;
  std::string_view name;
  bool lit;
  bool transparent;  // blended and drawn after the opaque ones, farthest first
  bool additive;
  bool twoSided;  // flat things seen from either side: particles, widgets and text in the world
};

inline constexpr ShaderInfo kShaders[] = {
    {ShaderKind::ToonLit, "Toon/Lit", true, false, false, false},
    {ShaderKind::UnlitColor, "Unlit/Color", false, false, false, false},
    {ShaderKind::UnlitTransparent, "Unlit/Transparent", false, true, false, false},
    {ShaderKind::ParticlesAdditive, "Particles/Additive", false, true, true, true},
    {ShaderKind::UiDefault, "UI/Default", false, true, false, true},
    {ShaderKind::TextGlyph, "Text/Glyph", false, true, false, true},
};

// The shader of that name; null for a name that is not built in.
const ShaderInfo* FindShader(std::string_view name);

inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

struct Material {
  std::string name;
  std::string shader = "Toon/Lit";  // a name from kShaders; an unknown name draws as Toon/Lit, with a warning
  Color color{1};
  std::shared_ptr<Texture> texture;  // null: untextured
  std::optional<int> renderQueue;    // lower first; by default the shader's (opaque or transparent) queue
  std::optional<bool> transparent;   // by default the shader's

  static std::shared_ptr<Material> Make(std::string name, std::string shader, Color color = Color{1},
                                        std::shared_ptr<Texture> texture = nullptr);
  // The shader this material draws with, falling back to Toon/Lit for an unknown name.
  [[nodiscard]] const ShaderInfo& shaderInfo() const;
  [[nodiscard]] bool isTransparent() const { return transparent.value_or(shaderInfo().transparent); }
  [[nodiscard]] int queue() const { return renderQueue.value_or(isTransparent() ? kTransparentQueue : kOpaqueQueue); }
};

}  // namespace engine
