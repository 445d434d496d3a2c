/*
 * Holds the GLSL sources as strings and turns a vertex and fragment pair into a linked program
 * with its uniform locations looked up. Build is the way in: it compiles each stage through
 * Compile, links the two and fills a Program, which Destroy later gives back. One source serves
 * several variants, because the caller's defines go in front of both stages and the #ifdef blocks
 * then choose inputs, uniforms and varyings. Failures come back as the driver's log in the error
 * string. All of it needs a current OpenGL ES 3 context.
 */
#include "engine/render/shaders.h"

namespace engine::gl {

// Light and fog are worked out per vertex and reach the pixels interpolated in v_color. A surface
// side-on to the sun (dot 0) has wrapped 0.3 / 1.3 = 0.23, which the soft step brings down to
// about 0.09 of the sun's colour; from dot -0.3 on there is none. u_sunDirection is used as given,
// so it must have unit length. Fog comes after the glow, so glowing surfaces fade into it too:
// with start 20 and end 70, u_fog is (20, 0.02) and a vertex 45 away is half fogged. With
// INSTANCED the matrices fill attribute locations 4 to 7 and 8 to 10.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
#ifdef INSTANCED
// Per instance: one draw places every copy of a mesh.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;
#else
// A single copy's placement is a uniform: as constant attributes it would be fetched with every vertex, and on a
// software rasteriser setting those costs each draw far more than a uniform does.
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#define a_model u_model
#define a_normalMatrix u_normalMatrix
#endif
uniform mat4 u_viewProj;
uniform vec4 u_color;
uniform vec3 u_sunDirection;  // toward the sun
uniform vec3 u_sunColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
#ifdef FOGGED
uniform vec3 u_cameraPosition;
uniform vec2 u_fog;  // start, 1 / (end - start)
uniform vec3 u_fogColor;
#endif
out vec4 v_color;
#ifdef TEXTURED
out vec2 v_uv;
#endif
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  gl_Position = u_viewProj * world;
  vec4 base = a_color * u_color;
#ifdef LIT
  vec3 n = normalize(a_normalMatrix * a_normal);
  // Wrapped round the dark side and softly stepped, so shade falls in broad bands as on a painted toy.
  float wrapped = clamp((dot(n, u_sunDirection) + 0.3) / 1.3, 0.0, 1.0);
  float sun = mix(wrapped, smoothstep(0.2, 0.65, wrapped), 0.65);
  vec3 sky = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  vec3 rgb = base.rgb * (sky + u_sunColor * sun);
  // Lit surfaces are opaque, so their vertex alpha is free to say how much they give off their own light: a lamp's
  // shade or a screen keeps its colour when the sun goes down, and by day looks much as it would lit.
  float glow = 1.0 - a_color.a;
  rgb = mix(rgb, base.rgb, glow);
  base.a = u_color.a;
#else
  vec3 rgb = base.rgb;
#endif
#ifdef FOGGED
  rgb = mix(rgb, u_fogColor, clamp((distance(world.xyz, u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0));
#endif
  v_color = vec4(rgb, base.a);
#ifdef TEXTURED
  v_uv = a_uv;
#endif
}
)";

// TEXTURED must be set for both stages or for neither, since v_uv has to be written by the vertex
// shader to be read here. The texture's alpha multiplies the vertex alpha as well as the colour.
const char* const kMeshFragment = R"(
precision mediump float;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  o_color = v_color * texture(u_texture, v_uv);
#else
  o_color = v_color;
#endif
}
)";

// Pushes each vertex out along its normal as seen on screen, by the same number of pixels everywhere.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec2 u_viewport;  // pixels
uniform float u_width;    // pixels
void main() {
  vec4 clip = u_viewProj * u_model * vec4(a_position, 1.0);
  vec2 across = (u_viewProj * vec4(u_normalMatrix * a_normal, 0.0)).xy * u_viewport;
  if (dot(across, across) > 1e-10) clip.xy += normalize(across) * u_width * 2.0 / u_viewport * clip.w;
  gl_Position = clip;
}
)";

// Reads no varyings, so it links with a vertex shader that writes nothing but gl_Position, such as
// kOutlineVertex.
const char* const kFlatFragment = R"(
precision mediump float;
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// Positions are taken as already in world space: there is no model matrix. Texture coordinates
// from 0 to 1 become offsets from -1 to 1, so that the fragment shader can measure the distance
// from the middle.
const char* const kBlobVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProj;
out vec2 v_offset;
void main() {
  gl_Position = u_viewProj * vec4(a_position, 1.0);
  v_offset = a_uv * 2.0 - 1.0;
}
)";

// Full strength up to 0.3 from the middle, half of it at 0.65 and nothing from 1.0 on. A square's
// corners lie at 1.41, so its outline never shows. The darkness is carried in alpha alone, so it
// needs blending to look like a shadow.
const char* const kBlobFragment = R"(
precision mediump float;
in vec2 v_offset;
uniform float u_strength;
out vec4 o_color;
void main() {
  float fade = 1.0 - smoothstep(0.3, 1.0, length(v_offset));
  o_color = vec4(0.0, 0.0, 0.0, u_strength * fade);
}
)";

// A colour glyph's texture holds its colours: the vertex colour then gives only its alpha. That is settled here,
// per vertex, so that the pixel shader is the same plain texture-times-colour for every batch.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;  // canvas pixels to clip space
uniform bool u_colorGlyphs;
out vec2 v_canvas;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
  v_canvas = a_position;
  v_uv = a_uv;
  v_color = u_colorGlyphs ? vec4(1.0, 1.0, 1.0, a_color.a) : a_color;
}
)";

// Clipping is done here rather than with the scissor so that canvases in the world clip the same way. Only
// batches with a clip rectangle take the test: a software rasteriser pays for it at every pixel of a batch.
const char* const kUiFragment = R"(
precision mediump float;
in vec2 v_canvas;
in vec2 v_uv;
in vec4 v_color;
#ifndef PLAIN
uniform sampler2D u_texture;
#endif
#ifdef CLIPPED
uniform vec4 u_clip;  // canvas pixels: min x, min y, max x, max y
#endif
out vec4 o_color;
void main() {
#ifdef CLIPPED
  if (v_canvas.x < u_clip.x || v_canvas.y < u_clip.y || v_canvas.x >= u_clip.z || v_canvas.y >= u_clip.w) discard;
#endif
#ifdef PLAIN
  o_color = v_color;  // untextured: white
#else
  o_color = texture(u_texture, v_uv) * v_color;
#endif
}
)";

// One triangle that covers the screen, made from the vertex number alone.
const char* const kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
  v_uv = corner * 0.5 + 0.5;
}
)";

// Fast approximate anti-aliasing: where the brightness jumps, blends along the edge found from the neighbours.
const char* const kFxaaFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec2 u_texel;  // the size of one source pixel in texture coordinates
out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 offset) { return texture(u_texture, v_uv + offset * u_texel).rgb; }
void main() {
  vec3 centre = At(vec2(0.0));
  float northWest = Luma(At(vec2(-1.0, 1.0))), northEast = Luma(At(vec2(1.0, 1.0)));
  float southWest = Luma(At(vec2(-1.0, -1.0))), southEast = Luma(At(vec2(1.0, -1.0)));
  float middle = Luma(centre);
  float lowest = min(middle, min(min(northWest, northEast), min(southWest, southEast)));
  float highest = max(middle, max(max(northWest, northEast), max(southWest, southEast)));
  if (highest - lowest < max(0.0312, highest * 0.125)) {
    o_color = vec4(centre, 1.0);
    return;
  }
  vec2 along = vec2(-((northWest + northEast) - (southWest + southEast)), (northWest + southWest) - (northEast + southEast));
  float reduce = max((northWest + northEast + southWest + southEast) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0);
  vec3 near = 0.5 * (At(along * (1.0 / 3.0 - 0.5)) + At(along * (2.0 / 3.0 - 0.5)));
  vec3 wide = near * 0.5 + 0.25 * (At(along * -0.5) + At(along * 0.5));
  float wideLuma = Luma(wide);
  o_color = vec4(wideLuma < lowest || wideLuma > highest ? near : wide, 1.0);
}
)";

// Alpha is written as 1 whatever the source holds, so the copied picture is opaque.
const char* const kCopyFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = vec4(texture(u_texture, v_uv).rgb, 1.0); }
)";

namespace {

// Returns 0, which is no shader to GL, when compiling fails; `error` is written only then.
GLuint Compile(GLenum kind, const char* body, const std::string& defines, std::string& error) {
  const std::string source = "#version 300 es\n" + defines + body;
  // Points into `source`, which must stay alive until glShaderSource has copied the text. The null
  // length there means that it is read up to its terminator.
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    // Zeroed, so that the message is an empty string if the driver writes nothing. A longer log is
    // cut to 1023 characters.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// On failure the Program comes back as default-constructed, with the reason in `error` and no GL
// objects left behind; on success `error` is not touched. The caller owns the result and frees it
// with Destroy.
Program Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error) {
  Program program;
  const GLuint vertexShader = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  // The fragment stage is skipped once the vertex stage has failed, so its log cannot overwrite
  // the first one.
  const GLuint fragmentShader = vertexShader ? Compile(GL_FRAGMENT_SHADER, fragment, defines, error) : 0;
  if (!fragmentShader) {
    // Does nothing for 0, so this covers a failure in either stage.
    glDeleteShader(vertexShader);
    return program;
  }
  program.id = glCreateProgram();
  glAttachShader(program.id, vertexShader);
  glAttachShader(program.id, fragmentShader);
  glLinkProgram(program.id);
  // While attached, the shaders are only marked for deletion; they go when the program is deleted,
  // so no handle to them needs keeping.
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  GLint linked = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = {};
    glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(program.id);
    return {};
  }
  // Valid only after a successful link. A uniform that the variant lacks, or that the driver
  // dropped as unused, gives -1, which glUniform calls silently ignore: without FOGGED, u_fog is
  // -1 and can still be set. A misspelt name is just as silent.
  const auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
  // Stays -1 in an INSTANCED mesh program, as does u_normalMatrix, because the placements then
  // come from attributes.
  program.model = at("u_model");
  program.viewProj = at("u_viewProj");
  program.normalMatrix = at("u_normalMatrix");
  program.color = at("u_color");
  program.sunDirection = at("u_sunDirection");
  program.sunColor = at("u_sunColor");
  program.sky = at("u_sky");
  program.ground = at("u_ground");
  program.cameraPosition = at("u_cameraPosition");
  program.fog = at("u_fog");
  program.fogColor = at("u_fogColor");
  // A sampler starts at texture unit 0 after linking, and nothing here changes that.
  program.texture = at("u_texture");
  program.clip = at("u_clip");
  program.colorGlyphs = at("u_colorGlyphs");
  program.viewport = at("u_viewport");
  program.width = at("u_width");
  program.strength = at("u_strength");
  program.texel = at("u_texel");
  return program;
}

// Clearing the whole struct drops the locations along with the id, since they mean nothing for
// another program. If the program is current, GL keeps it until another one is put to use.
void Destroy(Program& program) {
  if (program.id) glDeleteProgram(program.id);
  program = {};
}

}  // namespace engine::gl
